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

// The name that a method declaration or a variable's type and name gives in the release order:
// the text after its first blank, less one leading asterisk; a text without a blank is its own
// name ("void setSize" gives "setSize", "char *getName" gives "getName").
std::string_view DerivedName(std::string_view typeName);

void ResolveReleaseKinds(ClassDefinition* definition, ImportProblems* problems);
