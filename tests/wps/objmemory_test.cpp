// The blocks an object hands out: accounting through growth, frees in any order, and refusals
// of blocks the object does not hold.
#include "platform/wps/objmemory.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ObjectMemory, AccountsForEveryBlockThroughGrowthAndFreesInAnyOrder) {
  WpsObjectMemory memory;
  std::vector<PBYTE> blocks;
  std::size_t bytes = 0;
  for (ULONG i = 1; i <= 5000; ++i) {
    ULONG rc = ERROR_INVALID_FUNCTION;
    PBYTE block = memory.allocate(i % 97 + 1, &rc);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(rc, NO_ERROR);
    EXPECT_EQ(block[0], 0);  // zeroed
    blocks.push_back(block);
    bytes += i % 97 + 1;
  }
  EXPECT_EQ(memory.blocksHeld(), 5000u);
  EXPECT_EQ(memory.bytesHeld(), bytes);

  // Every other block goes, then the rest from the back; each only once.
  for (std::size_t i = 0; i < blocks.size(); i += 2) {
    EXPECT_TRUE(memory.free(blocks[i]));
    EXPECT_FALSE(memory.free(blocks[i]));
    bytes -= (i + 1) % 97 + 1;
  }
  EXPECT_EQ(memory.blocksHeld(), 2500u);
  EXPECT_EQ(memory.bytesHeld(), bytes);
  for (std::size_t i = blocks.size() - 1; i > blocks.size() / 2; i -= 2)
    EXPECT_TRUE(memory.free(blocks[i]));

  // New blocks reuse the freed slots; what is left goes with releaseAll.
  for (int i = 0; i < 100; ++i) ASSERT_NE(memory.allocate(8, nullptr), nullptr);
  EXPECT_EQ(memory.blocksHeld(), 1350u);
  EXPECT_EQ(memory.releaseAll(), 1350u);
  EXPECT_EQ(memory.blocksHeld(), 0u);
  EXPECT_EQ(memory.bytesHeld(), 0u);
}

TEST(ObjectMemory, RefusesBlocksItDoesNotHold) {
  WpsObjectMemory memory;
  WpsObjectMemory other;
  PBYTE theirs = other.allocate(16, nullptr);
  BYTE local[16];
  EXPECT_FALSE(memory.free(theirs));
  EXPECT_FALSE(memory.free(local));
  EXPECT_FALSE(memory.free(nullptr));
  ULONG rc = NO_ERROR;
  EXPECT_EQ(memory.allocate(0, &rc), nullptr);
  EXPECT_EQ(rc, ERROR_INVALID_PARAMETER);
  EXPECT_TRUE(other.free(theirs));
}

}  // namespace
