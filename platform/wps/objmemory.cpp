// Object memory with accounting.
#include "platform/wps/objmemory.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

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
    rehash(live_ * 4 > slots_.size() ? slots_.size() * 2 : std::max<std::size_t>(slots_.size(), 16));
  std::size_t mask = slots_.size() - 1;
  std::size_t i = HashOf(block, mask);
  while (slots_[i].block != nullptr && slots_[i].block != kFreed) i = (i + 1) & mask;
  if (slots_[i].block == nullptr) ++filled_;
  slots_[i] = Slot{block, size};
  ++live_;
}

void WpsObjectMemory::rehash(std::size_t capacity) {
  std::vector<Slot> old;
  old.swap(slots_);
  slots_.assign(capacity, Slot{});
  live_ = 0;
  filled_ = 0;
  for (const Slot& slot : old)
    if (slot.block != nullptr && slot.block != kFreed) insert(slot.block, slot.size);
}

PBYTE WpsObjectMemory::allocate(ULONG cb, PULONG rc) {
  if (cb == 0) {
    if (rc) *rc = ERROR_INVALID_PARAMETER;
    return nullptr;
  }
  auto address = static_cast<PBYTE>(std::calloc(cb, 1));
  if (address == nullptr) {
    if (rc) *rc = ERROR_NOT_ENOUGH_MEMORY;
    return nullptr;
  }
  insert(address, cb);
  bytes_ += cb;
  if (rc) *rc = NO_ERROR;
  return address;
}

bool WpsObjectMemory::free(PBYTE block) {
  std::size_t i = find(block);
  if (i == slots_.size()) return false;
  bytes_ -= slots_[i].size;
  std::free(block);
  slots_[i] = Slot{kFreed, 0};
  --live_;
  return true;
}

std::size_t WpsObjectMemory::releaseAll() {
  std::size_t count = live_;
  for (const Slot& slot : slots_)
    if (slot.block != nullptr && slot.block != kFreed) std::free(slot.block);
  slots_.clear();
  live_ = 0;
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
