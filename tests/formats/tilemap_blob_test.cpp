// The tile-map blob's whole-blob writer and reader on small hand-made blobs.
#include "formats/tilemap/tilemap_blob.h"

#include <gtest/gtest.h>

namespace {

// Builds small blobs, writes them and reads them back, then damages the bytes to check that the
// reader refuses them. Tile records start at byte 68, right after the tile count at byte 64.
TEST(TileMapBlob, TwoByOneMapWithAnimatedTileIs156Bytes) {
  tilemap::Blob b = tilemap::MakeEmpty(2, 1, 45, 45);
  b.At(0, 0).first = {40000, 1, 3};
  b.At(0, 0).timed = 1;
  b.At(0, 0).frameTimeMs = 120;
  b.At(0, 0).more = {{40000, 1, 4}, {40000, 1, 5}};
  auto bytes = tilemap::Write(b);
  EXPECT_EQ(bytes.size(), 156u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data())), tilemap::kMagic);
  tilemap::Blob back;
  std::string error;
  ASSERT_TRUE(tilemap::Read(bytes, &back, &error)) << error;
  EXPECT_EQ(back.tiles, b.tiles);
  // The untouched tile keeps -1 as its palette, the mark of an empty tile.
  EXPECT_EQ(back.At(1, 0).first.palette, -1);
}

TEST(TileMapBlob, ReaderRefusesBadCountsAndShortRecords) {
  tilemap::Blob b = tilemap::MakeEmpty(3, 2, 45, 45);
  auto bytes = tilemap::Write(b);
  std::string error;
  tilemap::Blob back;
  auto wrongCount = bytes;
  // The count must equal the map's area, 3 x 2 = 6.
  wrongCount[64] = 5;
  EXPECT_FALSE(tilemap::Read(wrongCount, &back, &error));
  EXPECT_NE(error.find("width x height"), std::string::npos);
  auto cut = bytes;
  cut.resize(cut.size() - 1);
  EXPECT_FALSE(tilemap::Read(cut, &back, &error));
  auto hugeFrames = bytes;
  // Together the two bytes claim at least 65535 frames, far more than the blob can hold.
  hugeFrames[68 + 28] = 0xFF;
  hugeFrames[68 + 29] = 0xFF;
  EXPECT_FALSE(tilemap::Read(hugeFrames, &back, &error));
}

}  // namespace
