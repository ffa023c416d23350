// The rectangle arithmetic of texture blits: the copied edge column and row, clipping against
// the caller's clip rectangle and the inset margins, for plain and stretched blits alike.
#pragma once
#include <cstdint>

#include "platform/win_types.h"

namespace texrects {

// Edge flag 1 adds the copied column on the right, 2 the copied row at the bottom. Inline: a
// frame's tiles ask it thousands of times.
inline void AddEdges(RECT* src, RECT* dst, uint8_t edges, bool widened, bool heightened) {
  if ((edges & 1) != 0 && widened) {
    ++src->right;
    ++dst->right;
  }
  if ((edges & 2) != 0 && heightened) {
    ++src->bottom;
    ++dst->bottom;
  }
}

// Clips dst to clip and src along with it, then applies the inset margins (measured inwards
// from bounds, the texture's rectangle in the palette surface). rx, ry: source pixels per
// destination pixel. False when nothing is left to draw.
bool Fit(RECT* src, RECT* dst, const RECT& bounds, const RECT* clip, const RECT* inset, double rx, double ry);

}  // namespace texrects
