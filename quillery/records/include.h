// The include record (P04) and the include table INCLUDE.WPS of the method-list directory.
#pragma once

#include <string>
#include <string_view>

#include "platform/dos/os2def.h"
#include "quillery/records/columns.h"

class WPObject;

inline constexpr ULONG kAncestorFileSlots = 1024;  // at most 1023 names and the ending text

struct IncludeRecord {
  PSZ parentFile;    // the parent class's interface file; absent until loaded
  PSZ metaclassFile;
  TextColumn<kAncestorFileSlots> ancestorFiles;  // an empty text ends the list
};

// getincl1 also looks the notebook's parent class name up in the include table and takes
// the interface file found there as the parent file name.
BOOL getincl1(WPObject* somSelf, IncludeRecord* record);
BOOL putincl1(WPObject* somSelf, IncludeRecord* record);

// The interface file of a class in the include table, matched ignoring case; empty when the
// table is missing or has no pair for the name. The first pair of a name wins.
std::string findincl(WPObject* somSelf, std::string_view className);

void ReleaseRecord(NotebookMemory& memory, IncludeRecord& record);
