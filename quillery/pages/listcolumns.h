// The table columns of the list pages, kept in step with the list box that shows them: item i
// of the list box is entry i of the table.
#pragma once

#include "platform/pm/pmwin.h"
#include "quillery/records/memory.h"
#include "quillery/records/table.h"

// Slot `index` of a column leaves it: the slots behind it move down by one, and the last one
// grown falls free (absent, or 0).
void RemoveColumnSlot(NotebookMemory& memory, TableTextColumn& column, ULONG index);
void RemoveColumnSlot(TableFlagColumn& column, ULONG index);
// A text column as the list box holds it now, each item read up to `limit` characters and
// ended by an empty text; the slot behind that falls free.
void RebuildColumnFromList(HWND page, USHORT list, ULONG limit, NotebookMemory& memory,
                           TableTextColumn& column);
