// Stretching blocks of 32-bit pixels into a device context, nearest sample per pixel.
#include <algorithm>
#include <cstring>

#include "platform/gdi_internal.h"

namespace plat {
namespace {

// Copies 32-bit pixel blocks into a context, scaled and mirrored as asked. StretchDIBits checks
// the arguments and orders the destination edges; on a recording context it stores a copy of the
// pixels with a call to itself, otherwise it hands a Block to Stretch. Stretch walks the visible
// parts from DrawableParts and maps each pixel back to one source sample, so clipped pixels cost
// nothing. This limit bounds each side of a block, which keeps a recorded copy to at most 1 GiB.
constexpr long kMaxBlockSide = 16384;

struct Block {
  const uint8_t* bits;
  long width, height;
  bool topDown;
  uint32_t Pixel(long x, long y) const {
    // Here y counts from the picture's top row. In a bottom-up block of height 3, y = 0 reads
    // stored row 2.
    const long row = topDown ? y : height - 1 - y;
    const uint8_t* p = bits + (row * width + x) * 4;
    return static_cast<uint32_t>(p[0] | p[1] << 8 | p[2] << 16);
  }
};

// Destination pixel (x, y) of the rectangle takes the source pixel at the same relative place;
// a negative destination or source size mirrors.
void Stretch(DeviceContextImpl& dc, const RECT& dst, long wDst, long hDst, long xSrc, long ySrc, long wSrc, long hSrc,
             const Block& block) {
  Surface& s = *dc.surface;
  for (const RECT& part : gdi::DrawableParts(dc, dst)) {
    for (long y = part.top; y < part.bottom; ++y) {
      // Taking off the origin and the rectangle's top gives the row within the whole destination,
      // so clipping does not shift the picture.
      const long dy = y - dc.origin.y - dst.top;
      const long rowInDst = hDst < 0 ? (-hDst - 1 - dy) : dy;
      // Doubling 2 source rows to 4 gives offsets 0, 0, 1, 1, since the division rounds down.
      const long sy = ySrc + rowInDst * hSrc / (hDst < 0 ? -hDst : hDst);
      for (long x = part.left; x < part.right; ++x) {
        const long dx = x - dc.origin.x - dst.left;
        const long colInDst = wDst < 0 ? (-wDst - 1 - dx) : dx;
        // With xDst 10 and wDst -4 the rectangle spans 6 to 10; its leftmost pixel has dx 0 and
        // takes column 3, so the row is mirrored.
        const long sx = xSrc + colInDst * wSrc / (wDst < 0 ? -wDst : wDst);
        // A source rectangle may reach outside the block; pixels without a sample keep what was
        // there.
        if (sx < 0 || sy < 0 || sx >= block.width || sy >= block.height) continue;
        const uint32_t rgb = block.Pixel(sx, sy);
        gdi::PutPixel(s, x, y, PackColour(s.Format(), (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
      }
    }
  }
}

}  // namespace

int StretchDIBits(HDC hdc, int xDst, int yDst, int wDst, int hDst, int xSrc, int ySrc, int wSrc, int hSrc,
                  const void* bits, const BitmapInfo& info) {
  DeviceContextImpl* dc = gdi::Context(hdc);
  if (dc == nullptr || bits == nullptr || info.bitCount != 32 || info.width < 1 || info.width > kMaxBlockSide ||
      info.height == 0 || info.height > kMaxBlockSide || info.height < -kMaxBlockSide || wDst == 0 || hDst == 0 ||
      wSrc <= 0 || hSrc <= 0) {
    return 0;
  }
  const long height = info.height < 0 ? -info.height : info.height;
  // The far edge is summed as a long: near the ends of int it lies beyond them.
  const long x0 = xDst, y0 = yDst, x1 = x0 + wDst, y1 = y0 + hDst;
  const RECT dst{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
  if (dc->recording) {
    gdi::GrowFrame(*dc, dst);
    const size_t bytes = static_cast<size_t>(info.width) * height * 4;
    // The caller's pixels need only last for this call, so the record keeps the whole block, not
    // just the source part.
    std::vector<uint8_t> copy(static_cast<const uint8_t*>(bits), static_cast<const uint8_t*>(bits) + bytes);
    const BitmapInfo infoCopy = info;
    dc->recording->records.push_back([=, copy = std::move(copy)](HDC target, const MetafileMapping& map) {
      StretchDIBits(target, static_cast<int>(map.X(xDst)), static_cast<int>(map.Y(yDst)),
                    static_cast<int>(map.Width(wDst)), static_cast<int>(map.Height(hDst)), xSrc, ySrc, wSrc, hSrc,
                    copy.data(), infoCopy);
    });
    return static_cast<int>(hSrc);
  }
  if (dc->surface == nullptr) return 0;
  const Block block{static_cast<const uint8_t*>(bits), info.width, height, info.height < 0};
  Stretch(*dc, dst, wDst, hDst, xSrc, ySrc, wSrc, hSrc, block);
  return static_cast<int>(hSrc);
}

}  // namespace plat
