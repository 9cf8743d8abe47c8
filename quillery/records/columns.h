// Columns of fixed capacity: the slots of a list or table, grown in the object's memory as
// entries arrive, never beyond the capacity. A slot that was never reached is absent (a null
// text, a flag 0).
#pragma once

#include <cstring>
#include <string_view>
#include <type_traits>

#include "platform/dos/os2def.h"
#include "quillery/records/memory.h"

template <class T, ULONG Capacity>
struct Column {
  static constexpr ULONG kCapacity = Capacity;
  T* slots;
  ULONG allocated;
};

template <ULONG Capacity>
using TextColumn = Column<PSZ, Capacity>;
template <ULONG Capacity>
using FlagColumn = Column<LONG, Capacity>;

// The value of slot i; absent beyond what was grown.
template <class T, ULONG Capacity>
T ColumnAt(const Column<T, Capacity>& column, ULONG i) {
  return i < column.allocated ? column.slots[i] : T{};
}

// Slot i, grown to when needed; null beyond the capacity or when no memory is left.
template <class T, ULONG Capacity>
T* ColumnSlot(NotebookMemory& memory, Column<T, Capacity>& column, ULONG i) {
  if (i >= Capacity) return nullptr;
  if (i >= column.allocated) {
    ULONG size = column.allocated ? column.allocated : 16;
    while (size <= i) size *= 2;
    if (size > Capacity) size = Capacity;
    T* slots = static_cast<T*>(memory.allocate(sizeof(T) * size));
    if (!slots) return nullptr;
    if (column.allocated) std::memcpy(slots, column.slots, sizeof(T) * column.allocated);
    memory.release(column.slots);
    column.slots = slots;
    column.allocated = size;
  }
  return &column.slots[i];
}

template <ULONG Capacity>
void SetColumnFlag(NotebookMemory& memory, FlagColumn<Capacity>& column, ULONG i, LONG value) {
  if (LONG* slot = ColumnSlot(memory, column, i)) *slot = value;
}

template <ULONG Capacity>
void SetColumnText(NotebookMemory& memory, TextColumn<Capacity>& column, ULONG i,
                   std::string_view value) {
  if (PSZ* slot = ColumnSlot(memory, column, i)) memory.setText(slot, value);
}

// Releases the texts of a column (a flag column has none), then its slots.
template <class T, ULONG Capacity>
void ReleaseColumn(NotebookMemory& memory, Column<T, Capacity>& column) {
  if constexpr (std::is_same_v<T, PSZ>)
    for (ULONG i = 0; i < column.allocated; ++i) memory.releaseText(&column.slots[i]);
  memory.release(column.slots);
  column.slots = nullptr;
  column.allocated = 0;
}

// Calls visit with each entry of a list, the texts before the first empty or absent one, and
// gives their number: a writer reads each text once.
template <ULONG Capacity, class Visit>
ULONG ForEachEntry(const TextColumn<Capacity>& column, Visit visit) {
  ULONG n = 0;
  for (; n < column.allocated && column.slots[n] && column.slots[n][0]; ++n) visit(column.slots[n]);
  return n;
}

// The number of entries of a list.
template <ULONG Capacity>
ULONG ColumnEntries(const TextColumn<Capacity>& column) {
  return ForEachEntry(column, [](PCSZ) {});
}
