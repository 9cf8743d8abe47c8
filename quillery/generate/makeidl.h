// The IDL writer: the SOM IDL file of a class notebook, written from the page records that
// its OIDL file is written from (a page's record from its slot, every other one loaded for
// the call and released after it).
#pragma once

#include <string>

#include "platform/dos/os2def.h"
#include "quillery/generate/idlfile.h"

class DosFile;
class WPObject;

struct IdlExport {
  // TRUE when the whole file reached its place and nothing mandatory was missing.
  BOOL written = FALSE;
  // The DOS path of the file; empty when it went to an open file or had no name.
  std::string path;
  IdlProblems problems;
};

// Writes `<stem>.idl` (idlfile.h) in the directory, or in page 1's output directory when the
// directory is empty, with LF line ends. The file is replaced only once all of it reached
// the disk; without a stem nothing is written.
IdlExport makeidl(WPObject* somSelf, const std::string& directory = {});

// The same bytes written to an open file (binary mode) instead.
IdlExport makeidlTo(WPObject* somSelf, DosFile& out);
