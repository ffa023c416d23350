// The text-headed sample map ("pregame.hxm"): a marker line, the texture lines, the layer
// count line, then per layer a 116-byte record and its tile-map blob.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/maps/map_records.h"

inline constexpr char kPregameMapFile[] = "pregame.hxm";

struct TextMapData {
  std::vector<MapTexture> textures;
  std::vector<MapLayer> layers;  // only width, height, tile sizes and blob length are set
};

// True when the whole sample map was read and checked; else *error names the file and field.
bool ReadTextMap(std::string_view fileName, std::span<const uint8_t> bytes, TextMapData* map, std::string* error);
