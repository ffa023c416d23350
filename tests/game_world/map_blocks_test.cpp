/*
 * Checks how map records become blocks in the world, and where the centre of a map cell lies.
 * PlaceMapBlocks puts a block both in the main list, which owns it, and in the list of its sector,
 * so cleanup takes blocks out of the sector lists before the main list deletes them.
 */
#include "game/world/map_blocks.h"

#include <gtest/gtest.h>

namespace {

MapBlockRecord BlockIn(uint32_t column, uint32_t row, uint32_t type) {
  MapBlockRecord r;
  r.type = type;
  r.left = column * 630.0f, r.right = r.left + 45, r.bottom = row * 630.0f, r.top = r.bottom + 45;
  r.centreX = r.left + 22.5f, r.centreY = r.bottom + 22.5f, r.halfWidth = r.halfHeight = 22.5f;
  r.sectorColumn = column, r.sectorRow = row;
  return r;
}

TEST(PlaceMapBlocks, EachBlockInTheMainListAndItsSector) {
  MapData map;
  map.blocks = {BlockIn(0, 0, 38), BlockIn(2, 1, 39), BlockIn(2, 1, 34)};
  SectorLists sectors;
  ASSERT_TRUE(sectors.Create(3, 2, 1890, 1260));
  ObjectList objects;
  ASSERT_TRUE(PlaceMapBlocks(map, sectors, objects));
  EXPECT_EQ(objects.Count(), 3u);
  EXPECT_EQ(sectors.ListOf(0)->Count(), 1u);
  // Column 2, row 1 of a grid 3 across is 1 * 3 + 2 = 5.
  EXPECT_EQ(sectors.ListOf(5)->Count(), 2u);
  EXPECT_NE(sectors.ListOf(5)->FindFirstStatic(5), nullptr);
  for (int i : {1, 2, 3, 4}) EXPECT_EQ(sectors.ListOf(i)->Count(), 0u);
  sectors.Free();
  objects.DeleteAll();  // the main list owns the blocks
}

TEST(PlaceMapBlocks, BadBlocksStopThePlacing) {
  SectorLists sectors;
  ASSERT_TRUE(sectors.Create(2, 2, 1260, 1260));
  struct Case {
    MapBlockRecord bad;
  };
  // Column 2 and row 2 lie outside a 2 x 2 grid, and type 50 has no block kind.
  const Case kCases[] = {{BlockIn(2, 0, 38)}, {BlockIn(0, 2, 38)}, {BlockIn(0, 0, 50)}};
  for (const auto& c : kCases) {
    MapData map;
    map.blocks = {BlockIn(0, 0, 38), c.bad};
    ObjectList objects;
    EXPECT_FALSE(PlaceMapBlocks(map, sectors, objects));
    EXPECT_EQ(objects.Count(), 1u);  // what was placed stays until the match ends
    // The sector lists outlive this round, so the block must leave them before it is deleted;
    // otherwise sector 0 would keep a dangling pointer.
    sectors.UnlinkFromSectors(objects.Head());
    objects.DeleteAll();
  }
}

TEST(MapObjectPosition, CellCentres) {
  struct Case {
    uint32_t column, row;
    float x, y;
  };
  // A cell is 45 wide, so column 3 gives 3 * 45 + 22.5 = 157.5.
  const Case kCases[] = {{0, 0, 22.5f, 22.5f}, {3, 4, 157.5f, 202.5f}, {139, 139, 6277.5f, 6277.5f}};
  for (const auto& c : kCases) {
    WorldPoint p = MapObjectPosition({3, c.column, c.row});
    EXPECT_FLOAT_EQ(p.x, c.x);
    EXPECT_FLOAT_EQ(p.y, c.y);
  }
}

}  // namespace
