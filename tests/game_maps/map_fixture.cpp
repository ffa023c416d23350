#include "tests/game_maps/map_fixture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tools/tilemap/tilemap_blob.h"

namespace fs = std::filesystem;

maps::MapFile SmallMap() {
  maps::MapFile m;
  m.header.name = "Small";
  m.header.minPlayers = 2;
  m.header.maxPlayers = 6;
  m.header.listFlag = 7;
  m.textures.push_back({"Floor.tex", 100});
  maps::Layer layer;
  layer.record.width = 14;
  layer.record.height = 14;
  layer.record.tileWidth = 45;
  layer.record.tileHeight = 45;
  layer.record.mainLayer = 1;
  layer.blob = tilemap::Write(tilemap::MakeEmpty(14, 14, 45, 45));
  m.layers.push_back(layer);
  m.cells.assign(14 * 14, 0);
  maps::BlockRecord b;
  b.top = 90, b.left = 0, b.bottom = 45, b.right = 45, b.type = 38;
  b.centreX = 22.5f, b.centreY = 67.5f, b.halfWidth = 22.5f, b.halfHeight = 22.5f;
  m.blocks.push_back(b);
  m.objects.push_back({maps::kSpawnFree, 3, 4});
  return m;
}

std::vector<uint8_t> SmallMapBytes() { return maps::Write(SmallMap()); }

maps::TextMap SmallTextMap() {
  maps::MapFile m = SmallMap();
  return maps::TextMap{m.textures, m.layers};
}

WorkingFolder::WorkingFolder() {
  previous_ = fs::current_path().string();
  fs::path p = fs::temp_directory_path() / ("hexarm-maps-" + std::to_string(::getpid()));
  fs::remove_all(p);
  fs::create_directories(p);
  path_ = p.string();
  fs::current_path(p);
}

WorkingFolder::~WorkingFolder() {
  fs::current_path(previous_);
  fs::remove_all(path_);
}

void WorkingFolder::Write(const std::string& relative, const std::vector<uint8_t>& bytes) const {
  fs::path p = fs::path(path_) / relative;
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                           static_cast<std::streamsize>(bytes.size()));
}
