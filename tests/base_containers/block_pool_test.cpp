/*
 * Checks a pool that hands out fixed-size elements cut from larger blocks. The tests go from
 * sizing, through the order in which new and freed elements are handed out, to the calls made to
 * the caller's own allocator, and end with several threads on one pool. Block sizes are picked so
 * that the number of elements per block is a round figure, which lets a test tell exactly when a
 * new block is due. Destroying the pool gives back its blocks even while elements are still out.
 */
#include "base/containers/block_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <set>
#include <thread>
#include <vector>

namespace {

TEST(BlockPool, BlockSizeTable) {
  struct Case {
    long request;
    uint32_t elementSize;
    long expected;
  };
  // A request of zero or less gives 65536, and a block holds at least ten elements: 8000 * 10 =
  // 80000 exceeds the default, and a request of 50 with size 8 is raised to 80, while 400 is kept.
  const Case kCases[] = {
      {0, 84, 65536}, {0, 8000, 80000}, {400, 8, 400}, {50, 8, 80}, {-3, 8, 65536},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.request << ", " << c.elementSize);
    BlockPool* pool = BlockPoolCreate(nullptr, nullptr, c.elementSize, c.request);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->blockSize, c.expected);
    EXPECT_EQ(BlockPoolSetBlockSize(pool, c.request), c.expected);  // returns the previous
    EXPECT_EQ(BlockPoolElementSize(pool), c.elementSize);
    BlockPoolDestroy(pool);
  }
  EXPECT_EQ(BlockPoolCreate(nullptr, nullptr, 0, 0), nullptr);
}

// Rounding such a size up to pointer alignment wraps the stride to 0, and the first
// allocation would divide the block by it.
TEST(BlockPool, ElementSizeWhoseStrideWouldWrapIsRefused) {
  // With 8-byte pointers, UINT32_MAX - 6 is the smallest such size: adding 7 to round up gives
  // 2^32, which is 0 in 32 bits.
  for (uint32_t size : {UINT32_MAX, UINT32_MAX - 6}) {
    SCOPED_TRACE(size);
    BlockPool* pool = BlockPoolCreate(nullptr, nullptr, size, 0);
    EXPECT_EQ(pool, nullptr);
    // The refused pool is null, so destroying a null pool is covered as well.
    BlockPoolDestroy(pool);
  }
}

TEST(BlockPool, HandsOutAWholeBlockBeforeTheNext) {
  BlockPool* pool = BlockPoolCreate(nullptr, nullptr, 8, 400);
  EXPECT_EQ(BlockPoolBlockCount(pool), 0u);  // nothing made before the first allocation
  std::set<void*> seen;
  unsigned char* previous = nullptr;
  // A block of 400 bytes holds 400 / 8 = 50 elements, so this loop uses up the first block and the
  // next allocation opens the second.
  for (int i = 0; i < 50; ++i) {
    auto* e = static_cast<unsigned char*>(BlockPoolAlloc(pool));
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(seen.insert(e).second);
    if (previous) {
      EXPECT_EQ(e, previous + 8);  // address order within the block
    }
    previous = e;
    EXPECT_EQ(BlockPoolBlockCount(pool), 1u);
  }
  EXPECT_NE(BlockPoolAlloc(pool), nullptr);
  EXPECT_EQ(BlockPoolBlockCount(pool), 2u);
  BlockPoolDestroy(pool);
}

TEST(BlockPool, FreedElementComesBackFirst) {
  BlockPool* pool = BlockPoolCreate(nullptr, nullptr, 24, 0);
  void* a = BlockPoolAlloc(pool);
  void* b = BlockPoolAlloc(pool);
  BlockPoolFree(pool, a);
  // The freed element is reused although the block still has untouched ones.
  EXPECT_EQ(BlockPoolAlloc(pool), a);
  EXPECT_EQ(*static_cast<void**>(a), nullptr);  // first word cleared
  BlockPoolFree(pool, b);
  BlockPoolDestroy(pool);
}

// The callbacks are plain functions without a context argument, so they count in globals that the
// test resets.
int allocations = 0;
int releases = 0;
void* CountingAllocate(size_t bytes) {
  ++allocations;
  return std::malloc(bytes);
}
void CountingRelease(void* p) {
  ++releases;
  std::free(p);
}

TEST(BlockPool, OwnCallbacksCarryHeaderBlocksAndNodes) {
  allocations = releases = 0;
  BlockPool* pool = BlockPoolCreate(CountingAllocate, CountingRelease, 16, 160);
  for (int i = 0; i < 25; ++i) BlockPoolAlloc(pool);  // three blocks of ten
  BlockPoolDestroy(pool);
  // One allocation for the pool itself, then two for each of the three blocks, the block and its
  // node: 7. The 25 elements are never freed one by one.
  EXPECT_EQ(allocations, 1 + 3 * 2);
  EXPECT_EQ(releases, allocations);
}

// An element of 1 byte is smaller than a pointer, so its stride must be widened for the link. If
// links overlapped, the second round would not return the same 100 addresses.
TEST(BlockPool, TinyElementsStillCarryTheFreeLink) {
  BlockPool* pool = BlockPoolCreate(nullptr, nullptr, 1, 0);
  std::vector<void*> got;
  for (int i = 0; i < 100; ++i) got.push_back(BlockPoolAlloc(pool));
  for (void* p : got) BlockPoolFree(pool, p);
  std::set<void*> again;
  for (int i = 0; i < 100; ++i) again.insert(BlockPoolAlloc(pool));
  EXPECT_EQ(again, std::set<void*>(got.begin(), got.end()));
  BlockPoolDestroy(pool);
}

// Allocation and free from several threads at once must never hand one element out twice.
TEST(BlockPool, ThreadsNeverShareAnElement) {
  // A block holds 3200 / 32 = 100 elements and four threads hold at most 9 each, so freed elements
  // keep passing from thread to thread.
  BlockPool* pool = BlockPoolCreate(nullptr, nullptr, 32, 3200);
  constexpr int kThreads = 4, kRounds = 2000;
  std::atomic<int> clashes{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      std::vector<int*> mine;
      for (int r = 0; r < kRounds; ++r) {
        auto* e = static_cast<int*>(BlockPoolAlloc(pool));
        // The mark sits 8 bytes in, clear of the first word, which the pool uses itself. A second
        // owner of the element would overwrite it with another thread's number.
        e[2] = t;
        mine.push_back(e);
        if (mine.size() > 8) {
          if (mine.front()[2] != t) ++clashes;
          BlockPoolFree(pool, mine.front());
          mine.erase(mine.begin());
        }
      }
      for (int* e : mine) {
        if (e[2] != t) ++clashes;
        BlockPoolFree(pool, e);
      }
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(clashes.load(), 0);
  BlockPoolDestroy(pool);
}

}  // namespace
