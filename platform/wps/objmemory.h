// The memory that an object hands out with wpAllocMem: each block is the object's until it
// is freed with wpFreeMem; what is still held when the object is released is counted and
// freed then (and, in Debug builds, named on standard error).
#pragma once

#include "platform/dos/os2def.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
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
  // The slabs that small blocks come from, empty ones kept included.
  std::size_t slabsHeld() const { return slabs_.size(); }
  std::size_t bytesHeld() const { return bytes_; }
  // Frees every block still held and returns how many there were.
  std::size_t releaseAll();

 private:
  // A notebook's records take one block per text, so blocks are on their hot path. Small
  // blocks come from slabs of the object's own: one size class per slab, a block found from
  // its address by the slab that holds it. Larger blocks come from the host, each held in an
  // open-addressing table (linear probing, no allocation per block).
  static constexpr ULONG kGrain = 16;
  static constexpr ULONG kLargestSmall = 256;
  static constexpr std::size_t kClasses = kLargestSmall / kGrain;  // 16, 32, ..., 256 bytes
  static constexpr std::size_t kSlabBytes = 64 * 1024;
  static constexpr std::size_t kKeptEmptySlabs = 16;

  struct Slab {
    // Takes memory (kSlabBytes from the host) and gives it back when it goes.
    Slab(std::byte* memory, std::size_t sizeClass);
    ~Slab();
    Slab(const Slab&) = delete;
    Slab& operator=(const Slab&) = delete;
    std::byte* base;
    std::size_t sizeClass;
    ULONG blockSize;
    std::uint32_t blocks;                      // kSlabBytes / blockSize
    std::uint32_t extent;                      // bytes that its blocks cover
    std::uint64_t reciprocal;                  // 2^32 / blockSize, rounded up
    std::unique_ptr<ULONG[]> sizes;            // the size asked for each block held; 0: free
    std::unique_ptr<std::uint32_t[]> vacant;   // blocks freed since, a stack
    std::uint32_t vacantCount = 0;
    std::uint32_t fresh = 0;                   // blocks from here on were never handed out
    std::uint32_t live = 0;
    bool listed = true;  // in roomy_ of its class
    Slab* nextSpare = nullptr;  // while kept spare for the thread (objmemory.cpp)
    bool hasRoom() const { return vacantCount != 0 || fresh < blocks; }
    bool holds(const std::byte* address) const {
      return reinterpret_cast<std::uintptr_t>(address) - reinterpret_cast<std::uintptr_t>(base) <
             extent;
    }
    // The block that the byte at offset from base lies in.
    std::uint32_t blockAt(std::uint32_t offset) const {
      // Exact for offsets and block sizes below 2^16 (the rounding error stays below
      // 1 / blockSize), without a division on the path of every free.
      return static_cast<std::uint32_t>((offset * reciprocal) >> 32);
    }
  };
  struct Slot {
    PBYTE block = nullptr;  // null: never used; kFreed: used once, free now
    ULONG size = 0;
  };

  PBYTE allocateSmall(ULONG cb);
  // A slab of the class with room: the last one listed, a new one when none has any.
  Slab* roomySlab(std::size_t sizeClass);
  // The slab whose blocks cover address, or null.
  Slab* slabOf(const std::byte* address);
  bool freeSmall(Slab* slab, PBYTE block);
  // After a free that emptied its slab, left the object without small blocks, or gave room to
  // a slab that was full: keeps, lists or drops slabs.
  void settle(Slab* slab);
  void dropSlab(Slab* slab);
  void dropAllSlabs();
  // Slabs that held no block when their object let them go are kept for the thread's next
  // object that needs their class: a notebook page closed and opened again takes them back
  // instead of fresh memory and a cleared table of sizes.
  struct SpareList;
  static SpareList& spares();
  static std::unique_ptr<Slab> takeSpare(std::size_t sizeClass);
  static void keepSpare(std::unique_ptr<Slab> slab);

  std::size_t find(PBYTE block) const;  // the slot holding block, or slots_.size()
  void insert(PBYTE block, ULONG size);
  void rehash(std::size_t capacity);

  std::vector<std::unique_ptr<Slab>> slabs_;          // by base address
  std::array<std::vector<Slab*>, kClasses> roomy_{};  // slabs that may have room, per class
  Slab* lastFreed_ = nullptr;                         // the slab of the last block freed
  std::size_t emptySlabs_ = 0;                        // slabs kept that hold no block
  std::vector<Slot> slots_;
  std::size_t live_ = 0;    // blocks held
  std::size_t held_ = 0;    // slots holding a block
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
