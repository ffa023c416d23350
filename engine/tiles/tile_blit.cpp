// A tile's texture through its palette's blits.
#include "engine/tiles/tile_blit.h"

#include "engine/textures/texpal.h"

// A null clip chooses the unclipped blits, and a widen of 0 the plain ones, which take no argument
// for added edges.
long VkTileBlit(TEXPAL& palette, uint32_t k, long x, long y, uint8_t widen, const RECT* clip) {
  if (clip)
    return widen ? palette.BltTexClippedExtended(k, x, y, widen, clip, nullptr)
                 : palette.BltTexClipped(k, x, y, clip, nullptr);
  return widen ? palette.BltTexExtended(k, x, y, widen) : palette.BltTex(k, x, y);
}
