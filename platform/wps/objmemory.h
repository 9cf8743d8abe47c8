// The memory that an object hands out with wpAllocMem: each block is the object's until it
// is freed with wpFreeMem; what is still held when the object is released is counted and
// freed then (and, in Debug builds, named on standard error).
#pragma once

#include "platform/dos/os2def.h"

#include <cstddef>
#include <vector>

class WpsObjectMemory {
 public:
  WpsObjectMemory() = default;
  ~WpsObjectMemory() { releaseAll(); }
  WpsObjectMemory(const WpsObjectMemory&) = delete;
  WpsObjectMemory& operator=(const WpsObjectMemory&) = delete;

  // A new zeroed block of cb bytes; null and ERROR_INVALID_PARAMETER for 0 bytes,
  // ERROR_NOT_ENOUGH_MEMORY when the host has none. *rc may be null.
  PBYTE allocate(ULONG cb, PULONG rc);
  // False (and nothing freed) for a block that this object does not hold.
  bool free(PBYTE block);
  std::size_t blocksHeld() const { return live_; }
  std::size_t bytesHeld() const { return bytes_; }
  // Frees every block still held and returns how many there were.
  std::size_t releaseAll();

 private:
  // The blocks held, by address. A notebook's records take one block per text, so this is on
  // their hot path: an open-addressing table (linear probing, no allocation per block), and
  // the total kept as blocks come and go.
  struct Slot {
    PBYTE block = nullptr;  // null: never used; kFreed: used once, free now
    ULONG size = 0;
  };
  std::size_t find(PBYTE block) const;  // the slot holding block, or slots_.size()
  void insert(PBYTE block, ULONG size);
  void rehash(std::size_t capacity);

  std::vector<Slot> slots_;
  std::size_t live_ = 0;    // slots holding a block
  std::size_t filled_ = 0;  // slots holding a block or freed
  std::size_t bytes_ = 0;
};

// The blocks that released objects still held, since the start of the process (or the last
// reset): the figure a test reads to see that an object gave its memory back.
std::size_t WpsLeakedBlocks();
void WpsResetLeakedBlocks();
// Counts blocks found at an object's release; the object's title names it on stderr in
// Debug builds.
void WpsReportLeakedBlocks(const char* title, std::size_t blocks, std::size_t bytes);
