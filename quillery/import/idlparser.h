// The reader of SOM IDL class definition files: what the IDL writer writes and the forms of
// hand-written Workplace Shell IDL, in any order and spacing, "//" and "/* */" comments.
//
//   #include <FILE.idl>              the parent's interface file (the first), the metaclass's
//                                    (the next, when the class names a metaclass of another
//                                    file), the ancestors' (the rest): FILE.sc on the pages
//   #ifndef NAME / #define NAME / #endif, #ifdef __SOMIDL__     read as the SOM compiler does
//   #ifdef __PRIVATE__ ... #endif    what it holds is private
//   interface NAME;                  a forward declaration
//   interface CLASS : PARENT { OPERATIONS #ifdef __SOMIDL__ implementation { ... }; #endif };
//   interface M_CLASS : M_PARENT { ... };  the metaclass: its operations are class methods,
//                                    its instance variables class data, its overrides
//                                    overrides of class methods, its prefix the class prefix
//
// An operation `TYPE NAME(in T a, out T b, inout T c, in va_list ap);` is a new method with the
// parameters "T a, OUT T b, INOUT T c, ..."; types stay as written. A method has the flags its
// modifiers give (`NAME: method, offset;`, `procedure`, `namelookup`), private in a private
// region, class in the metaclass. In the implementation: `releaseorder: a, b;`,
// `filestem = s;`, `externalstem = s;` (left out when it is only the external or function
// prefix without its "_"), `functionprefix = p;`, `externalprefix = p;`, `majorversion = n;`,
// `minorversion = n;`, `classinit = f;`, `metaclass = M;` (M_CLASS defined in the file with
// class items or a prefix is the implicit metaclass of the class methods, none the Metaclass
// page names), `local;`/`global;`, `callstyle = oidl;`, `dllname = "x.dll";` (the file
// stem's), `NAME: override;`, `passthru C_h_before = "line" "line";` and the kin of C_h and
// C_ih (a C_h passthru in a private region is the private header's, C.PH), and instance
// variables `TYPE a, *b;`. An attribute is read as public data. A comment right after an
// element is its description: after the interface's head, the class's; after the parent's
// include, the parent's; after `metaclass = M;`, the metaclass's.
//
// A "//#" comment is a note, passed over, but for the IDL writer's notes of what IDL does not
// give back: "//# OIDL: public" (and ", internal") after an element, with the notebook's own
// declaration before the flags where the IDL form changed it ("//# OIDL: int count");
// "//# metaclass" and "//# ancestor" after an include; "//#-- TEXT" alone on its line among the
// operations, a comment entry of the New Methods page.
//
// What no page holds (modules, typedefs, structs and the other IDL types, several parents,
// user-defined and other modifiers, C++ passthru targets, ...) is left out with a warning;
// errors are what the SOM compiler would refuse and what the pages could not hold.
#pragma once

#include <string_view>

#include "quillery/import/classdefinition.h"
#include "quillery/import/problems.h"

// Reads the text (its line ends "\n" or CR LF) into the definition, whose texts have "\n" line
// ends. After an error (problems->refused()) the definition is not to be used.
void ParseIdl(std::string_view text, ClassDefinition* definition, ImportProblems* problems);
