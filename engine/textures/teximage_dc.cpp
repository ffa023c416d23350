// Drawing one frame of a source image straight into a device context, stretched to a
// destination rectangle.
#include <algorithm>

#include "engine/textures/teximage.h"
#include "platform/gdi.h"

namespace {

// The source rectangle in frame pixels after the clamps; false when nothing is left to draw.
bool ClampSource(const RECT* given, long frameWidth, long frameHeight, RECT* out) {
  if (given == nullptr) {
    *out = RECT{0, 0, frameWidth, frameHeight};
    return true;
  }
  RECT r = *given;
  r.left = std::max(r.left, 0L);
  if (r.left >= frameWidth) return false;
  r.top = std::max(r.top, 0L);
  if (r.top >= frameHeight) return false;
  r.right = std::clamp(r.right, 0L, frameWidth);
  r.bottom = std::clamp(r.bottom, 0L, frameHeight);
  *out = r;
  return true;
}

}  // namespace

const char* TEXIMAGE::RenderToDC(uint32_t frame, HDC dc, const RECT* dest, const RECT* source) {
  const uint64_t firstRow = uint64_t{frame} * frameHeight_;
  if (firstRow >= imageHeight_)
    return Fail("The frame specified is invalid - (would result in reading over the texture boundry)");
  if (pixels_ == nullptr) return nullptr;
  // A last frame cut short by the image's height has fewer rows than a whole frame; reading a
  // whole frame there would run past the pixel block.
  const long rowsLeft = static_cast<long>(std::min<uint64_t>(frameHeight_, imageHeight_ - firstRow));
  RECT src;
  if (!ClampSource(source, static_cast<long>(frameWidth_), rowsLeft, &src)) return nullptr;
  const RECT dst = dest != nullptr ? *dest : src;
  // The block is described top-down, as it lies in memory, so the source rows count from the
  // top and the frame lands upright without mirroring the destination.
  plat::BitmapInfo header;
  header.width = static_cast<long>(imageWidth_);
  header.height = -static_cast<long>(imageHeight_);
  header.bitCount = 32;
  const long width = src.right - src.left, height = src.bottom - src.top;
  const int drawn = plat::StretchDIBits(dc, static_cast<int>(dst.left), static_cast<int>(dst.top),
                                        static_cast<int>(dst.right - dst.left), static_cast<int>(dst.bottom - dst.top),
                                        static_cast<int>(src.left), static_cast<int>(firstRow + src.top),
                                        static_cast<int>(width), static_cast<int>(height), pixels_, header);
  // The platform reports a failure as no lines drawn where there was something to draw.
  if (drawn <= 0 && width > 0 && height > 0 && dst.right != dst.left && dst.bottom != dst.top)
    return Fail("StretchDIBits() failed: extended error description not available.");
  return nullptr;
}
