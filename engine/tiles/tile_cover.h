// Whether a tile map drawn now writes every pixel of its target with opaque copies: the frame
// then leaves the layers under it undrawn, since nothing reads them before it draws over them.
#pragma once

#include "engine/veldrakon.h"

class TILEMAP;
namespace plat {
class Surface;
}

// True when every tile the map would draw at this camera and view is an opaque copy (every
// frame of its animation) and their rectangles together cover the whole of target. Walks the
// map as its drawing would, but draws, animates and logs nothing.
bool VkTileMapCoversTarget(TILEMAP& map, double camX, double camY, const RECT& view, const plat::Surface& target);
