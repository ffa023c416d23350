#include <gtest/gtest.h>

#include "platform/time.h"

TEST(VirtualClock, AdvancesOnlyThroughTheProgramsOwnWaits) {
  plat::VirtualClockEnable(16);
  uint64_t t0 = plat::TickCount64();
  plat::Sleep(100);
  EXPECT_EQ(plat::TickCount64() - t0, 100u);
  plat::VirtualClockFrame();
  EXPECT_EQ(plat::TickCount64() - t0, 116u);

  // A busy-wait on the counter, or on yields, moves forward and ends.
  int64_t freq = 0, a = 0, b = 0;
  ASSERT_TRUE(plat::QueryPerformanceFrequency(&freq));
  EXPECT_EQ(freq, 1000000);
  plat::QueryPerformanceCounter(&a);
  do plat::QueryPerformanceCounter(&b);
  while (b == a);
  EXPECT_GT(b, a);
  uint64_t t1 = plat::TickCount64();
  while (plat::TickCount64() < t1 + 5) plat::Sleep(0);
  EXPECT_GE(plat::TickCount64(), t1 + 5);
  plat::VirtualClockDisable();
}

TEST(VirtualClock, RealClockIsMonotonicAndWrapsAsU32) {
  uint64_t a = plat::TickCount64();
  plat::Sleep(2);
  EXPECT_GE(plat::TickCount64(), a + 2);
  // The real clock moves between reads, so the 32-bit tick must fall between
  // two 64-bit reads taken around it (truncated, as callers see it wrap).
  uint64_t before = plat::TickCount64();
  uint32_t tick = plat::TickCount();
  uint64_t after = plat::TickCount64();
  EXPECT_LE(static_cast<uint32_t>(tick - static_cast<uint32_t>(before)), static_cast<uint32_t>(after - before));
}

// A sleep until a tick wakes the moment the tick count turns to it; a tick already reached, or
// one behind, does not move the clock at all.
TEST(VirtualClock, SleepUntilTickWakesAsTheTickTurns) {
  struct Case {
    int32_t ahead;           // of the tick count, in milliseconds
    int64_t expectedMicros;  // the clock's move, as a counter read sees it (each read adds 1)
  };
  plat::VirtualClockEnable(16);
  plat::Sleep(1);
  const Case kCases[] = {{7, -1}, {1, -1}, {0, 1}, {-5, 1}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.ahead);
    int64_t before = 0, after = 0;
    plat::QueryPerformanceCounter(&before);
    const uint32_t tick = plat::TickCount() + static_cast<uint32_t>(c.ahead);
    plat::SleepUntilTick(tick);
    plat::QueryPerformanceCounter(&after);
    if (c.expectedMicros < 0) {
      EXPECT_EQ(plat::TickCount(), tick);
      EXPECT_EQ(after, static_cast<int64_t>(tick) * 1000 + 1);
    } else {
      EXPECT_EQ(after - before, c.expectedMicros);
    }
  }
  plat::VirtualClockDisable();
}
