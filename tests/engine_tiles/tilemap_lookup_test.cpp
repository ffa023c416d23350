// Finding the tile under a screen point, with the render geometry set directly.
#include <gtest/gtest.h>

#include "tests/engine_tiles/tile_palettes.h"
#include "tests/fixtures/vk_engine_access.h"

namespace {

// Checks how a screen point becomes a tile of a 4 by 4 map of 32-pixel tiles, 128 pixels a side.
// The fixture sets the geometry, then creates the layer and its map; its helper flips y, because
// rows count up from the bottom of the screen. One test folds points onto a wrapping map, the
// other tells inside, outside and failing lookups apart by their results.
constexpr long kHeight = 480;

class TileLookup : public ::testing::Test {
protected:
  void SetUp() override {
    engine = tiles_test::Engine();
    VkEngineAccess::SetGeometry(*engine, 640, kHeight, 640, kHeight, 0, 0);
    ASSERT_EQ(engine->CreateLayers(1), 0);
    ASSERT_EQ(engine->SetTileMapProperties(0, 4, 4, 32, 32, 1), 0);
  }
  // The tile under world point (x, y) of layer 0, camera at the origin.
  long At(long x, long y, long* column, long* row) {
    return engine->GetTileAtScreenCoord(0, x, kHeight - 1 - y, column, row);
  }
  std::unique_ptr<VELDRAKON> engine;
};

TEST_F(TileLookup, WrappingMapFoldsAnyPointOntoTheMap) {
  struct Case {
    long x, y, column, row;
  };
  // Points fold modulo 128: 130 becomes 2, in column 0, 200 becomes 72, in row 2, and -129 becomes
  // 127, in column 3.
  const Case cases[] = {{130, 200, 0, 2}, {-1, -1, 3, 3}, {-129, 0, 3, 0}, {0, 0, 0, 0}, {128 * 5 + 33, 31, 1, 0}};
  for (const Case& c : cases) {
    long column = -9, row = -9;
    EXPECT_EQ(At(c.x, c.y, &column, &row), 0) << c.x << "," << c.y;
    EXPECT_EQ(column, c.column) << c.x << "," << c.y;
    EXPECT_EQ(row, c.row) << c.x << "," << c.y;
  }
  long pos = -1;
  EXPECT_EQ(engine->GetTileAtScreenCoord(0, 130, kHeight - 1 - 200, &pos), 0);
  EXPECT_EQ(pos, 2 * 4 + 0);
}

TEST_F(TileLookup, NonWrappingMapHasAnOutside) {
  ASSERT_EQ(engine->WrapTileMap(0, 0), 0);
  long column = 0, row = 0;
  EXPECT_EQ(At(-1, 5, &column, &row), 1);
  EXPECT_EQ(column, -1);
  EXPECT_EQ(At(0, 5, &column, &row), 0);
  EXPECT_EQ(column, 0);
  EXPECT_EQ(At(128, 5, &column, &row), 1);
  long pos = 77;
  EXPECT_EQ(engine->GetTileAtScreenCoord(0, -1, kHeight - 1 - 5, &pos), 1);
  EXPECT_EQ(pos, 77);  // nothing stored outside the map
  // A layer that does not exist resets the position to 0, while a miss outside the map leaves it
  // alone.
  EXPECT_EQ(engine->GetTileAtScreenCoord(3, 0, 0, &pos), kVkBadLayer);
  EXPECT_EQ(pos, 0);
  ASSERT_EQ(engine->SetTileMapSize(0, 0, 0), 0);
  EXPECT_EQ(At(5, 5, &column, &row), -1);
}

}  // namespace
