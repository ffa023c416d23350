// Colour fills and blits: plain, stretched with nearest sampling, with source colour key 0,
// and clipped to the destination's clipper. Blits and fills are drawn every frame thousands of
// times, so they do no heap work of their own once a surface has drawn: the clip rectangles
// and the snapshot of an overlapping self-blit live in buffers the surface keeps.
#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

#include "platform/display.h"
#include "platform/surface.h"
#include "platform/surface_rows.h"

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

static_assert(std::endian::native == std::endian::little, "pixels are read as little-endian words");

// Where a blit reads from: the source pixels and the rectangle mapped onto the destination.
struct Source {
  const uint8_t* pixels;
  long pitch;
  RECT rect;
};

// Columns sampled per pass of a stretched blit: the offsets live on the stack.
constexpr int kColumnChunk = 256;

// Byte offsets of the nearest source column for n destination columns starting `first`
// columns right of the destination rectangle's left edge: column c takes
// srcLeft + c * sw / dw, stepped exactly with an integer remainder instead of a division.
void FillColumnOffsets(uint32_t* out, int n, int64_t first, int64_t sw, int64_t dw, int64_t srcLeft, int bytes) {
  int64_t q = first * sw / dw, r = first * sw % dw;
  const int64_t dq = sw / dw, dr = sw % dw;
  for (int i = 0; i < n; ++i) {
    out[i] = static_cast<uint32_t>((srcLeft + q) * bytes);
    q += dq;
    r += dr;
    if (r >= dw) {
      r -= dw;
      ++q;
    }
  }
}

// Copies the part of destination rectangle d that is visible (part) from src.rect, scaling
// by nearest sampling against the whole of d so that clipping never shifts the image.
void BlitPart(uint8_t* dstPixels, long dstPitch, int bytes, const RECT& d, const Source& src, const RECT& part,
              uint32_t keyMask, bool keyed) {
  const int64_t dw = d.right - d.left, dh = d.bottom - d.top;
  const int64_t sw = src.rect.right - src.rect.left, sh = src.rect.bottom - src.rect.top;
  const auto sourceRow = [&](long y) {
    return src.pixels + (src.rect.top + (y - d.top) * sh / dh) * src.pitch;
  };
  if (sw == dw) {
    // Equal widths: whole rows at once.
    const int width = static_cast<int>(part.right - part.left);
    const long from = (src.rect.left + (part.left - d.left)) * bytes;
    const size_t rowBytes = static_cast<size_t>(width) * bytes;
    for (long y = part.top; y < part.bottom; ++y) {
      uint8_t* drow = dstPixels + y * dstPitch + part.left * bytes;
      const uint8_t* srow = sourceRow(y) + from;
      if (keyed)
        rows::CopyKeyed(drow, srow, width, bytes, keyMask);
      else
        std::memcpy(drow, srow, rowBytes);
    }
    return;
  }
  uint32_t offsets[kColumnChunk];
  for (long x = part.left; x < part.right; x += kColumnChunk) {
    const int n = static_cast<int>(std::min<long>(kColumnChunk, part.right - x));
    FillColumnOffsets(offsets, n, x - d.left, sw, dw, src.rect.left, bytes);
    for (long y = part.top; y < part.bottom; ++y)
      rows::CopySampled(dstPixels + y * dstPitch + x * bytes, sourceRow(y), offsets, n, bytes, keyMask, keyed);
  }
}

}  // namespace

Result Surface::VisibleParts(const RECT& r, std::vector<RECT>* parts) {
  parts->clear();
  const RECT bounds{0, 0, width_, height_};
  if (clipper_ == nullptr) {
    RECT cut;
    if (Intersect(r, bounds, &cut)) parts->push_back(cut);
    return Result::Ok;
  }
  if (Result res = clipper_->GetClipList(&clipScratch_); res != Result::Ok) return res;
  for (const RECT& c : clipScratch_) {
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
  if (Result r = VisibleParts(area, &partsScratch_); r != Result::Ok) return r;
  const int bytes = format_.BytesPerPixel();
  for (const RECT& part : partsScratch_) {
    // The part's first row takes the colour; every other row is a copy of it.
    uint8_t* first = pixels_ + part.top * pitch_ + part.left * bytes;
    const long width = part.right - part.left;
    for (long x = 0; x < width; ++x) WritePixel(first + x * bytes, bytes, pixel);
    const size_t rowBytes = static_cast<size_t>(width) * bytes;
    for (long y = part.top + 1; y < part.bottom; ++y) std::memcpy(first + (y - part.top) * pitch_, first, rowBytes);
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
  if (Result r = VisibleParts(d, &partsScratch_); r != Result::Ok) return r;

  const int bytes = format_.BytesPerPixel();
  Source from{src.pixels_, src.pitch_, s};
  RECT overlap;
  if (&src == this && Intersect(s, d, &overlap)) {
    // A blit onto an overlapping part of its own surface reads a snapshot of the source
    // rectangle, so every pixel comes from the old image whatever the direction of the copy.
    const size_t rowBytes = static_cast<size_t>(s.right - s.left) * bytes;
    try {
      snapshot_.resize(rowBytes * static_cast<size_t>(s.bottom - s.top));
    } catch (const std::bad_alloc&) {
      return Result::OutOfMemory;
    }
    for (long y = s.top; y < s.bottom; ++y)
      std::memcpy(snapshot_.data() + (y - s.top) * rowBytes, pixels_ + y * pitch_ + s.left * bytes, rowBytes);
    from = Source{snapshot_.data(), static_cast<long>(rowBytes), RECT{0, 0, s.right - s.left, s.bottom - s.top}};
  }
  const bool keyed = (options & kBltSourceColourKey) != 0;
  for (const RECT& part : partsScratch_) BlitPart(pixels_, pitch_, bytes, d, from, part, KeyMask(format_), keyed);
  if (primary_ && display_ != nullptr && !partsScratch_.empty()) {
    RECT touched = partsScratch_.front();
    for (const RECT& part : partsScratch_) {
      touched = RECT{std::min(touched.left, part.left), std::min(touched.top, part.top),
                     std::max(touched.right, part.right), std::max(touched.bottom, part.bottom)};
    }
    display_->Present(*this, &touched);
  }
  return Result::Ok;
}

}  // namespace plat
