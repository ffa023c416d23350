// The bounds of the searches: chains no longer than the path arrays, searches that end on
// grids whose paths would not fit, and slack counters that outgrow a byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/bots/nav_grid.h"
#include "tests/game_bots/nav_shapes.h"

namespace {

// A single row of the buffer's full width.
NavShape Row(char cell) { return NavShapeFromArt({std::string(kNavGridSide, cell)}); }

TEST(NavSearchBounds, ACellChainHoldsAtMost99EntriesWithTheGoal) {
  struct Case {
    int32_t goalColumn;
    bool found;
  };
  const NavShape shape = Row('.');
  NavGrid grid;
  LoadShape(grid, shape);
  for (const Case& c : {Case{97, true}, {98, true}, {99, false}, {149, false}}) {
    EXPECT_EQ(grid.FindCellPath({0, 0}, {c.goalColumn, 0}), c.found) << c.goalColumn;
    EXPECT_EQ(grid.CellPath().size(), c.found ? static_cast<size_t>(c.goalColumn) + 1 : 0u) << c.goalColumn;
  }
}

TEST(NavSearchBounds, AWaypointChainHoldsAtMost98EntriesAndTheGoalOnceMore) {
  struct Case {
    int32_t goalColumn;
    bool found;
  };
  const NavShape shape = Row('+');
  NavGrid grid;
  ASSERT_TRUE(LoadShape(grid, shape));
  for (const Case& c : {Case{96, true}, {97, true}, {98, false}, {149, false}}) {
    EXPECT_EQ(grid.FindWaypointPath({0, 0}, {c.goalColumn, 0}, 1), c.found) << c.goalColumn;
    EXPECT_EQ(grid.WaypointPath().size(), c.found ? static_cast<size_t>(c.goalColumn) + 2 : 0u) << c.goalColumn;
  }
}

// One-cell corridors between walls in every other column, open at the top and the bottom by
// turns: the only way is hundreds of cells long. A chain cut off at the array's end instead
// of dropped would keep the start widening its slack forever.
TEST(NavSearchBounds, ASearchEndsWhenTheOnlyPathIsTooLong) {
  constexpr int32_t kSide = 28;
  NavShape shape = NavShapeFromArt(std::vector<std::string>(kSide, std::string(kSide, '.')));
  bool openAtTop = true;
  for (int32_t c = 1; c < kSide - 1; c += 2, openAtTop = !openAtTop)
    for (int32_t r = 0; r < kSide; ++r)
      if (r != (openAtTop ? kSide - 1 : 0)) shape.At({c, r}) = kNavWall;
  NavGrid grid;
  LoadShape(grid, shape);
  constexpr uint64_t kFewEntries = 100000;  // the search enters about 5000 nodes
  EXPECT_FALSE(grid.FindCellPath({0, 0}, {kSide - 2, 0}));
  EXPECT_LT(grid.SearchEntries(), kFewEntries);
  EXPECT_TRUE(grid.CellPath().empty());
  // The same maze one corridor wide is walked.
  EXPECT_TRUE(grid.FindCellPath({0, 0}, {2, 0}));
  EXPECT_EQ(grid.CellPath().size(), 2u * kSide + 1);
}

// The start waypoint's own distance counts as 0, so its budget must grow past the goal's
// distance before its first link is entered: across a large map that is far more than a
// byte holds.
TEST(NavSearchBounds, AWaypointBudgetGrowsPastAByte) {
  NavShape shape = NavShapeFromArt(std::vector<std::string>(kNavGridSide, std::string(kNavGridSide, '.')));
  for (int32_t k = 0; k < kNavGridSide; k += 3) shape.At({k, k}) = 33;
  NavGrid grid;
  ASSERT_TRUE(LoadShape(grid, shape));
  ASSERT_TRUE(grid.FindWaypointPath({0, 0}, {147, 147}, 1));
  EXPECT_EQ(grid.WaypointPath().size(), 51u);
  EXPECT_GT(grid.FindWaypoint({0, 0})->budget, 255u);
}

}  // namespace
