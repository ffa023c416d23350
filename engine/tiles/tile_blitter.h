// The drawer of a frame's tile layers: each tile's own blit, with its palette's surface and the
// back buffer checked once for a run of tiles of one palette rather than at every tile.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/tiles/tile_drawer.h"
#include "platform/surface_deferred.h"

class TEXPAL;

class TileBlitter : public TileDrawer {
public:
  long Draw(TILE& tile, long x, long y, uint8_t widen, const RECT* clip) override;

private:
  void Check(TEXPAL& palette);
  // An unclipped tile's rectangles, as the palette's own tile blit makes them: false when only
  // the palette can tell.
  bool PlainRects(uint32_t k, long x, long y, uint8_t widen, RECT* src, RECT* dst) const;

  TEXPAL* checked_ = nullptr;  // the palette source_ and the fields below were taken from
  // The checked palette's frames, when its tile blits are plain copies (none otherwise).
  const RECT* frames_ = nullptr;
  size_t frameCount_ = 0;
  long frameWidth_ = 0, frameHeight_ = 0;
  bool widened_ = false, heightened_ = false;
  plat::CheckedSource source_;
};
