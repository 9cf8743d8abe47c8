// The notebook object's memory as the records use it: every record, column and text is a
// block of the object (wpAllocMem) and goes back to it (wpFreeMem), so the object accounts
// for all of it.
#pragma once

#include <cstddef>
#include <cstring>
#include <new>
#include <string_view>
#include <type_traits>

#include "platform/dos/os2def.h"

class WPObject;

class NotebookMemory {
 public:
  explicit NotebookMemory(WPObject* owner) : owner_(owner) {}

  // A zeroed block, or null when the object has no memory to give.
  void* allocate(std::size_t bytes);
  void release(void* block);

  // A new text holding `value`; null when it cannot be had.
  PSZ newText(std::string_view value);
  // Replaces a text: the old one is released first. On a failed allocation the text is left
  // absent.
  void setText(PSZ* text, std::string_view value);
  void releaseText(PSZ* text);

 private:
  WPObject* owner_;
};

// A record in the object's memory, constructed cleared.
template <class Record>
Record* NewRecord(NotebookMemory& memory) {
  static_assert(std::is_trivially_destructible_v<Record>);
  void* block = memory.allocate(sizeof(Record));
  return block ? new (block) Record{} : nullptr;
}

// Releases what a record holds (ReleaseRecord of its type), then the record; empties the
// pointer.
template <class Record>
void DeleteRecord(NotebookMemory& memory, Record*& record) {
  if (!record) return;
  ReleaseRecord(memory, *record);
  memory.release(record);
  record = nullptr;
}
