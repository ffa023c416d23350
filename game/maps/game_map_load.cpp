// Game::LoadMap: a checked map file into the engine (texture groups, layers with their tile
// maps) and into the match (sectors, cell grid, blocks, map features).
#include <cstdio>
#include <string>
#include <vector>

#include "base/log_line.h"
#include "game/game.h"
#include "game/maps/map_features.h"
#include "game/maps/map_file_bytes.h"
#include "game/maps/map_reader.h"
#include "game/texture_loader_thread.h"
#include "game/texture_settings.h"
#include "game/world/map_blocks.h"

namespace {

constexpr unsigned long kMapTexturePriority = TexLoadPriority::Auto;
constexpr size_t kRecordsPerProgressCall = 20;
constexpr int kLoadFailed = -1;

// A texture entry whose group id another group holds (a loading screen's, say) is not installed
// over it; the log says which map asked for it.
void ReportTakenTextureGroups(VELDRAKON& engine, const char* path, const MapData& map) {
  for (const MapTexture& texture : map.textures) {
    if (texture.group != kVkAllGroups && !engine.IsValidGroupID(texture.group)) continue;
    char line[400];
    std::snprintf(line, sizeof line, "Map %s: texture group %ld is taken; textures\\%s is not loaded into it.", path,
                  static_cast<long>(texture.group), texture.file.c_str());
    LogLine(line);
  }
}

}  // namespace

bool Game::LoadMap(const char* path, ProgressCallback callback) {
  if (path == nullptr || *path == 0) return false;
  std::vector<uint8_t> bytes;
  if (!ReadMapFileBytes(path, &bytes)) return false;
  // The whole map is read and checked before anything is made from it, so a refused map
  // leaves nothing behind.
  MapData map;
  std::string why;
  if (ReadMapFile(path, bytes, &map, &why) != 1) {
    LogLine(why.c_str());
    return false;
  }
  if (!CheckMapObjects(map, matchSettings.gameType, &why)) {
    LogLine((std::string(path) + ": " + why).c_str());
    return false;
  }
  ReportTakenTextureGroups(engine, path, map);
  if (LoadMapFile(path, map, callback) < 0) return false;
  mainLayer = map.mainLayer;
  return true;
}

int Game::LoadMapFile(const char* path, const MapData& map, ProgressCallback callback) {
  CallProgress(callback);
  const MapHeader& h = map.header;
  if (!CreateSectors(h.sectorsAcross, h.sectorsDown)) return kLoadFailed;
  cellsAcross = static_cast<uint32_t>(map.CellsAcross());
  cellsDown = static_cast<uint32_t>(map.CellsDown());

  for (const MapTexture& texture : map.textures) {
    CallProgress(callback);
    const std::string file = "textures\\" + texture.file;
    // Read on the loader thread so that the loading screen stays alive; a texture file that
    // cannot be read leaves its group empty and the map still loads. Only a group the file
    // was installed as is the map's: an id the engine refused (one in use by another group,
    // or the id of all groups) must not pass the map's filter and gamma on to others.
    if (LoadTextureFileAsGroup(engine, file.c_str(), texture.group, kMapTexturePriority, callback)) {
      mapTextureGroups.push_back(texture.group);
      ApplyTexFilterSetting(engine, texture.group);
    }
    ApplyTexDitherSetting(engine);
  }

  if (engine.GetNumLayers() <= 0) {
    engine.CreateLayers(1);
    engine.DisableLayer(0);
  }
  for (size_t k = 0; k < map.layers.size(); ++k) engine.InsertLayer(0);
  for (size_t k = 0; k < map.layers.size(); ++k) {
    const MapLayer& layer = map.layers[k];
    const MapLayerRecord& r = layer.record;
    const long index = static_cast<long>(k);
    camera.AddLayer(r);
    engine.SetTileMapProperties(index, r.width, r.height, static_cast<unsigned long>(r.tileWidth),
                                static_cast<unsigned long>(r.tileHeight), r.wrap);
    engine.LoadTileMap(index, layer.blob.data(), static_cast<long>(layer.blob.size()));
    CallProgress(callback);
  }

  LoadNavGrid(map);
  CallProgress(callback);

  // Placing checked blocks takes no time worth animating: one call covers them all.
  if (!PlaceMapBlocks(map, sectors, objectList)) return kLoadFailed;
  CallProgress(callback);

  mapCounts = CountMapObjects(map, matchSettings.gameType);
  spawnPoints = MapSpawnPoints(map, matchSettings.gameType);
  for (size_t i = 0; i < map.objects.size(); ++i) {
    MapFeature made = CreateMapObject(map.objects[i], matchSettings.gameType);
    if (!made.note.empty())
      LogLine((std::string(path) + ": object record " + std::to_string(i) + ": " + made.note).c_str());
    if (made.skipped) continue;
    if (!made.feature) return kLoadFailed;
    if (made.orb) objectList.Insert(made.orb.release(), kMainChain);
    GameObject* feature = made.feature.release();
    objectList.Insert(feature, kMainChain);
    InsertInSector(feature);
    if (i % kRecordsPerProgressCall == 0) CallProgress(callback);
  }
  return 1;
}
