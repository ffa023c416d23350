/*
 * Keeps a pointer to the palette's own frame rectangles, not a copy, and a count of 0 makes Rects
 * refuse.
 */
#include "engine/tiles/tile_frames.h"

#include "engine/textures/texpal.h"

void TileFrames::Take(const TEXPAL& p) {
  count_ = 0;
  if (!p.MakesPlainTiles() || p.FrameRectCount() == 0) return;
  frames_ = &p.FrameRect(0);
  count_ = p.FrameRectCount();
  width_ = p.GetActiveScaledWidth();
  height_ = p.GetActiveScaledHeight();
  widened_ = p.IsWidened() != 0;
  heightened_ = p.IsHeightened() != 0;
}
