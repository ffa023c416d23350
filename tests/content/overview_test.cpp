// The map overview picture on a tile set whose frames the picture library cannot hold.
#include "tools/maps/overview.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "formats/tilemap/tilemap_blob.h"

namespace {

// A 1 by 1 tile map whose only tile is 40000 pixels wide. The writer must still succeed and
// produce a file, since a frame it cannot draw is no reason to fail.
TEST(MapOverview, FrameWiderThanAPictureCanBeIsLeftOutNotWrittenThrough) {
  constexpr int32_t kGroup = 40001;
  constexpr uint32_t kWide = 40000;  // beyond the widest image surface there is
  texpal::Palette wide = texpal::MakeStrip(kWide, 1, {std::vector<uint32_t>(kWide, 0x123456)});
  maps::LoadedTextures textures = {{"wide.tex", {wide}}};

  maps::MapFile map;
  map.cells.assign(static_cast<size_t>(map.CellsAcross() * map.CellsDown()), maps::kCellFloor);
  map.textures.push_back({"wide.tex", kGroup});
  tilemap::Blob blob = tilemap::MakeEmpty(1, 1, static_cast<int32_t>(kWide), 1);
  // Uses the group number given to the texture entry above, so the tile really leads to the wide
  // frame instead of to an unknown group.
  blob.At(0, 0).first = {kGroup, 0, 0};
  maps::Layer layer;
  layer.record.width = layer.record.height = 1;
  layer.blob = tilemap::Write(blob);
  map.layers.push_back(layer);

  const char* dir = std::getenv("HEXARM_CONFIG_DIR");
  std::filesystem::path folder = dir ? dir : ".";
  std::filesystem::create_directories(folder);
  std::filesystem::path png = folder / "overview_wide_frame.png";
  std::string error;
  EXPECT_TRUE(maps::WriteOverview(map, textures, png.string(), &error)) << error;
  EXPECT_TRUE(std::filesystem::exists(png));
  // Removing the picture also keeps the existence check honest on the next run, which would
  // otherwise find the old file.
  std::filesystem::remove(png);
}

}  // namespace
