// A page record held for the length of a compile: the record that a page keeps in its slot
// is used and left there; an empty slot gets a cleared record from the notebook's memory,
// filled by its loader, which goes again (with its texts, the slot emptied) when the hold
// ends.
#pragma once

#include "platform/dos/os2def.h"
#include "quillery/records/memory.h"

class WPObject;

template <class Record>
class HeldRecord {
 public:
  using Loader = BOOL (*)(WPObject*, Record*);

  HeldRecord(WPObject* somSelf, Record*& slot, Loader load) : memory_(somSelf), slot_(&slot) {
    if (slot) {
      record_ = slot;
      return;
    }
    // A record that cannot be had, or whose loader fails, counts as absent.
    slot = NewRecord<Record>(memory_);
    if (!slot) return;
    if (!load(somSelf, slot)) {
      DeleteRecord(memory_, slot);
      return;
    }
    record_ = slot;
    loadedHere_ = true;
  }

  ~HeldRecord() {
    // A record that someone else took out of the slot meanwhile is theirs to release.
    if (loadedHere_ && *slot_ == record_) DeleteRecord(memory_, *slot_);
  }

  HeldRecord(const HeldRecord&) = delete;
  HeldRecord& operator=(const HeldRecord&) = delete;

  // Null when the record is absent.
  const Record* get() const { return record_; }
  const Record* operator->() const { return record_; }
  explicit operator bool() const { return record_ != nullptr; }

 private:
  NotebookMemory memory_;
  Record** slot_;
  Record* record_ = nullptr;
  bool loadedHere_ = false;
};
