// Colour fills and blits: plain, stretched with nearest sampling, with source colour key 0,
// and clipped to the destination's clipper.
#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

#include "platform/display.h"
#include "platform/surface.h"

namespace plat {
namespace {

bool Intersect(const RECT& a, const RECT& b, RECT* out) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  if (r.left >= r.right || r.top >= r.bottom) return false;
  *out = r;
  return true;
}

bool Empty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

void WritePixel(uint8_t* p, int bytes, uint32_t v) {
  for (int i = 0; i < bytes; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

uint32_t KeyMask(const PixelFormat& f) {
  const uint32_t rgb = f.redMask | f.greenMask | f.blueMask;
  return rgb != 0 ? rgb : 0xFFu;
}

// Where a blit reads from: the source pixels and the rectangle mapped onto the destination.
struct Source {
  const uint8_t* pixels;
  long pitch;
  RECT rect;
};

static_assert(std::endian::native == std::endian::little, "pixels are read as little-endian words");

template <int Bytes>
uint32_t Load(const uint8_t* p) {
  uint32_t v = 0;
  std::memcpy(&v, p, Bytes);  // little-endian hosts: the pixel's value
  return v;
}

// One row of a blit: the source pixel of each destination column comes from srcX; with the
// key, pixels whose colour bits are all 0 are left out.
template <int Bytes>
void BlitRow(uint8_t* drow, const uint8_t* srow, const long* srcX, int width, uint32_t keyMask, bool keyed) {
  if (keyed) {
    for (int i = 0; i < width; ++i, drow += Bytes) {
      const uint8_t* sp = srow + srcX[i] * Bytes;
      if ((Load<Bytes>(sp) & keyMask) != 0) std::memcpy(drow, sp, Bytes);
    }
  } else {
    for (int i = 0; i < width; ++i, drow += Bytes) std::memcpy(drow, srow + srcX[i] * Bytes, Bytes);
  }
}

using RowFunction = void (*)(uint8_t*, const uint8_t*, const long*, int, uint32_t, bool);

RowFunction RowFor(int bytes) {
  switch (bytes) {
    case 1: return &BlitRow<1>;
    case 2: return &BlitRow<2>;
    case 3: return &BlitRow<3>;
    default: return &BlitRow<4>;
  }
}

// Copies the part of destination rectangle d that is visible (part) from src.rect, scaling
// by nearest sampling against the whole of d so that clipping never shifts the image.
void BlitPart(uint8_t* dstPixels, long dstPitch, int bytes, const RECT& d, const Source& src, const RECT& part,
              uint32_t keyMask, bool keyed) {
  const int64_t dw = d.right - d.left, dh = d.bottom - d.top;
  const int64_t sw = src.rect.right - src.rect.left, sh = src.rect.bottom - src.rect.top;
  const int width = static_cast<int>(part.right - part.left);
  std::vector<long> srcX(static_cast<size_t>(width));
  for (int i = 0; i < width; ++i) srcX[i] = static_cast<long>(src.rect.left + (part.left + i - d.left) * sw / dw);
  const bool sameWidth = (sw == dw);
  const RowFunction row = RowFor(bytes);
  for (long y = part.top; y < part.bottom; ++y) {
    const long sy = static_cast<long>(src.rect.top + (y - d.top) * sh / dh);
    const uint8_t* srow = src.pixels + sy * src.pitch;
    uint8_t* drow = dstPixels + y * dstPitch + part.left * bytes;
    if (sameWidth && !keyed) {
      std::memcpy(drow, srow + srcX[0] * bytes, static_cast<size_t>(width) * bytes);
    } else {
      row(drow, srow, srcX.data(), width, keyMask, keyed);
    }
  }
}

}  // namespace

Result Surface::VisibleParts(const RECT& r, std::vector<RECT>* parts) const {
  parts->clear();
  const RECT bounds{0, 0, width_, height_};
  if (clipper_ == nullptr) {
    RECT cut;
    if (Intersect(r, bounds, &cut)) parts->push_back(cut);
    return Result::Ok;
  }
  std::vector<RECT> clip;
  if (Result res = clipper_->GetClipList(&clip); res != Result::Ok) return res;
  for (const RECT& c : clip) {
    RECT inBounds, cut;
    if (Intersect(c, bounds, &inBounds) && Intersect(r, inBounds, &cut)) parts->push_back(cut);
  }
  return Result::Ok;
}

Result Surface::Fill(const RECT* rect, uint32_t pixel) {
  if (Result r = Usable(); r != Result::Ok) return r;
  RECT area{0, 0, width_, height_};
  if (rect != nullptr) {
    if (Empty(*rect)) return Result::InvalidRect;
    // Without a clipper a rectangle must lie on the surface; a clipper cuts it instead.
    if (clipper_ == nullptr && !CheckRect(rect, &area)) return Result::InvalidRect;
    area = *rect;
  }
  std::vector<RECT> parts;
  if (Result r = VisibleParts(area, &parts); r != Result::Ok) return r;
  const int bytes = format_.BytesPerPixel();
  // One row of the colour, copied into every row of each part.
  std::vector<uint8_t> pattern(static_cast<size_t>(width_) * bytes);
  for (int x = 0; x < width_; ++x) WritePixel(&pattern[static_cast<size_t>(x) * bytes], bytes, pixel);
  for (const RECT& part : parts) {
    const size_t rowBytes = static_cast<size_t>(part.right - part.left) * bytes;
    for (long y = part.top; y < part.bottom; ++y) {
      std::memcpy(pixels_ + y * pitch_ + part.left * bytes, pattern.data(), rowBytes);
    }
  }
  return Result::Ok;
}

Result Surface::Blt(const RECT* dstRect, Surface& src, const RECT* srcRect, uint32_t options) {
  if (Result r = Usable(); r != Result::Ok) return r;
  if (&src != this) {
    if (Result r = src.Usable(); r != Result::Ok) return r;
  }
  if (!(src.format_ == format_)) return Result::InvalidParams;
  RECT s;
  if (!src.CheckRect(srcRect, &s)) return Result::InvalidRect;
  RECT d{0, 0, width_, height_};
  if (dstRect != nullptr) {
    if (Empty(*dstRect)) return Result::InvalidRect;
    if (clipper_ == nullptr && !CheckRect(dstRect, &d)) return Result::InvalidRect;
    d = *dstRect;
  }
  std::vector<RECT> parts;
  if (Result r = VisibleParts(d, &parts); r != Result::Ok) return r;

  Source from{src.pixels_, src.pitch_, s};
  std::vector<uint8_t> copy;
  if (&src == this) {
    // Overlapping blits within one surface read from a snapshot.
    try {
      copy = storage_;
    } catch (const std::bad_alloc&) {
      return Result::OutOfMemory;
    }
    from.pixels = copy.data();
  }
  const bool keyed = (options & kBltSourceColourKey) != 0;
  for (const RECT& part : parts) {
    BlitPart(pixels_, pitch_, format_.BytesPerPixel(), d, from, part, KeyMask(format_), keyed);
  }
  if (primary_ && display_ != nullptr && !parts.empty()) {
    RECT touched = parts.front();
    for (const RECT& part : parts) {
      touched = RECT{std::min(touched.left, part.left), std::min(touched.top, part.top),
                     std::max(touched.right, part.right), std::max(touched.bottom, part.bottom)};
    }
    display_->Present(*this, &touched);
  }
  return Result::Ok;
}

}  // namespace plat
