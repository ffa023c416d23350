/*
 * Trims a source and destination rectangle together before a blit, so both keep covering the same
 * pixels. Fit clips to the caller's rectangle first, then applies the inset margins to what is
 * left, changing both rectangles in place. The ratios turn destination distances into source ones
 * and their inverses turn them back.
 */
#include "engine/textures/texture_rects.h"

#include <algorithm>
#include <cmath>

namespace texrects {

namespace {

// Rounds down: 3 destination pixels at a ratio of 0.5 make 1 source pixel.
long Scaled(long distance, double ratio) { return static_cast<long>(std::floor(double(distance) * ratio)); }

bool Clip(RECT* src, RECT* dst, const RECT& clip, double rx, double ry) {
  // Edges are half-open, so rectangles that only touch share no pixel.
  if (dst->right <= clip.left || dst->left >= clip.right || dst->bottom <= clip.top || dst->top >= clip.bottom)
    return false;
  if (dst->left < clip.left) {
    // Measured from the old edge, so this must precede the move of dst.
    src->left += Scaled(clip.left - dst->left, rx);
    dst->left = clip.left;
  }
  if (dst->right > clip.right) {
    src->right -= Scaled(dst->right - clip.right, rx);
    dst->right = clip.right;
  }
  if (dst->top < clip.top) {
    src->top += Scaled(clip.top - dst->top, ry);
    dst->top = clip.top;
  }
  if (dst->bottom > clip.bottom) {
    src->bottom -= Scaled(dst->bottom - clip.bottom, ry);
    dst->bottom = clip.bottom;
  }
  return true;
}

// The destination moves by the destination pixels the trimmed source pixels covered.
void Inset(RECT* src, RECT* dst, const RECT& bounds, const RECT& margins, double rx, double ry) {
  // Negative margins count as 0; src is still held within bounds.
  const long ml = std::max(margins.left, 0L), mt = std::max(margins.top, 0L);
  const long mr = std::max(margins.right, 0L), mb = std::max(margins.bottom, 0L);
  if (src->left < bounds.left + ml) {
    const long d = bounds.left + ml - src->left;
    src->left += d;
    dst->left += Scaled(d, 1.0 / rx);
  }
  if (src->top < bounds.top + mt) {
    const long d = bounds.top + mt - src->top;
    src->top += d;
    dst->top += Scaled(d, 1.0 / ry);
  }
  if (src->right > bounds.right - mr) {
    const long d = src->right - (bounds.right - mr);
    src->right -= d;
    dst->right -= Scaled(d, 1.0 / rx);
  }
  if (src->bottom > bounds.bottom - mb) {
    const long d = src->bottom - (bounds.bottom - mb);
    src->bottom -= d;
    dst->bottom -= Scaled(d, 1.0 / ry);
  }
}

}  // namespace

bool Fit(RECT* src, RECT* dst, const RECT& bounds, const RECT* clip, const RECT* inset, double rx, double ry) {
  if (clip != nullptr && !Clip(src, dst, *clip, rx, ry)) return false;
  if (inset != nullptr) Inset(src, dst, bounds, *inset, rx, ry);
  // Rounding can leave a thin strip with no source pixels, which counts as nothing to draw.
  return src->right > src->left && src->bottom > src->top && dst->right > dst->left && dst->bottom > dst->top;
}

}  // namespace texrects
