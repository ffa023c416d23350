/*
 * Checks the size limits of the sector grid, the neighbours and rectangles of the cells it builds,
 * and the lookups by index and by point.
 */
#include "game/world/sector_grid.h"

#include <gtest/gtest.h>

namespace {

TEST(SectorGrid, SizesOutsideOneToTenAreRefused) {
  SectorGrid grid;
  for (auto [across, down] : {std::pair{0, 1}, {1, 0}, {11, 1}, {1, 11}, {-1, 5}}) {
    EXPECT_FALSE(grid.Create(across, down)) << across << "x" << down;
    EXPECT_EQ(grid.Count(), 0);
  }
  EXPECT_TRUE(grid.Create(10, 10));
  EXPECT_EQ(grid.Count(), 100);
}

TEST(SectorGrid, NeighboursInTheirOrderAndRectangles) {
  SectorGrid grid;
  ASSERT_TRUE(grid.Create(4, 3));
  struct Case {
    int index;
    // With y upward the order runs clockwise from the cell below: below, below left, left, above
    // left, above, above right, right, below right. -1 marks a side with no cell.
    int8_t neighbours[8];
  };
  const Case kCases[] = {
      {5, {1, 0, 4, 8, 9, 10, 6, 2}},
      {0, {-1, -1, -1, -1, 4, 5, 1, -1}},
      {11, {7, 6, 10, -1, -1, -1, -1, -1}},
  };
  for (const auto& c : kCases) {
    const SectorCell* s = grid.At(c.index);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->id, c.index);
    for (int n = 0; n < 8; ++n) EXPECT_EQ(s->neighbours[n], c.neighbours[n]) << c.index << " neighbour " << n;
  }
  const SectorCell* s = grid.At(5);  // column 1, row 1
  EXPECT_FLOAT_EQ(s->rect.left, 630);
  EXPECT_FLOAT_EQ(s->rect.right, 1260);
  EXPECT_FLOAT_EQ(s->rect.bottom, 630);
  EXPECT_FLOAT_EQ(s->rect.top, 1260);
  // 700 / 630 gives column 1 and row 1, so 1 * 4 + 1 = 5.
  EXPECT_EQ(grid.SectorOf({700, 700}), 5);
  EXPECT_EQ(grid.At(12), nullptr);
  EXPECT_EQ(grid.At(-1), nullptr);
}

}  // namespace
