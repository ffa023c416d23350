#include "base/containers/record_queue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

struct Record12 {
  uint32_t a, b, c;
};

uint32_t SlotIndex(const RecordQueue* q, const unsigned char* slot) {
  return static_cast<uint32_t>((slot - q->ring) / q->recordSize);
}

// Slots no record holds are all zero, whichever way the records left them.
void ExpectFreeSlotsZero(const RecordQueue* q) {
  const uint32_t head = SlotIndex(q, q->head);
  for (uint32_t slot = q->count; slot < q->ringSlots; ++slot) {
    const unsigned char* bytes = q->ring + size_t{(head + slot) % q->ringSlots} * q->recordSize;
    for (uint32_t i = 0; i < q->recordSize; ++i) ASSERT_EQ(bytes[i], 0) << "slot " << slot << " byte " << i;
  }
}

// The head, the tail and the ring's end lie where the ring and the count put them.
void ExpectRingEnds(const RecordQueue* q) {
  EXPECT_EQ(q->ringEnd, q->ring + size_t{q->ringSlots} * q->recordSize);
  ASSERT_GE(q->head, q->ring);
  ASSERT_LT(q->head, q->ringEnd);
  ASSERT_GE(q->tail, q->ring);
  ASSERT_LT(q->tail, q->ringEnd);
  EXPECT_EQ((q->head - q->ring) % q->recordSize, 0);
  EXPECT_EQ(SlotIndex(q, q->tail), (SlotIndex(q, q->head) + q->count) % q->ringSlots);
}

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

// A pop that fails, of an empty queue or of none, leaves the record out, the queue and the
// stand-in a null queue is read as just as they were, so that later pops of none fail too.
TEST(RecordQueue, FailedPopsLeaveEverythingAsItWas) {
  RecordQueue* q = QueueCreate(10, 24, true);
  ASSERT_NE(q, nullptr);
  unsigned char in[24], out[24];
  std::memset(in, 0x5A, sizeof in);
  for (int round = 0; round < 3; ++round) {
    ASSERT_FALSE(QueuePush(q, in));
    ASSERT_FALSE(QueuePop(q, out));
    const unsigned char* head = q->head;
    const uint32_t figures = q->figures;
    std::memset(out, 0xC3, sizeof out);
    EXPECT_TRUE(QueuePop(q, out));
    EXPECT_TRUE(QueuePop(nullptr, out));
    for (unsigned char byte : out) ASSERT_EQ(byte, 0xC3);
    EXPECT_EQ(q->head, head);
    EXPECT_EQ(q->figures, figures);
    EXPECT_EQ(q->count, 0);
  }
  const RecordQueue& standIn = record_queue_detail::kEmptyQueue;
  EXPECT_EQ(standIn.figures, 0u);
  EXPECT_EQ(standIn.head, nullptr);
  EXPECT_EQ(standIn.ring, nullptr);
  QueueDestroy(&q);
}

// count and freeCount are the two halves of the figures word a push or a pop adds to.
TEST(RecordQueue, FiguresWordHoldsCountAndFreeCount) {
  RecordQueue* q = QueueCreate(10, 12, true);  // 50 slots
  ASSERT_NE(q, nullptr);
  const Record12 r{1, 2, 3};
  for (int i = 0; i < 7; ++i) ASSERT_FALSE(QueuePush(q, &r));
  Record12 out{};
  ASSERT_FALSE(QueuePop(q, &out));
  EXPECT_EQ(q->count, 6);
  EXPECT_EQ(q->freeCount, 44);
  EXPECT_EQ(q->figures, 6u | 44u << 16);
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
    ExpectRingEnds(q);
    ExpectFreeSlotsZero(q);
    for (; popped < pushed; ++popped) {
      ASSERT_FALSE(QueuePop(q, out.data()));
      fill(popped);
      ASSERT_EQ(out, in) << popped;
    }
    EXPECT_TRUE(QueuePop(q, out.data()));
    QueueDestroy(&q);
  }
}

// A block added while the ring has room for it leaves the ring where it is, and the records
// that wrap in it go on in order from the tail.
TEST(RecordQueue, BlockAddedWithinTheRingKeepsTheWrappedRecords) {
  RecordQueue* q = QueueCreate(10, 12, true);  // 50 slots a block
  ASSERT_NE(q, nullptr);
  uint32_t pushed = 0, popped = 0;
  const auto push = [&](uint32_t n) {
    for (uint32_t end = pushed + n; pushed < end; ++pushed) {
      const Record12 r{pushed, ~pushed, pushed * 7};
      ASSERT_FALSE(QueuePush(q, &r)) << pushed;
    }
  };
  const auto pop = [&](uint32_t n) {
    for (uint32_t end = popped + n; popped < end; ++popped) {
      Record12 out{};
      ASSERT_FALSE(QueuePop(q, &out)) << popped;
      ASSERT_EQ(out.a, popped);
      ASSERT_EQ(out.b, ~popped);
      ASSERT_EQ(out.c, popped * 7);
    }
  };
  push(250);  // five blocks; the ring grows ahead of them
  ASSERT_GE(q->ringSlots, 300u);
  pop(100);
  push(100);  // past the ring's end: the tail wraps round behind the head
  ASSERT_LT(q->tail, q->head);
  ASSERT_EQ(q->freeCount, 0);
  const unsigned char* ring = q->ring;
  push(50);  // a sixth block, which the ring already has room for
  EXPECT_EQ(QueueBlockCount(q), 6u);
  EXPECT_EQ(q->ring, ring);
  ExpectRingEnds(q);
  ExpectFreeSlotsZero(q);
  pop(pushed - popped);
  Record12 out{};
  EXPECT_TRUE(QueuePop(q, &out));
  EXPECT_EQ(q->freeCount, 300);
  QueueDestroy(&q);
}

void ExpectSameQueues(const RecordQueue* a, const RecordQueue* b) {
  EXPECT_EQ(a->count, b->count);
  EXPECT_EQ(a->freeCount, b->freeCount);
  EXPECT_EQ(QueueBlockCount(a), QueueBlockCount(b));
  ASSERT_EQ(a->ringSlots, b->ringSlots);
  EXPECT_EQ(SlotIndex(a, a->head), SlotIndex(b, b->head));
  EXPECT_EQ(SlotIndex(a, a->tail), SlotIndex(b, b->tail));
  EXPECT_EQ(std::memcmp(a->ring, b->ring, size_t{a->ringSlots} * a->recordSize), 0);
  ExpectFreeSlotsZero(a);
  ExpectFreeSlotsZero(b);
  ExpectRingEnds(a);
  ExpectRingEnds(b);
}

// The same random pushes and pops, one by one on one queue and in bursts of random length on
// another, give the same results, figures and ring, across wraps and added blocks.
template <size_t kBurstSize>
void CheckBurstsAgainstSingleOps(uint32_t recordSize, uint32_t seed) {
  SCOPED_TRACE(testing::Message() << "record size " << recordSize << " burst size " << kBurstSize);
  RecordQueue* single = QueueCreate(10, recordSize, true);
  RecordQueue* burst = QueueCreate(10, recordSize, true);
  ASSERT_NE(single, nullptr);
  ASSERT_NE(burst, nullptr);
  std::mt19937 rng(seed);
  std::vector<unsigned char> in(recordSize), outSingle(recordSize), outBurst(recordSize);
  for (int round = 0; round < 60; ++round) {
    // Push-heavy and pop-heavy stretches, so the queues both grow and drain.
    const uint32_t pushPercent = round % 3 == 2 ? 30 : 65;
    const int ops = static_cast<int>(rng() % 40);
    {
      QueueBurst<kBurstSize> run(burst);
      for (int op = 0; op < ops; ++op) {
        if (rng() % 100 < pushPercent) {
          for (unsigned char& byte : in) byte = static_cast<unsigned char>(rng() | 1);
          ASSERT_EQ(QueuePush(single, in.data()), run.Push(in.data()));
        } else {
          std::fill(outSingle.begin(), outSingle.end(), 0xAB);
          std::fill(outBurst.begin(), outBurst.end(), 0xAB);
          ASSERT_EQ(QueuePop(single, outSingle.data()), run.Pop(outBurst.data()));
          ASSERT_EQ(outSingle, outBurst);
        }
      }
    }
    ExpectSameQueues(single, burst);
  }
  QueueDestroy(&single);
  QueueDestroy(&burst);
}

TEST(RecordQueue, BurstsMatchSingleOps) {
  const uint32_t kRecordSizes[] = {1, 3, 4, 7, 12, 16, 17, 24, 32, 33, 40, 100, 1004};
  for (uint32_t size : kRecordSizes) CheckBurstsAgainstSingleOps<0>(size, size);
  CheckBurstsAgainstSingleOps<4>(4, 1);
  CheckBurstsAgainstSingleOps<24>(24, 2);
  CheckBurstsAgainstSingleOps<32>(32, 3);
  CheckBurstsAgainstSingleOps<40>(40, 4);
}

// A fixed-size burst moves a record in words of other widths than a run-time push or pop
// does: records put in by the one come out whole through the other, in one function.
template <size_t kSize>
void CheckFixedBurstsMixWithSingleOps() {
  SCOPED_TRACE(testing::Message() << "record size " << kSize);
  RecordQueue* q = QueueCreate(10, kSize, true);
  ASSERT_NE(q, nullptr);
  unsigned char in[kSize], out[kSize];
  for (uint32_t round = 0; round < 40; ++round) {
    const auto fill = [&](uint32_t k) {
      for (size_t i = 0; i < kSize; ++i) in[i] = static_cast<unsigned char>(k * 13 + i + 1);
    };
    {
      QueueBurst<kSize> burst(q);
      fill(round);
      ASSERT_FALSE(burst.Push(in));
    }
    std::memset(out, 0, sizeof out);
    ASSERT_FALSE(QueuePop(q, out));
    ASSERT_EQ(std::memcmp(in, out, sizeof in), 0) << round;
    fill(round + 100);
    ASSERT_FALSE(QueuePush(q, in));
    std::memset(out, 0, sizeof out);
    {
      QueueBurst<kSize> burst(q);
      ASSERT_FALSE(burst.Pop(out));
    }
    ASSERT_EQ(std::memcmp(in, out, sizeof in), 0) << round;
  }
  ExpectFreeSlotsZero(q);
  QueueDestroy(&q);
}

TEST(RecordQueue, FixedBurstsMixWithSingleOps) {
  CheckFixedBurstsMixWithSingleOps<3>();
  CheckFixedBurstsMixWithSingleOps<12>();
  CheckFixedBurstsMixWithSingleOps<24>();
  CheckFixedBurstsMixWithSingleOps<40>();
}

TEST(RecordQueue, BurstOfAnotherRecordSizeFailsAndLeavesTheQueue) {
  RecordQueue* q = QueueCreate(10, 12, true);
  ASSERT_NE(q, nullptr);
  Record12 r{1, 2, 3};
  ASSERT_FALSE(QueuePush(q, &r));
  {
    QueueBurst<sizeof(uint64_t)> wrong(q);
    uint64_t word = 7;
    EXPECT_TRUE(wrong.Push(&word));
    EXPECT_TRUE(wrong.Pop(&word));
    EXPECT_EQ(word, 7u);
  }
  EXPECT_EQ(q->count, 1);
  Record12 out{};
  ASSERT_FALSE(QueuePop(q, &out));
  EXPECT_EQ(out.c, 3u);
  QueueBurst<> none(nullptr);
  EXPECT_TRUE(none.Push(&r));
  EXPECT_TRUE(none.Pop(&out));
  QueueDestroy(&q);
}

}  // namespace
