/*
 * Takes one entry out of a table column by shifting the later slots down, or rewrites a text
 * column from its list box.
 */
#include "quillery/pages/listcolumns.h"

#include <cstring>

#include "quillery/pages/pageframe.h"
#include "quillery/records/columns.h"

void RemoveColumnSlot(NotebookMemory& memory, TableTextColumn& column, ULONG index) {
  if (index >= column.allocated) return;
  memory.releaseText(&column.slots[index]);
  // With 5 slots allocated and index 1, the 3 pointers in slots 2 to 4 move; for the last index
  // the size is 0.
  std::memmove(&column.slots[index], &column.slots[index + 1],
               sizeof(PSZ) * (column.allocated - index - 1));
  // The shift left a second copy of the last pointer here, and two slots must not own one text.
  column.slots[column.allocated - 1] = nullptr;
}

void RemoveColumnSlot(TableFlagColumn& column, ULONG index) {
  if (index >= column.allocated) return;
  std::memmove(&column.slots[index], &column.slots[index + 1],
               sizeof(LONG) * (column.allocated - index - 1));
  column.slots[column.allocated - 1] = 0;
}

void RebuildColumnFromList(HWND page, USHORT list, ULONG limit, NotebookMemory& memory,
                           TableTextColumn& column) {
  auto count = static_cast<ULONG>(ListCount(page, list));
  for (ULONG i = 0; i < count; ++i)
    SetColumnText(memory, column, i, ListItemText(page, list, static_cast<LONG>(i), limit));
  SetColumnText(memory, column, count, "");
  // When one of 4 items was deleted, count is 3: slot 3 now holds the ending text, and the old
  // ending in slot 4 goes.
  if (count + 1 < column.allocated) memory.releaseText(&column.slots[count + 1]);
}
