// The reader of OIDL class definition files: the statements that the OIDL writer writes, and
// more, in any order and spacing that SOM compilers accept, with "//", "/* */" and "#" comment
// lines.
//
//   include <FILE>                                   the parent's interface file (the first
//                                                    include, or the one under the writer's
//                                                    banner), the metaclass's, the ancestors'
//   class: NAME, file stem = S, ..., global|local;   and the comment after it
//   metaclass: NAME;   parent: NAME;                 each with the comment after it
//   release order: NAME, NAME, ...;
//   passthru: C.H, before|after;  LINES  endpassthru;
//   data:    TYPE NAME, internal|private|public|class, ...;     and the comment after each
//   methods: TYPE NAME(PARAMETERS), public|private|method|procedure|offset|name lookup|class;
//            override NAME, public|private|class;               and the comment after each
//
// A "//" or block comment right after a statement that has a description is its description
// (lines that begin with "//" one after another are one comment); every other such comment is
// left out with a warning, as is what the page records have no field for. A "#" comment is a
// line of its own; a "#" after other text on its line begins a comment to the line's end,
// which is left out with a warning. A second data or methods section adds to the first, with
// a warning. Errors are what SOM compilers would refuse and what the pages could not hold.
#pragma once

#include <string_view>

#include "quillery/import/classdefinition.h"
#include "quillery/import/problems.h"

// Reads the text (its line ends "\n" or CR LF) into the definition, whose texts have "\n" line
// ends. After an error (problems->refused()) the definition is not to be used.
void ParseOidl(std::string_view text, ClassDefinition* definition, ImportProblems* problems);
