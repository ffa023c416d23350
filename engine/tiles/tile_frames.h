// A palette's frames as its tile blits place them, taken once for a run of tiles of that
// palette: an unclipped tile's rectangles are then made without a call into the palette.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/textures/texture_rects.h"
#include "engine/veldrakon.h"

class TEXPAL;

class VELDRAKON_API TileFrames {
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
  // As TEXPAL::PlainTileRects for texture k clipped to clip: 1 with the rectangles, 0 when
  // nothing is left, -1 when only the palette can tell. The source is cut by the pixels the
  // destination loses, one for one, as the palette's clipped tile blits cut it.
  int ClippedRects(uint32_t k, long x, long y, uint8_t widen, const RECT& clip, RECT* src, RECT* dst) const {
    if (!Rects(k, x, y, widen, src, dst)) return -1;
    if (dst->right <= clip.left || dst->left >= clip.right || dst->bottom <= clip.top || dst->top >= clip.bottom)
      return 0;
    src->left += std::max(clip.left - dst->left, 0L);
    src->top += std::max(clip.top - dst->top, 0L);
    src->right -= std::max(dst->right - clip.right, 0L);
    src->bottom -= std::max(dst->bottom - clip.bottom, 0L);
    *dst = RECT{std::max(dst->left, clip.left), std::max(dst->top, clip.top), std::min(dst->right, clip.right),
                std::min(dst->bottom, clip.bottom)};
    const bool drawn =
        src->right > src->left && src->bottom > src->top && dst->right > dst->left && dst->bottom > dst->top;
    return drawn ? 1 : 0;
  }

private:
  const RECT* frames_ = nullptr;
  size_t count_ = 0;
  long width_ = 0, height_ = 0;
  bool widened_ = false, heightened_ = false;
};
