// The text-headed sample map's writer and reader.
#include <gtest/gtest.h>

#include "formats/map/map_file.h"
#include "formats/tilemap/tilemap_blob.h"

namespace {

// Writes a map with two textures and one layer, checks its text header and reads it back. The
// layer's tile blob must return byte for byte, and a file one byte short must be refused.
TEST(TextMapFormat, HeaderLinesThenRecordsRoundTrip) {
  maps::TextMap t;
  t.textures = {{"bg_pit.tex", 46001}, {"tiles_foundry.tex", 46002}};
  maps::Layer layer;
  layer.record.width = 2;
  layer.record.height = 1;
  layer.record.tileWidth = layer.record.tileHeight = 45;
  layer.blob = tilemap::Write(tilemap::MakeEmpty(2, 1, 45, 45));
  t.layers = {layer};
  auto bytes = maps::WriteText(t);
  // The header lines take 5 + 2 + 17 + 24 + 2 = 50 bytes; binary layer data follows.
  std::string head(bytes.begin(), bytes.begin() + 50);
  EXPECT_EQ(head.rfind("HXMC\n2\nbg_pit.tex 46001\ntiles_foundry.tex 46002\n1\n", 0), 0u);
  maps::TextMap back;
  std::string error;
  ASSERT_TRUE(maps::ReadText(bytes, &back, &error)) << error;
  ASSERT_EQ(back.layers.size(), 1u);
  EXPECT_EQ(back.layers[0].record.width, 2);
  EXPECT_EQ(back.layers[0].blob, layer.blob);
  bytes.resize(bytes.size() - 1);
  EXPECT_FALSE(maps::ReadText(bytes, &back, &error));
}

}  // namespace
