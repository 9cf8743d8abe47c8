// Object memory with accounting.
#include "platform/wps/objmemory.h"

#include <atomic>
#include <cstdio>
#include <new>

namespace {
std::atomic<std::size_t> leakedBlocks{0};
}

PBYTE WpsObjectMemory::allocate(ULONG cb, PULONG rc) {
  if (cb == 0) {
    if (rc) *rc = ERROR_INVALID_PARAMETER;
    return nullptr;
  }
  std::unique_ptr<BYTE[]> block(new (std::nothrow) BYTE[cb]());
  if (!block) {
    if (rc) *rc = ERROR_NOT_ENOUGH_MEMORY;
    return nullptr;
  }
  PBYTE address = block.get();
  blocks_.emplace(address, std::make_pair(std::move(block), cb));
  if (rc) *rc = NO_ERROR;
  return address;
}

bool WpsObjectMemory::free(PBYTE block) { return blocks_.erase(block) == 1; }

std::size_t WpsObjectMemory::bytesHeld() const {
  std::size_t bytes = 0;
  for (const auto& entry : blocks_) bytes += entry.second.second;
  return bytes;
}

std::size_t WpsObjectMemory::releaseAll() {
  std::size_t count = blocks_.size();
  blocks_.clear();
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
