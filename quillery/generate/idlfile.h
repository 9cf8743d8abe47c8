// The SOM IDL file of a class notebook, written from the same records as its OIDL file: the
// parent's .idl included, an include guard, `interface Class : Parent` with its
// implementation block, and the metaclass interface where the class has one. What IDL has no
// place for is left out or given its nearest form, each time with a warning; docs/idl.md has
// the mapping.
#pragma once

#include <string>
#include <vector>

struct ClassNotebookData;
struct OidlRecords;

// A loss (warning) or a missing mandatory item (error) of an IDL export.
struct IdlProblem {
  bool error;
  std::string text;
};
using IdlProblems = std::vector<IdlProblem>;

// "PATH: warning: what" or "PATH: error: what".
std::string IdlProblemLine(const std::string& path, const IdlProblem& problem);

// The stem of the IDL file, of its include guard and of dllname: the class's file stem, else
// page 1's OIDL file name before its last "."; empty when neither is there.
std::string IdlFileStem(const OidlRecords& records);

// Appends the IDL file of the records to out, LF line ends. The notebook gives the class
// prefix. False when a mandatory item (class name, parent class, parent's interface file) is
// missing: an error among the problems, the text written whole all the same.
bool WriteIdl(const OidlRecords& records, const ClassNotebookData& notebook, std::string& out,
              IdlProblems& problems);
