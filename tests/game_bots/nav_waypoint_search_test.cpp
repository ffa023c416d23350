// The waypoint search: snapping both ends to waypoints, the search over the waypoint graph and
// the path it leaves.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/bots/nav_grid.h"
#include "tests/game_bots/nav_shapes.h"

namespace {

// Keeps the order of the grid's path, which the cases below expect to run from the snapped start
// to the goal.
std::vector<NavCell> PathCells(const NavGrid& grid) {
  std::vector<NavCell> cells;
  for (uint32_t index : grid.WaypointPath()) cells.push_back(grid.CellOf(index));
  return cells;
}

// Over the wall of column 3 the goal's nearest waypoint on the spiral is (2, 2); the first one
// it sees is (4, 4), the start.
const std::vector<std::string> kWallArt = {
    "+...+", ".....", "..+#.", "...#.", "+..#.",
};

TEST(FindWaypointPath, SnapsBothEndsAndEndsAtTheGoalCell) {
  struct Case {
    const char* what;
    std::vector<std::string> art;
    NavCell start, goal;
    uint8_t strict;
    bool found;
    NavCell snappedStart, snappedGoal;
    std::vector<NavCell> path;
  };
  // Waypoints 3 cells apart are just within the link range that LoadShape sets, so "+..+..+" is
  // one chain; the 4 cells of "+...+" are too far. The goal cell is appended after the waypoint it
  // snapped to, which is why a goal on a waypoint appears twice.
  const Case kCases[] = {
      {"a goal that is a waypoint comes twice",
       {"+..+..+"},
       {0, 0},
       {6, 0},
       1,
       true,
       {0, 0},
       {6, 0},
       {{0, 0}, {3, 0}, {6, 0}, {6, 0}}},
      {"start and goal on one waypoint", {"+..+..+"}, {3, 0}, {3, 0}, 1, true, {3, 0}, {3, 0}, {{3, 0}, {3, 0}}},
      {"floor ends snap along the spiral",
       {".+..+."},
       {0, 0},
       {5, 0},
       1,
       true,
       {1, 0},
       {4, 0},
       {{1, 0}, {4, 0}, {5, 0}}},
      {"strict: the goal snaps to a waypoint it sees",
       kWallArt,
       {4, 4},
       {4, 0},
       1,
       true,
       {4, 4},
       {4, 4},
       {{4, 4}, {4, 0}}},
      {"not strict: the goal snaps behind a wall",
       kWallArt,
       {4, 4},
       {4, 0},
       0,
       true,
       {4, 4},
       {2, 2},
       {{4, 4}, {2, 2}, {4, 0}}},
      {"not strict: a wall goal snaps and is not appended",
       {"+..+#"},
       {0, 0},
       {4, 0},
       0,
       true,
       {0, 0},
       {3, 0},
       {{0, 0}, {3, 0}}},
      {"no link leads there", {"+...+"}, {0, 0}, {4, 0}, 1, false, {0, 0}, {4, 0}, {}},
  };
  for (const Case& c : kCases) {
    const NavShape shape = NavShapeFromArt(c.art);
    NavGrid grid;
    ASSERT_TRUE(LoadShape(grid, shape)) << c.what;
    // The test reads the shape by reference. The shape is declared before the grid and so is
    // destroyed after it.
    grid.SetSightTest(WallSight(shape));
    EXPECT_EQ(grid.FindWaypointPath(c.start, c.goal, c.strict), c.found) << c.what;
    // The snapped ends are checked for the failed search too: without a link both ends still snap,
    // and only the path stays empty.
    EXPECT_EQ(grid.StartCell(), c.snappedStart) << c.what;
    EXPECT_EQ(grid.GoalCell(), c.snappedGoal) << c.what;
    EXPECT_EQ(PathCells(grid), c.path) << c.what;
  }
}

TEST(FindWaypointPath, RefusesEndsItCannotUse) {
  struct Case {
    const char* what;
    std::vector<std::string> art;
    NavCell start, goal;
    uint8_t strict;
  };
  // A wall start is refused even when not strict, while a wall goal is refused only when strict;
  // the test above finds a path to one with strict 0. In the last two art grids the full wall row
  // cuts one end off from the only waypoint.
  const Case kCases[] = {
      {"a start outside the grid", {"+..+"}, {-1, 0}, {3, 0}, 0},
      {"a goal outside the grid", {"+..+"}, {0, 0}, {0, 1}, 0},
      {"a wall start", {"#..+"}, {0, 0}, {3, 0}, 0},
      {"a wall goal when strict", {"+..#"}, {0, 0}, {3, 0}, 1},
      {"a start that sees no waypoint", {"+...", "####", "...."}, {0, 0}, {3, 0}, 1},
      {"a strict goal that sees no waypoint", {"+...", "####", "...."}, {0, 2}, {3, 0}, 1},
  };
  for (const Case& c : kCases) {
    const NavShape shape = NavShapeFromArt(c.art);
    NavGrid grid;
    LoadShape(grid, shape);
    grid.SetSightTest(WallSight(shape));
    EXPECT_FALSE(grid.FindWaypointPath(c.start, c.goal, c.strict)) << c.what;
    EXPECT_TRUE(grid.WaypointPath().empty()) << c.what;
  }
}

// The spiral examines 257 cells, about a 16-cell square around the end.
TEST(FindWaypointPath, TheSpiralGivesUpAfter257Cells) {
  struct Case {
    int32_t dc, dr;
    bool found;
  };
  // Rings out to 7 cells hold 15 x 15 = 225 cells and out to 8 cells 17 x 17 = 289, so 257 ends
  // within the eighth ring. The offsets are at most 5 or exactly 9, and no case depends on where
  // in that ring the spiral stops.
  const Case kCases[] = {{0, 1, true},  {5, 5, true},   {-5, -5, true}, {5, -5, true}, {-5, 5, true},
                         {9, 0, false}, {0, -9, false}, {-9, 9, false}, {0, 9, false}};
  for (const Case& c : kCases) {
    // On a 40 x 40 floor, 9 cells from (20, 20) is still well inside the grid, so a failure comes
    // from the spiral and not from the edge.
    NavShape shape = NavShapeFromArt(std::vector<std::string>(40, std::string(40, '.')));
    const NavCell start{20, 20}, waypoint{20 + c.dc, 20 + c.dr};
    // The only waypoint is the goal itself. The start has to snap to it as well, so no link is
    // needed even at 5 cells, beyond the link range.
    shape.At(waypoint) = 33;
    NavGrid grid;
    ASSERT_TRUE(LoadShape(grid, shape));
    EXPECT_EQ(grid.FindWaypointPath(start, waypoint, 1), c.found) << c.dc << "," << c.dr;
  }
}

TEST(GetWaypointPath, CopiesThePathLastEntryFirst) {
  const NavShape shape = NavShapeFromArt({"+..+..+"});
  NavGrid grid;
  LoadShape(grid, shape);
  ASSERT_TRUE(grid.FindWaypointPath({0, 0}, {6, 0}, 1));
  std::array<uint32_t, kNavPathEntries> out{};
  ASSERT_EQ(grid.GetWaypointPath(out), 4);
  // The path is 0, 3, 6 and the goal cell 6 again, here reversed. In row 0 an index equals its
  // column.
  EXPECT_EQ((std::vector<uint32_t>(out.begin(), out.begin() + 4)), (std::vector<uint32_t>{6, 6, 3, 0}));
}

}  // namespace
