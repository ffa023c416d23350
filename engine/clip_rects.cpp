#include "engine/clip_rects.h"

#include <cmath>

namespace {

// One axis: the destination span [from, to) in render pixels and the source span it shows,
// cut to [low, high). Worked in doubles, as a placement far outside the view must not
// overflow on its way to being cut.
bool CutAxis(double from, double to, long low, long high, long frameSize, long* dstFrom, long* dstTo, long* srcFrom,
             long* srcTo) {
  const double size = to - from;
  if (size <= 0 || frameSize <= 0) return false;
  const double perPixel = static_cast<double>(frameSize) / size;
  double sFrom = 0, sTo = static_cast<double>(frameSize);
  if (from < low) {
    sFrom += std::floor((low - from) * perPixel);
    from = low;
  }
  if (to > high) {
    sTo -= std::floor((to - high) * perPixel);
    to = high;
  }
  if (from >= to || sFrom >= sTo) return false;
  *dstFrom = static_cast<long>(from);
  *dstTo = static_cast<long>(to);
  *srcFrom = static_cast<long>(sFrom);
  *srcTo = static_cast<long>(sTo);
  return true;
}

double Extent(double size, double scale, long frameSize) {
  return size == -1.0 ? std::trunc(static_cast<double>(frameSize) * scale) : std::trunc(scale * size);
}

}  // namespace

bool VkClipRects(const VkClipPlacement& p, double scaleX, double scaleY, long frameWidth, long frameHeight,
                 const RECT& view, RECT* dst, RECT* src) {
  if (p.width == 0 || p.height == 0) return false;
  const double left = std::trunc(p.x * scaleX), top = std::trunc(p.y * scaleY);
  const double width = Extent(p.width, scaleX, frameWidth), height = Extent(p.height, scaleY, frameHeight);
  return CutAxis(left, left + width, view.left, view.right, frameWidth, &dst->left, &dst->right, &src->left,
                 &src->right) &&
         CutAxis(top, top + height, view.top, view.bottom, frameHeight, &dst->top, &dst->bottom, &src->top,
                 &src->bottom);
}
