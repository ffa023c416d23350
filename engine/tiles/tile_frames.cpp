#include "engine/tiles/tile_frames.h"

#include "engine/textures/texpal.h"

void TileFrames::Take(const TEXPAL& p) {
  count_ = 0;
  // What TEXPAL::PlainTileRects asks of the palette before it makes a tile's rectangles.
  if (p.Surface() == nullptr || p.Target() == nullptr || p.IsScaleTripped() != 0 || p.IsNullPalette() != 0 ||
      p.FrameRectCount() == 0)
    return;
  frames_ = &p.FrameRect(0);
  count_ = p.FrameRectCount();
  width_ = p.GetActiveScaledWidth();
  height_ = p.GetActiveScaledHeight();
  widened_ = p.IsWidened() != 0;
  heightened_ = p.IsHeightened() != 0;
}
