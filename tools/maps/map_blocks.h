// Block records from the wall cells of a map.
#pragma once
#include <vector>

#include "formats/map/map_file.h"

namespace maps {

// Runs of equal wall cells along each row, cut at sector boundaries, then stacked with the
// identical runs of the rows above while they stay in the same sector; so every block lies
// in exactly one sector.
std::vector<BlockRecord> DeriveBlocks(const MapFile& map);

inline bool IsBlockCell(uint8_t code) { return code >= 34 && code <= 42; }

}  // namespace maps
