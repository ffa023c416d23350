// A palette's frames as its tile blits place them, taken once for a run of tiles of that
// palette: an unclipped tile's rectangles are then made without a call into the palette.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/textures/texture_rects.h"
#include "engine/veldrakon.h"

class TEXPAL;

class TileFrames {
public:
  // Takes the palette's frames when its tile blits are plain copies of real textures between
  // its two surfaces; none otherwise.
  void Take(const TEXPAL& palette);
  // The rectangles TEXPAL::PlainTileRects makes for texture k unclipped; false when only the
  // palette can tell.
  bool Rects(uint32_t k, long x, long y, uint8_t widen, RECT* src, RECT* dst) const {
    if (k >= count_) return false;
    *src = frames_[k];
    *dst = RECT{x, y, x + width_, y + height_};
    texrects::AddEdges(src, dst, widen, widened_, heightened_);
    return true;
  }

private:
  const RECT* frames_ = nullptr;
  size_t count_ = 0;
  long width_ = 0, height_ = 0;
  bool widened_ = false, heightened_ = false;
};
