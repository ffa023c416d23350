// The tile layers of a map: the parallax background, the main (world) layer drawn from the
// cell grid, and a drifting detail layer.
#pragma once
#include <vector>

#include "tools/maps/map_compiler.h"

namespace maps {

// Palettes of a main-layer tile set.
inline constexpr int kFloorPalette = 0;
inline constexpr int kWallPalette = 1;
inline constexpr int kMirrorPalette = 2;
inline constexpr int kOneWayPalette = 3;
inline constexpr int kVentPalette = 4;  // optional animated floor pieces
inline constexpr int kWallMaskFrames = 16;

void BuildLayers(const Description& d, const TextureShapes& textures, MapFile* map, std::vector<Problem>* problems);

}  // namespace maps
