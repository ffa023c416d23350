#include "engine/watch_timer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/time.h"

namespace {

struct Calls {
  std::atomic<int> count{0};
};

void Count(void* calls) { ++static_cast<Calls*>(calls)->count; }

class WatchTimerTest : public ::testing::Test {
protected:
  void SetUp() override { plat::VirtualClockEnable(16); }
  void TearDown() override { plat::VirtualClockDisable(); }
};

// The thread checks every quarter interval; a check calls back only once more than the whole
// interval has passed since the last kick, and counts again from there.
TEST_F(WatchTimerTest, CallsBackAtTheFirstCheckPastTheInterval) {
  struct Case {
    const char* name;
    uint32_t intervalMs;
    std::vector<uint32_t> checksAfterKick;  // the times of the checks, from the kick
    std::vector<bool> calls;
  };
  const Case cases[] = {
      {"quarter-interval checks", 1500, {375, 750, 1125, 1500, 1875}, {false, false, false, false, true}},
      {"exactly the interval is not past it", 1500, {1500, 1501}, {false, true}},
      {"counts again from the call", 1500, {1600, 3000, 3101}, {true, false, true}},
      {"a check just before the kick is no wrap", 1500, {0xFFFFFFFFu, 0xFFFFFF00u}, {false, false}},
  };
  for (const Case& c : cases) {
    Calls calls;
    WATCHTIMER timer;
    timer.SetCallbackArg(Count, &calls);
    timer.SetInterval(c.intervalMs);
    timer.Kick();
    const uint32_t kick = plat::TickCount();
    int expected = 0;
    for (size_t i = 0; i < c.checksAfterKick.size(); ++i) {
      EXPECT_EQ(timer.Check(kick + c.checksAfterKick[i]), c.calls[i]) << c.name << " check " << i;
      expected += c.calls[i] ? 1 : 0;
    }
    EXPECT_EQ(calls.count, expected) << c.name;
  }
}

TEST_F(WatchTimerTest, AKickCountsFromTheCurrentTime) {
  Calls calls;
  WATCHTIMER timer;
  timer.SetCallbackArg(Count, &calls);
  timer.SetInterval(1500);
  timer.Kick();
  plat::Sleep(1000);
  // A kick a second later: the interval runs from there, not from an older sample of the clock.
  timer.Kick();
  const uint32_t kick = plat::TickCount();
  EXPECT_FALSE(timer.Check(kick + 1400));
  EXPECT_TRUE(timer.Check(kick + 1501));
}

TEST_F(WatchTimerTest, OnlyThePlatformsPrioritiesAreTaken) {
  WATCHTIMER timer;
  const struct {
    int priority;
    int kept;
  } cases[] = {{2, 2}, {3, 2}, {-15, -15}, {-3, -15}, {15, 15}, {14, 15}, {-1, -1}, {0, 0}};
  for (const auto& c : cases) {
    timer.SetPriority(c.priority);
    EXPECT_EQ(timer.Priority(), c.kept) << c.priority;
  }
}

// A callback that is under way when Stop is called finishes before Stop returns, and none
// follows; the thread starts again afterwards.
TEST_F(WatchTimerTest, StopWaitsForACallbackUnderWayAndStartRunsAgain) {
  struct Slow {
    std::atomic<int> entered{0}, finished{0};
  } slow;
  WATCHTIMER timer;
  timer.SetCallbackArg(
      [](void* p) {
        auto* s = static_cast<Slow*>(p);
        ++s->entered;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ++s->finished;
      },
      &slow);
  timer.SetInterval(8);
  timer.Start();
  EXPECT_TRUE(timer.Running());
  plat::Sleep(100);  // the virtual clock jumps past the interval
  for (int i = 0; i < 500 && slow.entered == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  ASSERT_GT(slow.entered, 0);
  timer.Stop();
  EXPECT_FALSE(timer.Running());
  EXPECT_EQ(slow.finished.load(), slow.entered.load());
  const int after = slow.entered;
  plat::Sleep(100);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(slow.entered, after);
  timer.Start();
  EXPECT_TRUE(timer.Running());
  timer.Stop();
}

}  // namespace
