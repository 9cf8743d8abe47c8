// The names of a class definition as the C bindings use them: the SOM compiler makes C
// functions, macros and structure members of the class name, the stems and prefixes, the
// methods and the variables, so each must be a C identifier and no word that C or the
// bindings keep for themselves.
#pragma once

#include <string>
#include <string_view>

// Letters, digits and underscores, not beginning with a digit.
bool IsCIdentifier(std::string_view name);

// A keyword of C, or a name the bindings give the parameters of every method (somSelf,
// somThis), or a word that an OIDL statement reads as its own where a name stands (class,
// override).
bool IsReservedName(std::string_view name);

// The name that a declaration declares: its last word, after the last blank or asterisk,
// without an array's brackets ("char *getName" gives "getName", "unsigned long count" gives
// "count", "char name[32]" gives "name").
std::string_view DeclaredName(std::string_view declaration);

// What is wrong with a name for the bindings, as the end of a sentence ("is no C identifier",
// "is a C keyword"), or empty when nothing is.
std::string NameProblem(std::string_view name);
