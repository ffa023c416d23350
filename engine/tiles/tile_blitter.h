// The drawer of a frame's tile layers: each tile's own blit, with its palette's surface and the
// back buffer checked once for a run of tiles of one palette rather than at every tile.
#pragma once

#include <cstdint>

#include "engine/tiles/tile_drawer.h"
#include "engine/tiles/tile_frames.h"
#include "platform/surface_deferred.h"

class TEXPAL;

class TileBlitter : public TileDrawer {
public:
  long Draw(TILE& tile, long x, long y, uint8_t widen, const RECT* clip) override;
  long DrawRow(const TilePlace* tiles, size_t count, long y, const RECT& view) override;

private:
  long DrawTile(TILE& tile, long x, long y, uint8_t widen, const RECT* clip);
  void Check(TEXPAL& palette);

  TEXPAL* checked_ = nullptr;  // the palette source_ and frames_ were taken from
  TileFrames frames_;
  plat::CheckedSource source_;
};
