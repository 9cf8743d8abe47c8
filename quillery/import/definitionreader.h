// The readers of class definition files, one per language: OIDL (SOM 1.0, ".csc") and SOM IDL
// (".idl"). A file's content tells its language: the first word outside comments and "#" lines
// begins an OIDL statement ("include", "class", ...) or an IDL definition ("interface",
// "typedef", ...), and an "#include" of an ".idl" file is IDL. A file whose content tells
// neither goes by its extension, OIDL when that says nothing either.
#pragma once

#include <string_view>

#include "quillery/import/classdefinition.h"
#include "quillery/import/problems.h"

struct DefinitionReader {
  const char* language;  // as the messages name it
  std::string_view extension;
  // Reads the text into the definition; after an error (problems->refused()) the definition
  // is not to be used.
  void (*parse)(std::string_view text, ClassDefinition* definition, ImportProblems* problems);
};

// The reader of the text of the file of that name (a path, or the name alone).
const DefinitionReader& DefinitionReaderFor(std::string_view text, std::string_view file);
