// Tile-map sizes, per-tile checks and their messages, copying and the tile size in force.
#include "engine/tiles/tilemap.h"

#include <gtest/gtest.h>

#include "tests/engine_tiles/tile_palettes.h"

namespace {

using tiles_test::LastError;

// Exercises a tile map on its own: descriptors built here are stored by column and row or by
// linear position, then read back after the map is resized, copied, moved or cleared. The fixture
// creates an engine for each test, and the error texts are read from it after a call returns -1.
// Palettes are passed as raw pointers, so the tests keep their owners alive beside the maps.
tag_TILEDESC Desc(int32_t group, int32_t palette, int32_t texture, TEXPAL* p = nullptr) {
  tag_TILEDESC d;
  d.group = group;
  d.palette = palette;
  d.texture = texture;
  d.texPal = p;
  return d;
}

class TileMaps : public ::testing::Test {
protected:
  void SetUp() override { engine = tiles_test::Engine(); }
  std::unique_ptr<VELDRAKON> engine;
};

TEST_F(TileMaps, ResizeKeepsTilesInTheirColumnsAndRows) {
  TILEMAP m;
  ASSERT_EQ(m.Resize(4, 3), 0);
  for (long r = 0; r < 3; ++r)
    for (long c = 0; c < 4; ++c) {
      tag_TILEDESC d = Desc(1, 0, static_cast<int32_t>(r * 10 + c));
      ASSERT_EQ(m.SetTile(c, r, &d, nullptr), 0);
    }
  // The copy has to be taken before either resize, since one map then grows and the other shrinks
  // from the same 4 by 3 contents.
  TILEMAP big;
  big = m;
  ASSERT_EQ(big.Resize(5, 5), 0);
  ASSERT_EQ(m.Resize(2, 3), 0);
  tag_TILEDESC out;
  for (long r = 0; r < 3; ++r)
    for (long c = 0; c < 2; ++c) {
      ASSERT_EQ(m.GetTile(c, r, &out, 0), 0);
      EXPECT_EQ(out.texture, r * 10 + c);
    }
  for (long r = 0; r < 5; ++r)
    for (long c = 0; c < 5; ++c) {
      ASSERT_EQ(big.GetTile(c, r, &out, 0), 0);
      // Growing must not shift tiles into other rows: linear position 4 is row 1, column 0 at
      // width 4, but row 0, column 4 at width 5. Cells outside the old 4 by 3 area start empty.
      if (c < 4 && r < 3)
        EXPECT_EQ(out.texture, r * 10 + c);
      else
        EXPECT_EQ(out.empty, 1);
    }
}

TEST_F(TileMaps, SizesThatCannotBeHeldAreRefused) {
  struct Case {
    long w, h;
    long result, wantW, wantH;
  };
  // A refused size keeps the old 4 by 3 map. 0x40000001 x 4 is 2^32 + 4, which would pass for 4
  // tiles if cut to 32 bits. One zero side is accepted and makes both sides 0.
  const Case cases[] = {
      {-2, -3, -1, 4, 3},            // a positive product of two negative sides
      {-1, 5, -1, 4, 3},             //
      {1 << 13, 1 << 13, -1, 4, 3},  // 2^26 tiles
      {0x40000001L, 4, -1, 4, 3},    // a product beyond 32 bits
      {0, 7, 0, 0, 0},               // no tiles: an empty map
  };
  for (const Case& c : cases) {
    TILEMAP m;
    ASSERT_EQ(m.Resize(4, 3), 0);
    EXPECT_EQ(m.Resize(c.w, c.h), c.result) << c.w << " x " << c.h;
    EXPECT_EQ(m.GetWidth(), c.wantW);
    EXPECT_EQ(m.GetHeight(), c.wantH);
    EXPECT_EQ(m.TileCount(), c.wantW * c.wantH);
  }
}

TEST_F(TileMaps, PerTileChecksInOrderWithTheirTexts) {
  TILEMAP m;
  tag_TILEDESC d = Desc(1, 0, 0);
  // With no size set, the missing dimensions are reported before the coordinates are judged.
  EXPECT_EQ(m.SetTile(1, 2, &d, nullptr), -1);
  EXPECT_EQ(LastError(*engine), "Tile Map Error: Can not set tile [1, 2]: map dimensions have not been set.");
  m.Resize(3, 2);
  struct Case {
    // Lambdas without captures convert to this plain function pointer. The L suffix in the calls
    // picks the overload that takes a linear position, whose last valid value here is 5, from 3 x
    // 2 tiles.
    long (*call)(TILEMAP&);
    const char* text;
  };
  const Case cases[] = {
      {[](TILEMAP& t) { return t.SetTrigger(3, 0); },
       "Tile Map Error: Can not set trigger for tile [3, 0]: map is only 3 by 2 tiles in size."},
      {[](TILEMAP& t) { return t.ReleaseTrigger(-1, 0); },
       "Tile Map Error: Can not release trigger for tile [-1, 0]: invalid coordinates."},
      {[](TILEMAP& t) { return t.UpdateTile(6L); },
       "Tile Map Error: Can not set tile at linear pos 6, map is only 3 by 2 tiles in size."},
      {[](TILEMAP& t) { return t.GetTile(-4L, nullptr, 0); },
       "Tile Map Error: Can not get tile at linear pos -4: invalid linear pos."},
      {[](TILEMAP& t) { return t.GetTile(1, 1, nullptr, 1); },
       "Tile Map Error: Can not get animation frame #1 of tile [1, 1]: only 0 animation frames exist."},
      {[](TILEMAP& t) { return t.SetTile(9L, nullptr, nullptr); },
       "Tile Map Error: Can not set tile at linear pos 9, map is only 3 by 2 tiles in size."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.call(m), -1) << c.text;
    EXPECT_EQ(LastError(*engine), c.text);
  }
}

TEST_F(TileMaps, LargerFrameWidensTheGridAndCopiesCarryIt) {
  auto big = tiles_test::Palette(64, 1);
  TILEMAP m;
  m.SetTileSize(32, 32);
  m.Resize(2, 2);
  tag_TILEDESC d = Desc(1, 0, 0, big.get());
  // A 64-pixel frame raises the reported tile size above the 32 set earlier.
  ASSERT_EQ(m.SetTile(1L, &d, nullptr), 0);
  EXPECT_EQ(m.GetTileWidth(), 64);
  EXPECT_EQ(m.GetTileHeight(), 64);
  // Replacing the large tile leaves the size until it is recomputed.
  ASSERT_EQ(m.SetTile(1L, nullptr, nullptr), 0);
  // With the only 64-pixel tile replaced by an empty one, the reported width is back at the 32
  // that was set.
  EXPECT_EQ(m.GetTileWidth(), 32);
  TILEMAP source;
  source.Resize(1, 1);
  source.SetTile(0L, &d, nullptr);
  EXPECT_EQ(m.SetTileFromTile(0L, &source, 0L), 0);
  // Comparison gives 1 for equal tiles, 0 for different ones and -1 when there is no other map.
  // Position 4 is one past the end of the 2 by 2 map, so copying to it fails.
  EXPECT_EQ(m.CompareTiles(0L, &source, 0L), 1);
  EXPECT_EQ(m.CompareTiles(1L, &source, 0L), 0);
  EXPECT_EQ(m.SetTileFromTile(4L, &source, 0L), -1);
  EXPECT_EQ(m.CompareTiles(0L, nullptr, 0L), -1);
}

TEST_F(TileMaps, MovableMapHandsItsTilesOverAndRefusedCopyIsEmpty) {
  TILEMAP a;
  a.Resize(3, 3);
  // Marking the source changes what the next assignment does: it hands the tiles over and leaves
  // the source with none.
  a.SetMovable();
  TILEMAP b;
  b = a;
  EXPECT_EQ(b.TileCount(), 9);
  EXPECT_EQ(a.TileCount(), 0);
  EXPECT_EQ(a.GetWidth(), 0);
  TILEMAP c;
  c.Resize(2, 2);
  c = a;  // a has no tiles left: the copy is a 0 x 0 map
  EXPECT_EQ(c.GetWidth(), 0);
  EXPECT_EQ(c.TileCount(), 0);
  EXPECT_EQ(c.ClearTiles(nullptr, nullptr), 0);
  EXPECT_EQ(c.UsesNullPalette(), 0);
}

TEST_F(TileMaps, ClearTilesSetsEveryTileOrEmptiesThem) {
  auto p = tiles_test::Palette(16, 2);
  TILEMAP m;
  m.Resize(2, 3);
  tag_TILEDESC d = Desc(1, 0, 1, p.get());
  m.ClearTiles(&d, nullptr);
  tag_TILEDESC out;
  for (long i = 0; i < 6; ++i) {
    // Linear positions 0 to 5 cover the 2 by 3 map, so a fill that stopped after one row would be
    // caught.
    m.GetTile(i, &out, 0);
    EXPECT_EQ(out.texture, 1);
    EXPECT_EQ(out.texPal, p.get());
  }
  m.ClearTiles(nullptr, nullptr);
  m.GetTile(5L, &out, 0);
  EXPECT_EQ(out.empty, 1);
}

}  // namespace
