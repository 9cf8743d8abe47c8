// Object memory with accounting.
#include "platform/wps/objmemory.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// What a slab does not hand out now is poisoned, so that a use after wpFreeMem, or past the
// size asked for, is caught as it is for the host's blocks.
#define WPS_POISON(address, size) ASAN_POISON_MEMORY_REGION(address, size)
#define WPS_UNPOISON(address, size) ASAN_UNPOISON_MEMORY_REGION(address, size)
#else
#define WPS_POISON(address, size) ((void)(address), (void)(size))
#define WPS_UNPOISON(address, size) ((void)(address), (void)(size))
#endif

namespace {

constexpr std::align_val_t kSlabAlignment{16};

// What objects free stays with the process's heap up to this much instead of going back to
// the host at once: a page's records released and read again (a notebook closed and opened)
// then reuse those pages instead of faulting in and clearing every one anew. Blocks up to the
// largest mapping threshold the heap takes (a column's slots, 160 KB) come from the heap too,
// not from mappings of their own that each free would unmap.
constexpr int kKeptFreedHeap = 256 * 1024 * 1024;
constexpr int kLargestHeapBlock = 32 * 1024 * 1024;

void KeepFreedHeap() {
  static const bool kept = ::mallopt(M_TRIM_THRESHOLD, kKeptFreedHeap) != 0 &&
                           ::mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock) != 0;
  (void)kept;
}

std::atomic<std::size_t> leakedBlocks{0};

// Marks a slot whose block was freed, so that probing goes on past it.
const PBYTE kFreed = reinterpret_cast<PBYTE>(alignof(std::max_align_t));

// Blocks allocated one after another lie near one another, and so do their slots: a record's
// texts, made and freed in order, walk the table instead of jumping about it. The higher bits
// folded in spread blocks that are aligned to pages.
std::size_t HashOf(PBYTE block, std::size_t mask) {
  auto address = reinterpret_cast<std::uintptr_t>(block);
  auto bits = (address >> 4) ^ (address >> 12) ^ (address >> 20);  // blocks are 16-byte aligned
  return static_cast<std::size_t>(bits) & mask;
}

}  // namespace

std::size_t WpsObjectMemory::find(PBYTE block) const {
  if (slots_.empty() || block == nullptr || block == kFreed) return slots_.size();
  std::size_t mask = slots_.size() - 1;
  for (std::size_t i = HashOf(block, mask);; i = (i + 1) & mask) {
    if (slots_[i].block == block) return i;
    if (slots_[i].block == nullptr) return slots_.size();
  }
}

void WpsObjectMemory::insert(PBYTE block, ULONG size) {
  // At most half the slots in use, freed ones counted, so probes stay short and end.
  if ((filled_ + 1) * 2 > slots_.size())
    rehash(held_ * 4 > slots_.size() ? slots_.size() * 2 : std::max<std::size_t>(slots_.size(), 16));
  std::size_t mask = slots_.size() - 1;
  std::size_t i = HashOf(block, mask);
  while (slots_[i].block != nullptr && slots_[i].block != kFreed) i = (i + 1) & mask;
  if (slots_[i].block == nullptr) ++filled_;
  slots_[i] = Slot{block, size};
  ++held_;
}

void WpsObjectMemory::rehash(std::size_t capacity) {
  std::vector<Slot> old;
  old.swap(slots_);
  slots_.assign(capacity, Slot{});
  held_ = 0;
  filled_ = 0;
  for (const Slot& slot : old)
    if (slot.block != nullptr && slot.block != kFreed) insert(slot.block, slot.size);
}

WpsObjectMemory::Slab::Slab(std::byte* memory, std::size_t cls)
    : base(memory),
      sizeClass(cls),
      blockSize(static_cast<ULONG>((cls + 1) * kGrain)),
      blocks(static_cast<std::uint32_t>(kSlabBytes / blockSize)),
      extent(blocks * blockSize),
      reciprocal(((std::uint64_t{1} << 32) + blockSize - 1) / blockSize),
      sizes(std::make_unique<ULONG[]>(blocks)),
      vacant(std::make_unique_for_overwrite<std::uint32_t[]>(blocks)) {
  static_assert(kSlabBytes <= (1u << 16) && kLargestSmall <= (1u << 16));
}

WpsObjectMemory::Slab::~Slab() {
  WPS_UNPOISON(base, kSlabBytes);
  ::operator delete(base, kSlabAlignment);
}

PBYTE WpsObjectMemory::allocate(ULONG cb, PULONG rc) {
  PBYTE address = nullptr;
  if (cb - 1 < kLargestSmall) {  // 1 to kLargestSmall; 0 wraps around
    address = allocateSmall(cb);
  } else if (cb == 0) {
    if (rc) *rc = ERROR_INVALID_PARAMETER;
    return nullptr;
  } else {
    KeepFreedHeap();
    address = static_cast<PBYTE>(std::calloc(cb, 1));
    if (address != nullptr) insert(address, cb);
  }
  if (address == nullptr) {
    if (rc) *rc = ERROR_NOT_ENOUGH_MEMORY;
    return nullptr;
  }
  ++live_;
  bytes_ += cb;
  if (rc) *rc = NO_ERROR;
  return address;
}

PBYTE WpsObjectMemory::allocateSmall(ULONG cb) {
  std::size_t cls = (cb - 1) / kGrain;
  std::vector<Slab*>& roomy = roomy_[cls];
  Slab* slab = roomy.empty() ? nullptr : roomy.back();
  if (slab == nullptr || !slab->hasRoom()) {
    slab = roomySlab(cls);
    if (slab == nullptr) return nullptr;
  }
  std::uint32_t index = slab->vacantCount != 0 ? slab->vacant[--slab->vacantCount] : slab->fresh++;
  slab->sizes[index] = cb;
  if (slab->live++ == 0) --emptySlabs_;
  auto* block = reinterpret_cast<PBYTE>(slab->base + std::size_t{index} * slab->blockSize);
  WPS_UNPOISON(block, cb);
  std::memset(block, 0, cb);
  return block;
}

WpsObjectMemory::Slab* WpsObjectMemory::roomySlab(std::size_t cls) {
  std::vector<Slab*>& roomy = roomy_[cls];
  while (!roomy.empty() && !roomy.back()->hasRoom()) {
    roomy.back()->listed = false;
    roomy.pop_back();
  }
  if (!roomy.empty()) return roomy.back();
  std::unique_ptr<Slab> slab = takeSpare(cls);
  if (slab == nullptr) {
    KeepFreedHeap();
    auto* memory =
        static_cast<std::byte*>(::operator new(kSlabBytes, kSlabAlignment, std::nothrow));
    if (memory == nullptr) return nullptr;
    WPS_POISON(memory, kSlabBytes);
    slab = std::make_unique<Slab>(memory, cls);
  }
  auto place = std::upper_bound(slabs_.begin(), slabs_.end(), slab,
                                [](const auto& a, const auto& b) { return a->base < b->base; });
  roomy.push_back(slabs_.insert(place, std::move(slab))->get());
  ++emptySlabs_;  // until its first block is taken
  return roomy.back();
}

// The thread's spare slabs, a list through Slab::nextSpare. The list itself has nothing to
// destroy, so an object released after the thread's end has freed the list (an object
// destroyed at the end of the process) finds it closed and frees its slabs itself.
struct WpsObjectMemory::SpareList {
  Slab* head = nullptr;
  std::size_t count = 0;
  bool closed = false;
};

WpsObjectMemory::SpareList& WpsObjectMemory::spares() {
  thread_local SpareList list;
  struct Closer {
    ~Closer() {
      SpareList& spare = spares();
      spare.closed = true;
      while (Slab* slab = spare.head) {
        spare.head = slab->nextSpare;
        delete slab;
      }
      spare.count = 0;
    }
  };
  thread_local Closer closer;
  (void)closer;
  return list;
}

std::unique_ptr<WpsObjectMemory::Slab> WpsObjectMemory::takeSpare(std::size_t cls) {
  SpareList& spare = spares();
  for (Slab** link = &spare.head; *link != nullptr; link = &(*link)->nextSpare) {
    Slab* slab = *link;
    if (slab->sizeClass != cls) continue;
    *link = slab->nextSpare;
    --spare.count;
    slab->nextSpare = nullptr;
    return std::unique_ptr<Slab>(slab);
  }
  return nullptr;
}

void WpsObjectMemory::keepSpare(std::unique_ptr<Slab> slab) {
  SpareList& spare = spares();
  if (spare.closed || spare.count >= kKeptEmptySlabs) return;
  // Every block of it was freed, so its sizes are all 0 again and its memory poisoned.
  slab->vacantCount = 0;
  slab->fresh = 0;
  slab->live = 0;
  slab->listed = true;
  slab->nextSpare = spare.head;
  spare.head = slab.release();
  ++spare.count;
}

WpsObjectMemory::Slab* WpsObjectMemory::slabOf(const std::byte* address) {
  // Blocks made in turn are mostly freed in turn: the slab of the last one freed first.
  if (lastFreed_ != nullptr && lastFreed_->holds(address)) return lastFreed_;
  auto at = reinterpret_cast<std::uintptr_t>(address);
  auto after = std::upper_bound(slabs_.begin(), slabs_.end(), at, [](std::uintptr_t a, const auto& slab) {
    return a < reinterpret_cast<std::uintptr_t>(slab->base);
  });
  if (after == slabs_.begin()) return nullptr;
  Slab* slab = std::prev(after)->get();
  if (!slab->holds(address)) return nullptr;
  lastFreed_ = slab;
  return slab;
}

bool WpsObjectMemory::free(PBYTE block) {
  if (block == nullptr) return false;
  if (Slab* slab = slabOf(reinterpret_cast<const std::byte*>(block))) return freeSmall(slab, block);
  std::size_t i = find(block);
  if (i == slots_.size()) return false;
  bytes_ -= slots_[i].size;
  std::free(block);
  slots_[i] = Slot{kFreed, 0};
  --held_;
  --live_;
  return true;
}

bool WpsObjectMemory::freeSmall(Slab* slab, PBYTE block) {
  auto offset = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(block) -
                                           reinterpret_cast<std::uintptr_t>(slab->base));
  std::uint32_t index = slab->blockAt(offset);
  if (index * slab->blockSize != offset) return false;  // inside a block, not its start
  ULONG size = slab->sizes[index];
  if (size == 0) return false;  // freed already
  bytes_ -= size;
  WPS_POISON(block, size);
  slab->sizes[index] = 0;
  slab->vacant[slab->vacantCount++] = index;
  --slab->live;
  --live_;
  if (live_ == held_ || slab->live == 0 || !slab->listed) [[unlikely]]
    settle(slab);
  return true;
}

void WpsObjectMemory::settle(Slab* slab) {
  // An object that holds no small block any more (a notebook whose pages all closed) keeps no
  // slab: awake objects by the thousand hold no memory they do not use.
  if (live_ == held_) {
    dropAllSlabs();
    return;
  }
  std::vector<Slab*>& roomy = roomy_[slab->sizeClass];
  // A few empty slabs stay for the next record loaded (a page read again after it was
  // released); beyond those an empty slab goes back to the host while its class has another
  // with room.
  if (slab->live == 0) {
    bool another = false;
    for (Slab* other : roomy) another = another || (other != slab && other->hasRoom());
    if (another && emptySlabs_ >= kKeptEmptySlabs) {
      dropSlab(slab);
      return;
    }
    ++emptySlabs_;
  }
  if (!slab->listed) {
    slab->listed = true;
    roomy.push_back(slab);
  }
}

void WpsObjectMemory::dropSlab(Slab* slab) {
  std::vector<Slab*>& roomy = roomy_[slab->sizeClass];
  roomy.erase(std::remove(roomy.begin(), roomy.end(), slab), roomy.end());
  auto place = std::find_if(slabs_.begin(), slabs_.end(),
                            [slab](const auto& held) { return held.get() == slab; });
  if (lastFreed_ == slab) lastFreed_ = nullptr;
  keepSpare(std::move(*place));
  slabs_.erase(place);
}

void WpsObjectMemory::dropAllSlabs() {
  for (std::unique_ptr<Slab>& slab : slabs_)
    if (slab->live == 0) keepSpare(std::move(slab));
  slabs_.clear();
  lastFreed_ = nullptr;
  emptySlabs_ = 0;
  for (auto& roomy : roomy_) roomy.clear();
}

std::size_t WpsObjectMemory::releaseAll() {
  std::size_t count = live_;
  for (const Slot& slot : slots_)
    if (slot.block != nullptr && slot.block != kFreed) std::free(slot.block);
  slots_.clear();
  dropAllSlabs();
  live_ = 0;
  held_ = 0;
  filled_ = 0;
  bytes_ = 0;
  return count;
}

std::size_t WpsLeakedBlocks() { return leakedBlocks.load(); }
void WpsResetLeakedBlocks() { leakedBlocks.store(0); }

void WpsReportLeakedBlocks(const char* title, std::size_t blocks, std::size_t bytes) {
  if (blocks == 0) return;
  leakedBlocks += blocks;
#ifndef NDEBUG
  std::fprintf(stderr, "wps: object \"%s\" was released holding %zu block(s), %zu byte(s)\n",
               title ? title : "", blocks, bytes);
#else
  (void)title;
  (void)bytes;
#endif
}
