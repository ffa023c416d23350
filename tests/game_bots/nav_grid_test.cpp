// Loading the grid and the graphs built over it, and the neighbour pick.
#include "game/bots/nav_grid.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/game_bots/nav_shapes.h"

namespace {

// Checks what loading builds from a map's cells and how the graphs answer afterwards. Load copies
// the cells, then gives a graph of walkable cells and a graph of waypoints linked along straight
// lines; the searches and PickNeighbour read those. Both graphs list their edges in the direction
// order of NavDirectionStep, which also settles ties. In the drawn maps the last string is row 0,
// so rows count upwards.
TEST(NavGridLoad, RefusesSizesOutsideTheBufferAndLeavesTheGridEmpty) {
  const NavShape good = NavShapeFromArt({"+.+", "...", "+.+"});
  const std::vector<uint8_t> cells(static_cast<size_t>(kNavGridSide) * kNavGridSide, 0);
  struct Case {
    const char* what;
    int8_t range;
    int32_t width, height;
    size_t bytes;
  };
  // Rows lie kNavGridSide bytes apart whatever the map's width, and the last one needs only its
  // own cells. A 10 by 10 map thus needs 9 * kNavGridSide + 10 bytes, and the final case has one
  // less.
  const Case kCases[] = {
      {"no columns", 3, 0, 10, cells.size()},
      {"no rows", 3, 10, 0, cells.size()},
      {"negative width", 3, -4, 10, cells.size()},
      {"151 columns", 3, 151, 10, cells.size()},
      {"151 rows", 3, 10, 151, cells.size()},
      {"no link range", 0, 10, 10, cells.size()},
      {"negative link range", -3, 10, 10, cells.size()},
      {"a row short", 3, 10, 10, 8 * kNavGridSide + 10},
      {"a byte short", 3, 10, 10, 9 * kNavGridSide + 9},
  };
  NavGrid grid;
  for (const Case& c : kCases) {
    // A good map goes in before each refusal, so the zero counts below prove that the old graphs
    // were dropped and not just that none were built.
    ASSERT_TRUE(LoadShape(grid, good));
    EXPECT_FALSE(grid.Load(c.range, c.width, c.height, std::span(cells).first(c.bytes))) << c.what;
    EXPECT_EQ(grid.Width(), 0) << c.what;
    EXPECT_EQ(grid.Height(), 0) << c.what;
    EXPECT_EQ(grid.NodeCount(), 0u) << c.what;
    EXPECT_EQ(grid.WaypointCount(), 0u) << c.what;
    EXPECT_FALSE(grid.FindCellPath({0, 0}, {1, 1})) << c.what;
  }
  // The whole buffer is a size the grid takes.
  EXPECT_FALSE(grid.Load(3, kNavGridSide, kNavGridSide, cells));  // no waypoint cells
  // Load returns false here as for a refused size; the node count is what tells the two apart.
  EXPECT_EQ(grid.NodeCount(), static_cast<uint32_t>(kNavGridSide * kNavGridSide));
}

TEST(NavGridLoad, AMapWithoutWaypointsKeepsItsCellGraph) {
  NavGrid grid;
  // False means that there are no waypoints to travel by, not that the grid is unusable: the cell
  // search below still works.
  EXPECT_FALSE(LoadShape(grid, NavShapeFromArt({"S..", "..G"})));
  EXPECT_EQ(grid.NodeCount(), 6u);
  EXPECT_EQ(grid.WaypointCount(), 0u);
  EXPECT_TRUE(grid.FindCellPath({0, 1}, {2, 0}));
  EXPECT_FALSE(grid.FindWaypointPath({0, 1}, {2, 0}, 1));
}

TEST(NavGridLoad, CopiesOnlyTheMapsCellsOfEachRow) {
  NavShape shape = NavShapeFromArt({"+.#", "#.+"});
  shape.At({3, 0}) = kNavWall;  // beyond the map's width: not the map's
  NavGrid grid;
  ASSERT_TRUE(LoadShape(grid, shape));
  struct Case {
    NavCell cell;
    uint8_t code;
  };
  // The wall drawn at column 3 reads back as 0, since the map is three columns wide and the rest
  // of the buffer's row is not copied.
  for (const Case& c : {Case{{0, 1}, 33}, {{2, 1}, kNavWall}, {{0, 0}, kNavWall}, {{2, 0}, 33}, {{3, 0}, 0}})
    EXPECT_EQ(grid.Cell(c.cell), c.code) << c.cell.column << "," << c.cell.row;
  EXPECT_EQ(grid.Node(grid.IndexOf({1, 0}))->code, 0u);
  EXPECT_EQ(grid.Node(grid.IndexOf({2, 0}))->code, 33u);
}

// Collects a cell's neighbours in stored order and checks on the way that each one's index and
// coordinates name the same cell. The cell must lie on the grid, as its node is used unchecked.
std::vector<NavCell> Neighbours(const NavGrid& grid, NavCell cell) {
  const NavCellNode* node = grid.Node(grid.IndexOf(cell));
  std::vector<NavCell> out;
  for (uint8_t k = 0; k < node->neighbourCount; ++k) {
    EXPECT_EQ(node->neighbours[k].index, grid.IndexOf(node->neighbours[k].cell));
    out.push_back(node->neighbours[k].cell);
  }
  return out;
}

TEST(NavCellGraph, NeighboursComeInDirectionOrderAndNeverCutACorner) {
  struct Case {
    const char* what;
    std::vector<std::string> art;
    NavCell cell;
    std::vector<NavCell> neighbours;
  };
  // A diagonal step needs both cells beside it open. The single wall at (2,1) therefore costs the
  // centre three neighbours: itself and the diagonals (2,2) and (2,0).
  const Case kCases[] = {
      {"open on every side",
       {"...", "...", "..."},
       {1, 1},
       {{1, 2}, {2, 2}, {2, 1}, {2, 0}, {1, 0}, {0, 0}, {0, 1}, {0, 2}}},
      {"a wall beside a diagonal", {"...", "..#", "..."}, {1, 1}, {{1, 2}, {1, 0}, {0, 0}, {0, 1}, {0, 2}}},
      {"walls touching at a corner", {".#", "#."}, {1, 0}, {}},
      {"a corner of the grid", {"..", ".."}, {0, 0}, {{0, 1}, {1, 1}, {1, 0}}},
      {"a wall has none", {"..", ".#"}, {1, 0}, {}},
  };
  for (const Case& c : kCases) {
    NavGrid grid;
    LoadShape(grid, NavShapeFromArt(c.art));
    EXPECT_EQ(Neighbours(grid, c.cell), c.neighbours) << c.what;
  }
}

// The cell must hold a waypoint: FindWaypoint gives null for others, and the result is used
// unchecked.
std::vector<NavCell> Links(const NavGrid& grid, NavCell cell) {
  std::vector<NavCell> out;
  const NavWaypoint* w = grid.FindWaypoint(cell);
  for (uint8_t k = 0; k < w->linkCount; ++k) out.push_back(w->links[k]->cell);
  return out;
}

TEST(NavWaypointGraph, LinksTheFirstWaypointWithinThreeCellsOfEachDirection) {
  struct Case {
    const char* what;
    std::vector<std::string> art;
    NavCell cell;
    std::vector<NavCell> links;
  };
  // A link looks along its line alone, so it passes diagonally between two walls touching at a
  // corner, where the cell graph has no step. A wall on the line ends the look in that direction,
  // and a nearer waypoint hides the ones behind it.
  const Case kCases[] = {
      {"three cells away", {"+..+"}, {0, 0}, {{3, 0}}},
      {"four cells away", {"+...+"}, {0, 0}, {}},
      {"the nearer of two", {"+.++"}, {0, 0}, {{2, 0}}},
      {"a wall on the line", {"+#+"}, {0, 0}, {}},
      {"walls touching at a corner", {"+#", "#+"}, {1, 0}, {{0, 1}}},
      {"every direction in order",
       {"+.+.+", ".....", "+.+.+", ".....", "+.+.+"},
       {2, 2},
       {{2, 4}, {4, 4}, {4, 2}, {4, 0}, {2, 0}, {0, 0}, {0, 2}, {0, 4}}},
  };
  for (const Case& c : kCases) {
    NavGrid grid;
    ASSERT_TRUE(LoadShape(grid, NavShapeFromArt(c.art))) << c.what;
    EXPECT_EQ(Links(grid, c.cell), c.links) << c.what;
  }
}

TEST(NavWaypointGraph, ListsTheWaypointsInRowMajorOrder) {
  NavGrid grid;
  ASSERT_TRUE(LoadShape(grid, NavShapeFromArt({".+.+", "+..+"})));
  std::vector<NavCell> order;
  for (const NavWaypoint* w = grid.Waypoints(); w != nullptr; w = w->next) order.push_back(w->cell);
  EXPECT_EQ(order, (std::vector<NavCell>{{0, 0}, {3, 0}, {1, 1}, {3, 1}}));
  EXPECT_EQ(grid.WaypointCount(), 4u);
  // An open cell without a waypoint and a cell off the grid both give null.
  EXPECT_EQ(grid.FindWaypoint({1, 0}), nullptr);
  EXPECT_EQ(grid.FindWaypoint({-1, 0}), nullptr);
}

TEST(NavGridFree, SearchesOnFreedGraphsFindNothing) {
  NavGrid grid;
  ASSERT_TRUE(LoadShape(grid, NavShapeFromArt({"s.+.g"})));
  grid.FreeWaypoints();
  grid.FreeNodes();
  EXPECT_FALSE(grid.FindCellPath({0, 0}, {4, 0}));
  EXPECT_FALSE(grid.FindWaypointPath({0, 0}, {4, 0}, 1));
  // (0,0) is the answer for a missing node, not a pick: the neighbour of (1,0) nearest to (4,0)
  // would be (2,0).
  EXPECT_EQ(grid.PickNeighbour({1, 0}, {4, 0}, false), (NavCell{0, 0}));
}

TEST(PickNeighbour, KeepsTheFirstNeighbourThatBeatsTheBestSoFar) {
  struct Case {
    const char* what;
    std::vector<std::string> art;
    NavCell cell, point;
    bool farthest;
    NavCell picked;
  };
  // In the tie cases (1,2) and (1,0) lie equally far from (10,1), and (1,2) wins because it comes
  // first in direction order. The point itself may lie off the grid. A cell without neighbours
  // gives itself back, while a cell off the grid gives (0,0), which a caller can't tell from a
  // real pick.
  const Case kCases[] = {
      {"nearest", {"...", "...", "..."}, {1, 1}, {2, 2}, false, {2, 2}},
      {"farthest", {"...", "...", "..."}, {1, 1}, {2, 2}, true, {0, 0}},
      {"equal distances keep the first", {"#.#", "#.#", "#.#"}, {1, 1}, {10, 1}, false, {1, 2}},
      {"equal distances keep the first when farthest", {"#.#", "#.#", "#.#"}, {1, 1}, {10, 1}, true, {1, 2}},
      {"no neighbour: the cell itself", {"###", "#.#", "###"}, {1, 1}, {0, 0}, false, {1, 1}},
      {"a wall: the cell itself", {"...", ".#.", "..."}, {1, 1}, {0, 0}, true, {1, 1}},
      {"before the grid", {"...", "...", "..."}, {-1, 0}, {2, 2}, false, {0, 0}},
      {"past the grid", {"...", "...", "..."}, {0, 3}, {2, 2}, false, {0, 0}},
  };
  for (const Case& c : kCases) {
    NavGrid grid;
    LoadShape(grid, NavShapeFromArt(c.art));
    EXPECT_EQ(grid.PickNeighbour(c.cell, c.point, c.farthest), c.picked) << c.what;
  }
}

TEST(NavDirectionStep, StepsTheEightDirectionsAndIgnoresOthers) {
  struct Case {
    int direction;
    int32_t column, row;
  };
  // Even directions run straight and odd ones diagonally, and adding 4 modulo 8 turns a direction
  // round. Numbers outside 0 to 7 leave the position at (5,5).
  const Case kCases[] = {{0, 0, 1},   {1, 1, 1},  {2, 1, 0},  {3, 1, -1}, {4, 0, -1},
                         {5, -1, -1}, {6, -1, 0}, {7, -1, 1}, {8, 5, 5},  {-1, 5, 5}};
  for (const Case& c : kCases) {
    int32_t column = 5, row = 5;
    NavDirectionStep(c.direction, &column, &row);
    EXPECT_EQ(column, c.column) << c.direction;
    EXPECT_EQ(row, c.row) << c.direction;
  }
}

}  // namespace
