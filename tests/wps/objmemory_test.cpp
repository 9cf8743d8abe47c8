// The blocks an object hands out: accounting through growth, frees in any order, and refusals
// of blocks the object does not hold.
#include "platform/wps/objmemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <random>
#include <set>
#include <thread>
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

// Small and large blocks side by side, freed in a shuffled order while new ones are taken:
// every block is zeroed and distinct, the counts hold throughout, and a pointer into a block
// is no block, even where a block of a smaller size would start.
TEST(ObjectMemory, SmallAndLargeBlocksComeAndGoInAnyOrder) {
  const ULONG kSizes[] = {1, 16, 17, 40, 64, 100, 144, 208, 255, 256, 257, 4096};
  WpsObjectMemory memory;
  std::vector<std::pair<PBYTE, ULONG>> held;
  std::size_t bytes = 0;
  std::mt19937 random(7);
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 6000; ++i) {
      ULONG size = kSizes[random() % std::size(kSizes)];
      PBYTE block = memory.allocate(size, nullptr);
      ASSERT_NE(block, nullptr);
      ASSERT_EQ(block[0], 0);
      ASSERT_EQ(block[size - 1], 0);
      std::memset(block, 0xAB, size);  // a block overlapping another would spoil it
      held.emplace_back(block, size);
      bytes += size;
    }
    std::shuffle(held.begin(), held.end(), random);
    // Most go; the rest stay into the next round.
    while (held.size() > 1000) {
      auto [block, size] = held.back();
      held.pop_back();
      ASSERT_EQ(block[size - 1], 0xAB);
      if (size > 1) {
        EXPECT_FALSE(memory.free(block + 1));
      }
      if (size > 16) {
        EXPECT_FALSE(memory.free(block + 16));  // where a smaller block could start
      }
      ASSERT_TRUE(memory.free(block));
      bytes -= size;
    }
    EXPECT_EQ(memory.blocksHeld(), held.size());
    EXPECT_EQ(memory.bytesHeld(), bytes);
  }
  // An object that holds no small block any more keeps no slab either.
  for (auto [block, size] : held) {
    if (size > 256) {
      ASSERT_TRUE(memory.free(block));
    }
  }
  EXPECT_GT(memory.slabsHeld(), 0u);
  for (auto [block, size] : held) {
    if (size <= 256) {
      ASSERT_TRUE(memory.free(block));
    }
  }
  EXPECT_EQ(memory.slabsHeld(), 0u);
  EXPECT_EQ(memory.blocksHeld(), 0u);
  EXPECT_EQ(memory.bytesHeld(), 0u);
  EXPECT_EQ(memory.releaseAll(), 0u);
}

// The slabs an object lets go when it holds no small block serve the next object of the
// thread that needs their size: what the first object wrote is gone, every block comes zeroed
// and distinct, and a block of the first object is no block of it any more. On a thread of its
// own, whose spare slabs are only these (and are freed when it ends).
TEST(ObjectMemory, SlabsLetGoServeTheNextObjectAsNew) {
  std::thread([] {
    constexpr ULONG kSize = 24;
    WpsObjectMemory first;
    std::vector<PBYTE> written;
    for (int i = 0; i < 500; ++i) {
      PBYTE block = first.allocate(kSize, nullptr);
      ASSERT_NE(block, nullptr);
      std::memset(block, 0xCD, kSize);
      written.push_back(block);
    }
    for (PBYTE block : written) ASSERT_TRUE(first.free(block));
    EXPECT_EQ(first.slabsHeld(), 0u);

    WpsObjectMemory next;
    std::set<PBYTE> taken;
    for (int i = 0; i < 500; ++i) {
      PBYTE block = next.allocate(kSize, nullptr);
      ASSERT_NE(block, nullptr);
      for (ULONG at = 0; at < kSize; ++at) ASSERT_EQ(block[at], 0) << "block " << i;
      EXPECT_TRUE(taken.insert(block).second);
    }
    EXPECT_TRUE(std::all_of(written.begin(), written.end(),
                            [&](PBYTE block) { return taken.count(block) != 0; }));
    EXPECT_FALSE(first.free(*taken.begin()));
    EXPECT_EQ(next.blocksHeld(), 500u);
    EXPECT_EQ(next.releaseAll(), 500u);
  }).join();
}

#if defined(__SANITIZE_ADDRESS__)
// A freed block, and the bytes past the size asked for, are off limits as the host's are.
TEST(ObjectMemoryDeathTest, AFreedBlockAndWhatLiesPastABlockAreOffLimits) {
  WpsObjectMemory memory;
  PBYTE block = memory.allocate(20, nullptr);
  ASSERT_NE(block, nullptr);
  volatile PBYTE past = block + 20;
  EXPECT_DEATH(*past = 1, "use-after-poison");
  ASSERT_TRUE(memory.free(block));
  volatile PBYTE freed = block;
  // Its slab went with it (the object holds no other small block) or stays poisoned.
  EXPECT_DEATH(*freed = 1, "use-after-poison|heap-use-after-free");
}
#endif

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
