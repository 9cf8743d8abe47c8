// The OIDL writer: the class definition file of a class notebook, written from its page
// records.
#pragma once

#include <string>

#include "platform/dos/os2def.h"

class DosFile;
class WPObject;
struct CompilerSetupRecord;

// Takes the eighteen section records (a page's record from its slot, every other one loaded
// for the call), writes the OIDL file in the output directory, and releases what it loaded.
// TRUE when the file was written completely and nothing mandatory was missing; every failure
// has been shown in a message box. The file is replaced only once all of it reached the
// disk: a write that fails leaves the previous file as it was.
BOOL makeoidl(WPObject* somSelf);

// The OIDL file that page 1 names: the output directory joined with the OIDL file name by
// the path joining rule; empty without a setup record or when the name has no "." (which the
// writer refuses with its first message).
std::string OidlFilePath(const CompilerSetupRecord* setup);

// The same file's bytes written to an open file (binary mode) instead, for a person to read
// before a compile writes them; the OIDL file itself is left as it is. TRUE as makeoidl's
// result, FALSE also when the file could not take every byte.
BOOL makeoidlTo(WPObject* somSelf, DosFile& out);
