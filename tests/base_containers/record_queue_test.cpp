#include "base/containers/record_queue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

struct Record12 {
  uint32_t a, b, c;
};

TEST(RecordQueue, CreateSizesTable) {
  struct Case {
    uint32_t capacity, recordSize;
    bool rounding;
    bool made;
    uint32_t slots;
  };
  const Case kCases[] = {
      {10, 12, true, true, 50},    // one block of 1012 / 20 slots
      {100, 12, true, true, 152},  // 51 x (100 / 50) + 50
      {0, 12, true, true, 50},     {0, 12, false, false, 0},
      {7, 12, false, true, 7},     {1, 1004, true, true, 2},  // the largest record a block has room for: 1 x 1 + 1
      {1, 1005, true, false, 0},                              // no slot fits: refused, not a division by zero
      {1, 1023, true, false, 0},   {1, 1024, false, false, 0},
      {70000, 4, false, false, 0},  // more slots than the 16-bit counts can hold
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.capacity << "," << c.recordSize << "," << c.rounding);
    RecordQueue* q = QueueCreate(c.capacity, c.recordSize, c.rounding);
    EXPECT_EQ(q != nullptr, c.made);
    if (!q) continue;
    EXPECT_EQ(q->freeCount, c.slots);
    EXPECT_EQ(q->count, 0);
    EXPECT_EQ(QueueBlockCount(q), 1u);
    QueueDestroy(&q);
    EXPECT_EQ(q, nullptr);
  }
}

TEST(RecordQueue, FiftyFirstPushAddsABlockOfFifty) {
  RecordQueue* q = QueueCreate(10, 12, true);
  ASSERT_NE(q, nullptr);
  for (uint32_t i = 0; i < 50; ++i) {
    Record12 r{i, i * 2, i * 3};
    ASSERT_FALSE(QueuePush(q, &r)) << i;
  }
  EXPECT_EQ(QueueBlockCount(q), 1u);
  EXPECT_EQ(q->freeCount, 0);
  Record12 r{50, 100, 150};
  EXPECT_FALSE(QueuePush(q, &r));
  EXPECT_EQ(QueueBlockCount(q), 2u);
  EXPECT_EQ(q->freeCount, 49);
  EXPECT_EQ(q->count, 51);
  for (uint32_t i = 0; i <= 50; ++i) {
    Record12 out{};
    ASSERT_FALSE(QueuePop(q, &out));
    EXPECT_EQ(out.a, i);
    EXPECT_EQ(out.c, i * 3);
  }
  Record12 out{};
  EXPECT_TRUE(QueuePop(q, &out));
  EXPECT_EQ(q->freeCount, 100);
  QueueDestroy(&q);
}

TEST(RecordQueue, SlotsAreReusedAndNullQueueFails) {
  RecordQueue* q = QueueCreate(3, 1023 - 100, false);
  ASSERT_NE(q, nullptr);
  unsigned char in[923], out[923];
  for (int round = 0; round < 20; ++round) {
    std::memset(in, round, sizeof in);
    ASSERT_FALSE(QueuePush(q, in));
    ASSERT_FALSE(QueuePop(q, out));
    EXPECT_EQ(std::memcmp(in, out, sizeof in), 0);
  }
  EXPECT_EQ(QueueBlockCount(q), 1u);
  EXPECT_TRUE(QueuePush(nullptr, in));
  EXPECT_TRUE(QueuePop(nullptr, out));
  QueueDestroy(&q);
  QueueDestroy(&q);
}

TEST(RecordQueue, GrowsUntilTheCountsAreFull) {
  // 4-byte records: 84 slots per added block; the 16-bit counts stop growth safely.
  RecordQueue* q = QueueCreate(1, 4, false);
  ASSERT_NE(q, nullptr);
  uint32_t pushed = 0;
  while (!QueuePush(q, &pushed) && pushed < 70000) ++pushed;
  EXPECT_LE(pushed, 65535u);
  EXPECT_GT(pushed, 65000u);
  uint32_t first = 99;
  ASSERT_FALSE(QueuePop(q, &first));
  EXPECT_EQ(first, 0u);
  QueueDestroy(&q);
}

// Records queued across the end of the slots and then past every free slot keep their order
// while blocks are added, whatever the record size.
TEST(RecordQueue, OrderHoldsAcrossTheWrapAndEveryAddedBlock) {
  struct Case {
    uint32_t recordSize, popsFirst, queued;
  };
  const Case kCases[] = {{12, 30, 200}, {3, 7, 1000}, {1004, 1, 9}, {40, 0, 77}, {17, 24, 25}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.recordSize << "," << c.popsFirst << "," << c.queued);
    RecordQueue* q = QueueCreate(10, c.recordSize, true);
    ASSERT_NE(q, nullptr);
    const uint32_t firstSlots = q->freeCount, perBlock = kQueueBlockSlotBytes / (c.recordSize + kQueueSlotOverhead);
    std::vector<unsigned char> in(c.recordSize), out(c.recordSize);
    const auto fill = [&](uint32_t k) {
      for (uint32_t i = 0; i < c.recordSize; ++i) in[i] = static_cast<unsigned char>(k * 31 + i);
    };
    uint32_t pushed = 0, popped = 0;
    for (; pushed < c.popsFirst; ++pushed) {
      fill(pushed);
      ASSERT_FALSE(QueuePush(q, in.data()));
    }
    for (; popped < c.popsFirst; ++popped) ASSERT_FALSE(QueuePop(q, out.data()));
    for (; pushed < c.popsFirst + c.queued; ++pushed) {
      fill(pushed);
      ASSERT_FALSE(QueuePush(q, in.data()));
    }
    const uint32_t blocks = c.queued <= firstSlots ? 1 : 1 + (c.queued - firstSlots + perBlock - 1) / perBlock;
    EXPECT_EQ(QueueBlockCount(q), blocks);
    EXPECT_EQ(q->count, c.queued);
    EXPECT_EQ(q->freeCount, firstSlots + (blocks - 1) * perBlock - c.queued);
    for (; popped < pushed; ++popped) {
      ASSERT_FALSE(QueuePop(q, out.data()));
      fill(popped);
      ASSERT_EQ(out, in) << popped;
    }
    EXPECT_TRUE(QueuePop(q, out.data()));
    QueueDestroy(&q);
  }
}

}  // namespace
