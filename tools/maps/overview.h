// A picture of a compiled map: its layers drawn from their tile sets, with the blocks,
// waypoints and objects marked.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "formats/map/map_file.h"
#include "formats/texpal/palettes.h"

namespace maps {

using LoadedTextures = std::map<std::string, std::vector<texpal::Palette>>;

bool WriteOverview(const MapFile& map, const LoadedTextures& textures, const std::string& pngPath, std::string* error);

}  // namespace maps
