// The data section record (P18): the instance variables of the class.
#pragma once

#include "platform/dos/os2def.h"
#include "quillery/records/table.h"

class WPObject;

struct DataSectionRecord {
  TableTextColumn typeNames;  // an empty text ends a table that is not full
  TableFlagColumn privateFlags;
  TableFlagColumn publicFlags;
  TableFlagColumn internalFlags;
  TableFlagColumn classFlags;
  TableTextColumn descriptions;
};

BOOL getdata1(WPObject* somSelf, DataSectionRecord* record);
BOOL putdata1(WPObject* somSelf, DataSectionRecord* record);

void ReleaseRecord(NotebookMemory& memory, DataSectionRecord& record);
