/*
 * Checks the limiter's interval and its wait on the virtual clock, where the time waited can be
 * compared exactly.
 */
#include "app/frame_limiter.h"

#include <gtest/gtest.h>

#include "app/shell_state.h"
#include "platform/time.h"

namespace {

TEST(FrameLimiter, IntervalAndWaitTable) {
  struct Case {
    uint32_t rate;
    uint32_t intervalMs;
  };
  // Intervals are 1000 / rate rounded down, so 150 gives 6 and 7 gives 142. A rate of 0 counts as
  // 1, and 2000 gives no wait.
  const Case kCases[] = {{150, 6}, {200, 5}, {100, 10}, {60, 16}, {7, 142}, {1, 1000}, {0, 1000}, {2000, 0}};
  plat::VirtualClockEnable(16);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.rate);
    EXPECT_EQ(FrameLimiterIntervalMs(c.rate), c.intervalMs);
    // Stamping the present moment makes the whole interval still due.
    LastFrameStamp = plat::TickCount();
    uint32_t start = LastFrameStamp;
    WaitFrameInterval(c.rate);
    uint32_t waited = plat::TickCount() - start;
    EXPECT_EQ(waited, c.intervalMs);
    EXPECT_EQ(LastFrameStamp, plat::TickCount());
  }
  plat::VirtualClockDisable();
}

// A pass that already took longer than the interval does not wait at all.
TEST(FrameLimiter, LateFrameDoesNotWait) {
  plat::VirtualClockEnable(16);
  LastFrameStamp = plat::TickCount();
  // 30 ms have passed against an interval of 10 at rate 100.
  plat::Sleep(30);
  uint32_t before = plat::TickCount();
  WaitFrameInterval(100);
  EXPECT_EQ(plat::TickCount(), before);
  plat::VirtualClockDisable();
}

}  // namespace
