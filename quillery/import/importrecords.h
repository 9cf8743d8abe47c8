// The page records of an imported class: pages 4 to 20 as their pages would hold them had the
// class been typed in, in the notebook's memory, and their page files written by the pages'
// own writers. The compiler options of pages 1 to 3 are no part of a class definition.
#pragma once

#include "quillery/import/classdefinition.h"
#include "quillery/object/recordslots.h"
#include "quillery/records/memory.h"

class WPObject;

// Fills new records into the slots of pages 4 to 20 (which must be empty). False when the
// notebook's memory gives out; what was made is then still to be released.
bool BuildRecords(NotebookMemory& memory, const ClassDefinition& definition, RecordSlots* slots);

// Writes the records of pages 4 to 20 through their writers (putincl1 ... putmeth2, which
// also refreshes the class's own method-list file). The number of the first page that could
// not be written, 0 when every page was.
int WritePages(WPObject* notebook, const RecordSlots& slots);

// Releases the records of pages 4 to 20 with their texts and empties their slots.
void ReleaseRecords(NotebookMemory& memory, RecordSlots* slots);
