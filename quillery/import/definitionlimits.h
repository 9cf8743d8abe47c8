// What the pages can hold: an imported value longer than its field, a list longer than its
// page's, a version that is no number, or a text that its page file could not keep, is an
// error with its line; nothing is cut.
#pragma once

#include "quillery/import/classdefinition.h"
#include "quillery/import/problems.h"

void CheckDefinitionLimits(const ClassDefinition& definition, ImportProblems* problems);
