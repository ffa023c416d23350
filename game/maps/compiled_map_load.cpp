/*
 * Loads the sample map in two stages: the file is read and parsed in full, then its textures,
 * layers and tile maps go to the engine. A file refused in the first stage therefore leaves the
 * engine untouched.
 */
#include "game/maps/compiled_map_load.h"

#include <string>
#include <vector>

#include "base/log_line.h"
#include "engine/veldrakon.h"
#include "game/maps/map_file_bytes.h"
#include "game/maps/text_map_reader.h"

namespace {

constexpr unsigned long kSampleTexturePriority = TexLoadPriority::Auto;
constexpr int kSampleLayerWrap = 1;

// ReadMapFileBytes logs its own failures, so only the parser's reason is logged here.
bool ReadSampleMap(const char* path, TextMapData* map) {
  std::vector<uint8_t> bytes;
  if (!ReadMapFileBytes(path, &bytes)) return false;
  std::string why;
  if (!ReadTextMap(path, bytes, map, &why)) {
    LogLine(why.c_str());
    return false;
  }
  return true;
}

}  // namespace

bool LoadCompiledMap(VELDRAKON& engine, const char* path) {
  if (path == nullptr) return false;
  TextMapData map;
  if (!ReadSampleMap(path, &map)) return false;
  for (const MapTexture& texture : map.textures) {
    const std::string file = "textures\\" + texture.file;
    // A negative result is a refusal and ends the load; groups already loaded remain.
    if (engine.LoadTexturePalettes(file.c_str(), texture.group, kSampleTexturePriority, 1) < 0) return false;
  }
  // The layers must exist before the loop sets them up by index; layer k of the file becomes
  // engine layer k.
  engine.CreateLayers(static_cast<long>(map.layers.size()));
  for (size_t k = 0; k < map.layers.size(); ++k) {
    const MapLayer& layer = map.layers[k];
    const MapLayerRecord& r = layer.record;
    const long index = static_cast<long>(k);
    if (engine.SetTileMapProperties(index, r.width, r.height, static_cast<unsigned long>(r.tileWidth),
                                    static_cast<unsigned long>(r.tileHeight), kSampleLayerWrap) < 0)
      return false;
    engine.LoadTileMap(index, layer.blob.data(), static_cast<long>(layer.blob.size()));
  }
  return true;
}
