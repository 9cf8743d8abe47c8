// Tables of parallel columns in a page file: the names one a line up to an empty line (left
// out when the table is full), then each flag column one flag a line, then each text column,
// every text followed by its end marker. The data section (P18), both methods pages (P19,
// P20) and the method-list files have this layout.
#pragma once

#include <span>

#include "platform/dos/os2def.h"
#include "quillery/records/columns.h"
#include "quillery/records/pagefile.h"

inline constexpr ULONG kTableSlots = 10240;
using TableTextColumn = TextColumn<kTableSlots>;
using TableFlagColumn = FlagColumn<kTableSlots>;

// The columns of a table in file order. A null column is read and dropped.
struct TableLayout {
  TableTextColumn* names;
  std::span<TableFlagColumn* const> flags;
  std::span<TableTextColumn* const> texts;
};

// Reads a table into the columns from slot `first` on (0 for a page, behind the entries
// gathered so far for a parent method list). Entries beyond the capacity are read and
// dropped, so that flags and texts stay with their own entries. The empty name follows the
// entries stored when there is room. Gives the number of entries stored.
ULONG ReadTable(PageReader& reader, NotebookMemory& memory, const TableLayout& layout,
                ULONG first);
// Ends a table that holds no entry: the empty name alone.
void EmptyTable(NotebookMemory& memory, TableTextColumn& names);

// Writes the entries before the first empty name.
void WriteTable(PageWriter& writer, const TableLayout& layout);
