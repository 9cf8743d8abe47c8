// The kinds of the release order entries. An OIDL file names the methods and data items of its
// release order without saying which is which; the Release Order page keeps each as
// "(Method) NAME" or "(Data) NAME". A name is a method's when a new method has it as its derived
// name, a data item's when a variable has; a name that both have is taken as the method the
// first time and as the data item the next, and a name that neither has stays a method entry,
// each with a warning.
#pragma once

#include <string_view>

#include "quillery/import/classdefinition.h"
#include "quillery/import/problems.h"
#include "quillery/records/release.h"

void ResolveReleaseKinds(ClassDefinition* definition, ImportProblems* problems);
