/*
 * Checks the frame rate, game time and speed setting against a virtual clock that plat::Sleep
 * moves forward, so frame lengths are known without real waiting. These values are globals shared
 * between tests, so the fixture resets them.
 */
#include "base/frame_clock.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/time.h"

namespace {

class FrameClockTest : public testing::Test {
protected:
  void SetUp() override {
    // The virtual clock has to be on before Init, so that the start point and the later ticks come
    // from the same clock.
    plat::VirtualClockEnable(16);
    FrameRate = kStartFrameRate;
    GameSpeedPercent = kDefaultGameSpeedPercent;
    ClockNow = ClockPrevious = 0;
    ASSERT_TRUE(clock.Init());
  }
  void TearDown() override {
    plat::VirtualClockDisable();
    GameSpeedPercent = kDefaultGameSpeedPercent;
  }
  FrameClock clock;
};

TEST_F(FrameClockTest, FrameRateFromFrameLength) {
  struct Case {
    uint32_t frameMs;
    double rate;
  };
  // Frames of 50 ms or longer all count as 20 frames per second.
  const Case kCases[] = {{100, 20}, {50, 20}, {1000, 20}, {25, 40}, {10, 100}, {16, 62.5}};
  for (const Case& c : kCases) {
    // Ends the interval left over from the previous case, so the next tick measures only the
    // sleep: 16 ms gives 1000 / 16 = 62.5.
    clock.Tick();
    plat::Sleep(c.frameMs);
    clock.Tick();
    EXPECT_NEAR(FrameRate, c.rate, c.rate * 1e-3) << c.frameMs << " ms";
    EXPECT_GE(FrameRate, kMinFrameRate);
  }
}

TEST_F(FrameClockTest, FirstTickMeasuresFromInit) {
  EXPECT_EQ(FrameRate, kStartFrameRate);
  plat::Sleep(20);
  clock.Tick();
  EXPECT_NEAR(FrameRate, 50, 0.1);
  EXPECT_NEAR(ClockNow, 0.020, 1e-4);
  EXPECT_EQ(ClockPrevious, ClockNow);
}

TEST_F(FrameClockTest, DoubleSpeedDoublesMotionButNotTimers) {
  FrameRate = 50;
  double start = GameTickNow();
  // At 50 frames per second this is 3 * 100 / 50 = 6, and 12 at double speed.
  double normal = MotionStep(3);
  GameSpeedPercent = 200;
  EXPECT_DOUBLE_EQ(MotionStep(3), 2 * normal);
  EXPECT_DOUBLE_EQ(normal, 3.0 * 100 / 50);
  plat::Sleep(1500);
  UpdateGameTime(start);
  EXPECT_NEAR(GameTime, 1.5, 0.002);  // game time keeps its seconds at any speed
}

TEST_F(FrameClockTest, GameTimeDoesNotWrapWithTheTickCount) {
  double start = GameTickNow();
  uint32_t tickBefore = plat::TickCount();
  // Two sleeps, because the sum does not fit in 32 bits. Together they advance 2^32 + 999 ms, so
  // the tick count ends just 999 above where it began.
  plat::Sleep(UINT32_MAX);
  plat::Sleep(1000);
  EXPECT_LT(plat::TickCount(), tickBefore + 2000u);  // the 32-bit count has wrapped
  UpdateGameTime(start);
  EXPECT_NEAR(GameTime, (double(UINT32_MAX) + 1000) / 1000, 0.01);
}

// Runs without the fixture, so Init is never called on this clock.
TEST(FrameClock, UnsetClockLeavesTheRateAlone) {
  FrameClock unset;
  FrameRate = 42;
  unset.Tick();
  EXPECT_EQ(FrameRate, 42);
  FrameRate = kStartFrameRate;
}

TEST(GameSpeed, StepsWithinBounds) {
  GameSpeedPercent = kDefaultGameSpeedPercent;
  int raises = 0;
  while (RaiseGameSpeed()) ++raises;
  EXPECT_EQ(GameSpeedPercent, 1500u);
  // 56 raises of 25 lead from 100 to 1500, and 59 lowers from there to 25; each loop ends when the
  // call refuses a step.
  EXPECT_EQ(raises, (1500 - 100) / 25);
  int lowers = 0;
  while (LowerGameSpeed()) ++lowers;
  EXPECT_EQ(GameSpeedPercent, 25u);
  EXPECT_EQ(lowers, (1500 - 25) / 25);
  GameSpeedPercent = kDefaultGameSpeedPercent;
}

}  // namespace
