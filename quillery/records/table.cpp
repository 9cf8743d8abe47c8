/*
 * Reads and writes tables column by column, with the count of names deciding how many flags and
 * texts follow. ReadTable counts the entries in the file apart from those it can store, so a table
 * that overflows the columns is still consumed in step.
 */
#include "quillery/records/table.h"

#include <string>

#include "quillery/records/classsec.h"

ULONG ReadTable(PageReader& reader, NotebookMemory& memory, const TableLayout& layout,
                ULONG first) {
  ULONG room = first < kTableSlots ? kTableSlots - first : 0;
  ULONG m = 0;  // entries of this file
  std::string_view value;
  while (m < kTableSlots && reader.nextValue(&value) && !value.empty()) {
    if (m < room) SetColumnText(memory, *layout.names, first + m, value);
    ++m;
  }
  // With first = 10239 and three names in the file, room is 1: one entry is stored, m stays 3, and
  // no slot is left for the end mark.
  ULONG stored = m < room ? m : room;
  if (stored < room) SetColumnText(memory, *layout.names, first + stored, "");

  // Once a flag read fails, no flag is read for the later columns either, and their slots keep
  // what they held.
  bool ended = false;
  for (TableFlagColumn* column : layout.flags) {
    for (ULONG i = 0; i < m && !ended; ++i) {
      LONG flag = 0;
      ended = !reader.nextFlag(&flag);
      if (!ended && column && i < stored) SetColumnFlag(memory, *column, first + i, flag);
    }
  }
  std::string text;
  for (TableTextColumn* column : layout.texts) {
    for (ULONG i = 0; i < m; ++i) {
      // Read even for a null column or a dropped entry, so that the next text starts in the right
      // place.
      reader.nextMarkedText(&text, kDescriptionLimit);
      if (column && i < stored) SetColumnText(memory, *column, first + i, text);
    }
  }
  return stored;
}

void EmptyTable(NotebookMemory& memory, TableTextColumn& names) {
  SetColumnText(memory, names, 0, "");
}

void WriteTable(PageWriter& writer, const TableLayout& layout) {
  ULONG n = ForEachEntry(*layout.names, [&](PCSZ name) { writer.line(name); });
  if (n < kTableSlots) writer.line("");
  for (TableFlagColumn* column : layout.flags)
    for (ULONG i = 0; i < n; ++i) writer.flag(ColumnAt(*column, i));
  for (TableTextColumn* column : layout.texts) {
    for (ULONG i = 0; i < n; ++i) {
      writer.text(ColumnAt(*column, i));
      writer.marker();
    }
  }
}
