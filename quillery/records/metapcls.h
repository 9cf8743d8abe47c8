// The metaclass record (P09) and the parent class record (P10): a name line, then a
// description of at most 4095 characters with its line breaks.
#pragma once

#include "platform/dos/os2def.h"
#include "quillery/records/memory.h"

class WPObject;

struct MetaclassRecord {
  PSZ name;
  PSZ description;
};

struct ParentClassRecord {
  PSZ name;
  PSZ description;
};

BOOL getmeta1(WPObject* somSelf, MetaclassRecord* record);
BOOL putmeta1(WPObject* somSelf, MetaclassRecord* record);
// The name comes from the title of the folder that holds the notebook, which also becomes
// the notebook's parent class name; the name line of P10 is written but not used.
BOOL getpcls1(WPObject* somSelf, ParentClassRecord* record);
BOOL putpcls1(WPObject* somSelf, ParentClassRecord* record);

void ReleaseRecord(NotebookMemory& memory, MetaclassRecord& record);
void ReleaseRecord(NotebookMemory& memory, ParentClassRecord& record);
