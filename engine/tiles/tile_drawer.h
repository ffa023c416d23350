// Where the tile-map renderer sends each visible tile: the tile's own blits, or a recorder in
// tests and benchmarks.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/veldrakon.h"

class TILE;

// One tile of a row as the renderer places it.
struct TilePlace {
  TILE* tile;
  long x;         // its left edge on the screen
  uint8_t widen;  // bit 0 one more column, bit 1 one more row
  bool clipped;   // cut by the view: drawn clipped to it
};

class VELDRAKON_API TileDrawer {
public:
  virtual ~TileDrawer() = default;
  // widen: bit 0 one more column, bit 1 one more row. clip null: the tile lies wholly inside.
  // 0 drawn, -1 failed.
  virtual long Draw(TILE& tile, long x, long y, uint8_t widen, const RECT* clip);
  // Tiles of one row, left to right, their top edge at y: each as Draw draws it, an unclipped
  // one that fails drawn again clipped to view. -1 at the first that still fails, leaving the
  // rest undrawn; 0 otherwise. A drawer overrides it to take a row without a call per tile.
  virtual long DrawRow(const TilePlace* tiles, size_t count, long y, const RECT& view);
};

// The rule of a row: each tile drawn by draw(tile, x, y, widen, clip), an unclipped one that
// fails drawn again clipped to view, and the first that still fails ending the row with -1.
template <class DrawTile>
long DrawTilesOfRow(const TilePlace* tiles, size_t count, long y, const RECT& view, DrawTile&& draw) {
  for (const TilePlace* t = tiles; t != tiles + count; ++t) {
    long r = draw(*t->tile, t->x, y, t->widen, t->clipped ? &view : nullptr);
    if (r == -1 && !t->clipped) r = draw(*t->tile, t->x, y, t->widen, &view);
    if (r == -1) return -1;
  }
  return 0;
}
