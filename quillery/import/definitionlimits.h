// What the pages can hold: an imported value longer than its field, a list longer than its
// page's, a version that is no number, or a text that its page file could not keep, is an
// error with its line; nothing is cut.
#pragma once

#include <cstdint>

#include "quillery/import/classdefinition.h"
#include "quillery/import/problems.h"

void CheckDefinitionLimits(const ClassDefinition& definition, ImportProblems* problems);

// The size of the largest file that can hold a class definition the pages hold, in bytes; a
// larger file is refused before it is read.
std::uint64_t LargestDefinitionFileSize();
