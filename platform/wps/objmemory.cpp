// Object memory with accounting.
#include "platform/wps/objmemory.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {
std::atomic<std::size_t> leakedBlocks{0};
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
  blocks_.emplace(address, cb);
  bytes_ += cb;
  if (rc) *rc = NO_ERROR;
  return address;
}

bool WpsObjectMemory::free(PBYTE block) {
  auto it = blocks_.find(block);
  if (it == blocks_.end()) return false;
  bytes_ -= it->second;
  std::free(it->first);
  blocks_.erase(it);
  return true;
}

std::size_t WpsObjectMemory::releaseAll() {
  std::size_t count = blocks_.size();
  for (const auto& [block, size] : blocks_) std::free(block);
  blocks_.clear();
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
