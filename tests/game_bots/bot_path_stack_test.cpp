// The bot's path stack takes the start side of a path, the next cell on top.
#include "game/bots/bot_path_stack.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "game/bots/nav_grid.h"
#include "tests/game_bots/nav_shapes.h"

namespace {

// Checks how a path is loaded onto a bot's fixed-size stack: the entries nearest the start are
// kept, what does not fit is dropped, and the first entry is popped first. Push, load, peek and
// pop return true for failure, so loops run while the result is false. The tests fill a stack,
// then empty it with PopAll and compare the order from top to bottom.
std::vector<uint32_t> PopAll(BotPathStack& stack) {
  std::vector<uint32_t> out;
  uint32_t cell = 0;
  while (!stack.Pop(&cell)) out.push_back(cell);
  return out;
}

std::vector<uint32_t> Iota(uint32_t count, uint32_t first = 0) {
  std::vector<uint32_t> v(count);
  std::iota(v.begin(), v.end(), first);
  return v;
}

TEST(BotPathStack, HoldsThePathsFirstEntriesWithTheFirstOnTop) {
  struct Case {
    uint32_t pathEntries, alreadyHeld;
    bool failed;
    uint32_t pushed;  // entries of the path the stack then holds
  };
  // With 30 entries held, a path of 10 gets two in, 500 and 501, and that still counts as success.
  // Failure needs a path that gets nothing in, as with 32 held; an empty path succeeds.
  const Case kCases[] = {
      {1, 0, false, 1},   {31, 0, false, 31}, {32, 0, false, 32}, {33, 0, false, 32},
      {99, 0, false, 32}, {10, 30, false, 2}, {10, 32, true, 0},  {0, 0, false, 0},
  };
  for (const Case& c : kCases) {
    BotPathStack stack;
    for (uint32_t k = 0; k < c.alreadyHeld; ++k) ValueStackPush(stack.Stack(), 1000 + k);
    const std::vector<uint32_t> path = Iota(c.pathEntries, 500);
    EXPECT_EQ(PushPathStartOnTop(stack.Stack(), path), c.failed) << c.pathEntries << " on " << c.alreadyHeld;
    std::vector<uint32_t> want = Iota(c.pushed, 500);
    const std::vector<uint32_t> held = Iota(c.alreadyHeld, 1000);
    // The held entries went in as 1000 upwards, so they come out last first, below the path's.
    want.insert(want.end(), held.rbegin(), held.rend());
    EXPECT_EQ(PopAll(stack), want) << c.pathEntries << " on " << c.alreadyHeld;
  }
}

TEST(BotPathStack, LoadsTheStartSideOfTheGridsWaypointPath) {
  const NavShape shape = NavShapeFromArt({std::string(kNavGridSide, '+')});
  NavGrid grid;
  ASSERT_TRUE(LoadShape(grid, shape));
  ASSERT_TRUE(grid.FindWaypointPath({0, 0}, {60, 0}, 1));
  BotPathStack stack;
  ValueStackPush(stack.Stack(), 7);  // what a previous path left
  EXPECT_FALSE(stack.Load(grid));
  EXPECT_EQ(stack.Count(), BotPathStack::kEntries);
  uint32_t top = 99;
  ASSERT_FALSE(stack.Peek(&top));
  EXPECT_EQ(top, 0u);
  // Count() would be full even with the old 7 at the bottom; popping everything shows that Load
  // emptied the stack first.
  EXPECT_EQ(PopAll(stack), Iota(BotPathStack::kEntries));
}

TEST(BotPathStack, AMissingStackTakesNothing) {
  const std::vector<uint32_t> path = Iota(3);
  EXPECT_TRUE(PushPathStartOnTop(nullptr, path));
}

}  // namespace
