/*
 * Builds one small valid map in memory and hands it out as a structure, as file bytes or as its
 * textures and layers only, so all three forms describe the same map.
 */
#include "tests/game_maps/map_fixture.h"

#include "formats/tilemap/tilemap_blob.h"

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
  // One sector is 14 by 14 cells, matching the layer's size above.
  m.cells.assign(14 * 14, 0);
  maps::BlockRecord b;
  // The y axis points up, so top is greater than bottom; the centre is (90 + 45) / 2 = 67.5.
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
