// The release order list (P08): "(Method) " or "(Data) " followed by a derived name.
#pragma once

#include "platform/dos/os2def.h"
#include "quillery/records/columns.h"

class WPObject;

inline constexpr ULONG kReleaseOrderSlots = 20480;

struct ReleaseOrderList {
  TextColumn<kReleaseOrderSlots> entries;  // an empty text ends a list that is not full
};

BOOL getrels1(WPObject* somSelf, ReleaseOrderList* list);
BOOL putrels1(WPObject* somSelf, ReleaseOrderList* list);

void ReleaseRecord(NotebookMemory& memory, ReleaseOrderList& list);
