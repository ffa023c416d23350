// Where the tile-map renderer sends each visible tile: the tile's own blits, or a recorder in
// tests and benchmarks.
#pragma once

#include <cstdint>

#include "engine/veldrakon.h"

class TILE;

class VELDRAKON_API TileDrawer {
public:
  virtual ~TileDrawer() = default;
  // widen: bit 0 one more column, bit 1 one more row. clip null: the tile lies wholly inside.
  // 0 drawn, -1 failed.
  virtual long Draw(TILE& tile, long x, long y, uint8_t widen, const RECT* clip);
};
