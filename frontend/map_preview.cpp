#include "frontend/map_preview.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "base/log_line.h"
#include "engine/veldrakon.h"
#include "frontend/map_preview_stream.h"
#include "frontend/menu_system.h"
#include "game/game.h"
#include "game/maps/map_file_bytes.h"
#include "game/maps/map_reader.h"

namespace {

MapPreviewState state;

// The menu's own groups stay loaded while it runs, and the id of all groups names every one:
// installing or unloading a map texture under either would take the menu's textures with it.
bool IsReservedGroup(long group) { return group == kVkAllGroups || IsMenuTextureGroup(group); }

void ReportReservedGroup(const char* path, const MapTexture& texture) {
  char line[400];
  std::snprintf(line, sizeof line, "Map %s: texture group %ld is the menu's; textures\\%s is not previewed.", path,
                static_cast<long>(texture.group), texture.file.c_str());
  LogLine(line);
}

std::vector<PreviewTexture> PreviewTextures(const char* path, const MapData& map) {
  std::vector<PreviewTexture> textures;
  for (const MapTexture& t : map.textures) {
    if (IsReservedGroup(t.group)) {
      ReportReservedGroup(path, t);
      continue;
    }
    state.textureGroups.push_back(t.group);
    textures.push_back({t.group, "textures\\" + t.file});
  }
  return textures;
}

// The layers go before the top layer (the menu's sprites); with at most one layer there is
// nothing to go before, so they go on top.
void InsertLayers(VELDRAKON& engine, const MapData& map) {
  const long count = engine.GetNumLayers();
  long index = count <= 1 ? count : count - 1;
  // A map opened over one not unloaded goes on after its layers; Unload removes both.
  if (state.layerRecords.empty()) state.firstLayer = index;
  for (const MapLayer& layer : map.layers) {
    // Only a layer the engine made is the preview's to remove again.
    if (engine.InsertLayer(index) != kVkOk) break;
    const MapLayerRecord& r = layer.record;
    state.layerRecords.push_back(r);
    engine.SetTileMapProperties(index, r.width, r.height, static_cast<unsigned long>(r.tileWidth),
                                static_cast<unsigned long>(r.tileHeight), r.wrap);
    engine.LoadTileMap(index, layer.blob.data(), static_cast<long>(layer.blob.size()));
    ++index;
  }
  state.lastLayer = index - 1;
  state.mapWidth = engine.GetTileMapWidthInPixels(state.lastLayer);
  state.mapHeight = engine.GetTileMapHeightInPixels(state.lastLayer);
}

}  // namespace

void MapPreview::Open(const char* path) {
  // A read of the map shown before must not finish into its group after this map replaced it.
  CancelTextureStream();
  Game* game = MenuGame();
  if (!game || !path) return;
  std::vector<uint8_t> bytes;
  if (!ReadMapFileBytes(path, &bytes)) return;
  // The whole map is checked first, as the match will check it: a map it would refuse shows
  // nothing rather than half its layers.
  MapData map;
  std::string why;
  if (ReadMapFile(path, bytes, &map, &why) != 1) return;
  SetPreviewTextureStream(PreviewTextures(path, map));
  InsertLayers(game->engine, map);
}

void MapPreview::Unload() {
  CancelTextureStream();
  if (Game* game = MenuGame()) {
    VELDRAKON& engine = game->engine;
    for (long group : state.textureGroups)
      if (engine.IsValidGroupID(group)) engine.UnloadTexturePalettes(group);
    for (size_t k = 0; k < state.layerRecords.size(); ++k) engine.RemoveLayer(state.firstLayer, 0);
  }
  Forget();
}

void MapPreview::Forget() { state = MapPreviewState{}; }

const MapPreviewState& MapPreview::State() { return state; }
