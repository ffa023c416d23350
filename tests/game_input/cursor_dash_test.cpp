#include <gtest/gtest.h>

#include "game/input/command_bits.h"
#include "game/input/cursor.h"
#include "game/input/dash_timer.h"

namespace {

TEST(GameCursor, SpeedsScaleMotion) {
  struct Case {
    uint32_t speed;
    int dx;
    int moved;
  };
  const Case kCases[] = {{0, 9, 3}, {1, 9, 4}, {2, 9, 9}, {3, 9, 18}, {4, 9, 27}, {7, 9, 27}};
  for (const auto& c : kCases) {
    GameCursor cursor;
    cursor.SetSpeed(c.speed);
    cursor.Set(100, 100);
    cursor.MoveBy(c.dx, 0);
    EXPECT_EQ(cursor.X(), 100 + c.moved) << c.speed;
  }
}

TEST(GameCursor, SlowSpeedKeepsRemaindersOfEitherSign) {
  GameCursor cursor;
  cursor.SetSpeed(0);
  cursor.Set(100, 100);
  for (int i = 0; i < 3; ++i) cursor.MoveBy(1, 0);
  EXPECT_EQ(cursor.X(), 101);  // three motions of 1 count make one pixel in all
  cursor.MoveBy(-1, 0);
  cursor.MoveBy(-1, 0);
  EXPECT_EQ(cursor.X(), 101);  // the remainder is kept negative
  cursor.MoveBy(-1, 0);
  EXPECT_EQ(cursor.X(), 100);
}

TEST(GameCursor, ClampsToTheIdealScreenEndsIncluded) {
  GameCursor cursor;
  cursor.Set(1000, 700);
  cursor.MoveBy(500, 500);
  EXPECT_EQ(cursor.X(), 1024);
  EXPECT_EQ(cursor.Y(), 768);
  cursor.MoveBy(-5000, -5000);
  EXPECT_EQ(cursor.X(), 0);
  EXPECT_EQ(cursor.Y(), 0);
  cursor.Centre();
  EXPECT_EQ(cursor.X(), 512);
  EXPECT_EQ(cursor.Y(), 384);
}

// Frames of one key: held or not, at a game time; the expected dash bit.
struct Frame {
  bool held;
  double time;
  bool dash;
};

void RunFrames(uint32_t move, uint32_t dash, std::initializer_list<Frame> frames) {
  DashTimer timer;
  uint32_t previous = 0;
  for (const Frame& f : frames) {
    uint32_t word = timer.Apply(f.held ? move : 0, previous, f.time);
    EXPECT_EQ((word & dash) != 0, f.dash) << "at " << f.time;
    previous = word & CommandBits::kForwardedMask;
  }
}

TEST(DashTimer, QuickSecondPressDashes) {
  // Held, released at 1.0, pressed again 0.1 s later: dash until 0.15 s after the release.
  RunFrames(CommandBits::kMoveUp, CommandBits::kDashUp,
            {{true, 0.5, false}, {false, 1.0, false}, {true, 1.1, true}, {true, 1.15, true}, {true, 1.2, false}});
  // Pressed again 0.2 s later: no dash.
  RunFrames(CommandBits::kMoveUp, CommandBits::kDashUp, {{true, 0.5, false}, {false, 1.0, false}, {true, 1.2, false}});
  // The first press of a match never dashes.
  RunFrames(CommandBits::kMoveRight, CommandBits::kDashRight, {{true, 0.0, false}, {true, 0.05, false}});
  // Each direction keeps its own release.
  RunFrames(CommandBits::kMoveLeft, CommandBits::kDashLeft,
            {{true, 3, false}, {false, 3.05, false}, {true, 3.1, true}});
}

TEST(DashTimer, DirectionsDoNotShareReleases) {
  DashTimer timer;
  uint32_t w = timer.Apply(CommandBits::kMoveUp, 0, 1.0);
  w = timer.Apply(0, w, 1.05);
  w = timer.Apply(CommandBits::kMoveDown, w, 1.1);
  EXPECT_EQ(w & (CommandBits::kDashUp | CommandBits::kDashDown), 0u);
}

}  // namespace
