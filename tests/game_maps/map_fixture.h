// Small valid maps written by the content tools' writer, for the readers to refuse once spoilt.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "formats/map/map_file.h"
#include "tests/game_maps/working_folder.h"

// One sector, one texture, one main layer, one block and one spawn point.
maps::MapFile SmallMap();
std::vector<uint8_t> SmallMapBytes();
maps::TextMap SmallTextMap();
