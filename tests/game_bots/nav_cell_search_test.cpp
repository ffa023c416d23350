// The cell search over the cell graph.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

#include "game/bots/nav_grid.h"
#include "game/bots/nav_search.h"
#include "tests/game_bots/nav_shapes.h"

namespace {

// Checks the search that walks from cell to cell: which chains it finds, which ends it refuses,
// how a chain is copied out, and how the sort orders equal values. Maps are drawn as text, loaded
// into a NavGrid and searched. ExpectChain then tests the result against the graph's own edges
// through AreNeighbours, so a chain may take any valid route where the case fixes no length.
bool AreNeighbours(const NavGrid& grid, uint32_t a, uint32_t b) {
  const NavCellNode* node = grid.Node(a);
  for (uint8_t k = 0; k < node->neighbourCount; ++k)
    if (node->neighbours[k].index == b) return true;
  return false;
}

// A walkable chain: start first, goal last, each step an edge of the cell graph, no cell twice.
void ExpectChain(const NavGrid& grid, NavCell start, NavCell goal, const char* what) {
  const auto path = grid.CellPath();
  // Stops this helper before front() and back() touch an empty chain; the calling test carries on.
  ASSERT_FALSE(path.empty()) << what;
  EXPECT_EQ(path.front(), grid.IndexOf(start)) << what;
  EXPECT_EQ(path.back(), grid.IndexOf(goal)) << what;
  for (size_t k = 1; k < path.size(); ++k) EXPECT_TRUE(AreNeighbours(grid, path[k - 1], path[k])) << what << " " << k;
  EXPECT_EQ(std::set<uint32_t>(path.begin(), path.end()).size(), path.size()) << what;
}

TEST(FindCellPath, FindsWalkableChainsOrFails) {
  struct Case {
    const char* what;
    std::vector<std::string> art;
    bool found;
    size_t length;  // 0: any length
  };
  // Lengths count both ends. In the U-turn, S (0,2) goes by (1,2), (1,1) and (1,0) to G (0,0),
  // which makes 5; cutting diagonally past the wall at (0,1) would give 3.
  const Case kCases[] = {
      {"to itself", {"...", ".X.", "..."}, true, 1},
      {"a straight line", {"S...G"}, true, 5},
      {"a diagonal", {"...G", "....", "....", "S..."}, true, 4},
      {"around one wall", {".......", "...#...", ".S.#.G.", "...#...", "......."}, true, 0},
      // One way only, first away from the goal and back.
      {"through a corridor", {"#######", "#S#...#", "#.#.#.#", "#...#G#", "#######"}, true, 11},
      {"a U-turn", {"S.#", "#.#", "G.#"}, true, 5},
      {"no way through", {"S.#..", "..#.G", "..#.."}, false, 0},
      {"shut in behind walls touching at a corner", {"S#", "#G"}, false, 0},
  };
  for (const Case& c : kCases) {
    const NavShape shape = NavShapeFromArt(c.art);
    NavGrid grid;
    // The result is not asserted: loading reports false for a map without waypoints, yet the cell
    // graph is built and can be searched.
    LoadShape(grid, shape);
    ASSERT_EQ(grid.FindCellPath(shape.start, shape.goal), c.found) << c.what;
    if (!c.found) {
      EXPECT_TRUE(grid.CellPath().empty()) << c.what;
      continue;
    }
    ExpectChain(grid, shape.start, shape.goal, c.what);
    if (c.length != 0) {
      EXPECT_EQ(grid.CellPath().size(), c.length) << c.what;
    }
  }
}

TEST(FindCellPath, RefusesEndsOutsideTheGridOrOnWalls) {
  NavGrid grid;
  LoadShape(grid, NavShapeFromArt({"..#", "...", "#.."}));
  struct Case {
    NavCell start, goal;
  };
  // The first four have an end off the grid, the others an end on the wall at (0,0) or (2,2). The
  // last shows that a wall is refused even as a path to itself, where an open cell gives a chain
  // of one.
  const Case kCases[] = {{{-1, 0}, {2, 0}}, {{0, 3}, {2, 0}}, {{1, 1}, {3, 0}}, {{1, 1}, {1, -1}},
                         {{0, 0}, {2, 0}},  {{2, 0}, {0, 0}}, {{2, 2}, {2, 2}}};
  for (const Case& c : kCases) {
    EXPECT_FALSE(grid.FindCellPath(c.start, c.goal)) << c.start.column << "," << c.start.row;
    EXPECT_TRUE(grid.CellPath().empty());
  }
}

TEST(FindCellPath, EachSearchStartsAfresh) {
  const NavShape shape = NavShapeFromArt({"#######", "#S#...#", "#.#.#.#", "#...#G#", "#######"});
  NavGrid grid;
  LoadShape(grid, shape);
  ASSERT_TRUE(grid.FindCellPath(shape.start, shape.goal));
  // Copied because the later searches replace the grid's current chain. The reverse search in
  // between leaves its own state behind, which must not change the repeated one.
  const std::vector<uint32_t> first(grid.CellPath().begin(), grid.CellPath().end());
  ASSERT_TRUE(grid.FindCellPath(shape.goal, shape.start));
  ASSERT_TRUE(grid.FindCellPath(shape.start, shape.goal));
  EXPECT_EQ(std::vector<uint32_t>(grid.CellPath().begin(), grid.CellPath().end()), first);
}

TEST(GetCellPath, CopiesTheChainGoalFirstAndGivesTheStartsEntry) {
  const NavShape shape = NavShapeFromArt({"S...G"});
  NavGrid grid;
  LoadShape(grid, shape);
  ASSERT_TRUE(grid.FindCellPath(shape.start, shape.goal));
  std::array<uint32_t, kNavPathEntries> out{};
  // The return value is the position of the start's entry, not a count: five entries give 4.
  ASSERT_EQ(grid.GetCellPath(out), 4);
  EXPECT_EQ((std::vector<uint32_t>(out.begin(), out.begin() + 5)), (std::vector<uint32_t>{4, 3, 2, 1, 0}));
  std::array<uint32_t, 2> shortOut{};
  // A short buffer gets the entries that fit, from the goal's side, and the result is still 4. A
  // caller must compare it with the buffer's size before using it as an index.
  EXPECT_EQ(grid.GetCellPath(shortOut), 4);
  EXPECT_EQ(shortOut, (std::array<uint32_t, 2>{4, 3}));
}

TEST(NavExchangeSort, OrdersByHWithItsOwnOrderForEqualValues) {
  struct Case {
    std::vector<int> h;
    std::vector<int> order;  // the ids (positions before sorting) after sorting
  };
  // These orders follow from comparing each position with the later ones and swapping when the
  // later h is strictly smaller. For h 1, 1, 0 the first swap exchanges ids 0 and 2, giving 2, 1,
  // 0, and the equal pair left over stays put.
  const Case kCases[] = {
      {{3, 1, 2}, {1, 2, 0}},       {{1, 0, 0}, {1, 2, 0}},
      {{1, 1, 0}, {2, 1, 0}},                                      // a stable sort would give 2, 0, 1
      {{2, 2, 2, 2}, {0, 1, 2, 3}}, {{0, 1, 1, 0}, {0, 3, 2, 1}},  // stable: 0, 3, 1, 2
  };
  for (const Case& c : kCases) {
    std::vector<int> ids(c.h.size());
    for (size_t k = 0; k < ids.size(); ++k) ids[k] = static_cast<int>(k);
    // Only the ids move; h is looked up by id, so the table keeps its order. The count is passed
    // as a byte, which limits a sort to 255 ids.
    NavExchangeSort(ids.data(), static_cast<uint8_t>(ids.size()), [&](int id) { return c.h[static_cast<size_t>(id)]; });
    EXPECT_EQ(ids, c.order);
  }
}

}  // namespace
