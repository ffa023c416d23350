// Colour fills and blits: plain, stretched with nearest sampling, with source colour key 0,
// and clipped to the destination's clipper. Blits and fills are drawn every frame thousands of
// times, so they do no heap work of their own once a surface has drawn: the clip rectangles
// and the snapshot of an overlapping self-blit live in buffers the surface keeps.
#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

#include "platform/capture.h"
#include "platform/display.h"
#include "platform/surface.h"
#include "platform/surface_deferred.h"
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

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

void WritePixel(uint8_t* p, int bytes, uint32_t v) {
  for (int i = 0; i < bytes; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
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

// Copies the part of destination rectangle d that is visible (part) from src.rect, scaling
// by nearest sampling against the whole of d so that clipping never shifts the image.
void BlitPart(uint8_t* dstPixels, long dstPitch, int bytes, const RECT& d, const Source& src, const RECT& part,
              uint32_t keyMask, bool keyed) {
  const int64_t dw = d.right - d.left, dh = d.bottom - d.top;
  const int64_t sw = src.rect.right - src.rect.left, sh = src.rect.bottom - src.rect.top;
  const uint8_t* sourceTop = src.pixels + src.rect.top * src.pitch;
  if (sw == dw) {
    // Equal widths: whole rows at once.
    const int width = static_cast<int>(part.right - part.left);
    const long from = (src.rect.left + (part.left - d.left)) * bytes;
    const size_t rowBytes = static_cast<size_t>(width) * bytes;
    rows::NearestStep line(part.top - d.top, sh, dh);
    for (long y = part.top; y < part.bottom; ++y, line.Next()) {
      uint8_t* drow = dstPixels + y * dstPitch + part.left * bytes;
      const uint8_t* srow = sourceTop + line.Value() * src.pitch + from;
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
    rows::FillColumnOffsets(offsets, n, x - d.left, sw, dw, src.rect.left, bytes);
    rows::NearestStep line(part.top - d.top, sh, dh);
    for (long y = part.top; y < part.bottom; ++y, line.Next())
      rows::CopySampled(dstPixels + y * dstPitch + x * bytes, sourceTop + line.Value() * src.pitch, offsets, n, bytes,
                        keyMask, keyed);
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
  SettleDeferredBlits();
  FetchShownPart();
  RECT area{0, 0, width_, height_};
  if (rect != nullptr) {
    if (Empty(*rect)) return Result::InvalidRect;
    // Without a clipper a rectangle must lie on the surface; a clipper cuts it instead.
    if (clipper_ == nullptr && !CheckRect(rect, &area)) return Result::InvalidRect;
    area = *rect;
  }
  if (SkipsCopies()) return Result::Ok;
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

bool Surface::Deferrable(const Surface& src, const RECT& s, const RECT& d) const {
  // Only copies that need no clip list, no scaling and no snapshot, into a surface that does
  // not show what it is given at once. Without a clipper d lies on the surface (checked).
  return deferred::Target() == this && &src != this && clipper_ == nullptr && !primary_ &&
         s.right - s.left == d.right - d.left && s.bottom - s.top == d.bottom - d.top;
}

bool Surface::ShownFrom(const Surface& src, const RECT& s, const RECT& d, bool keyed) {
  // A plain copy of a whole window's worth into the desktop: the display may show it straight
  // from the source and leave the desktop's copy to the window that holds it.
  if (!primary_ || display_ == nullptr || keyed || &src == this || s.right - s.left != d.right - d.left ||
      s.bottom - s.top != d.bottom - d.top || partsScratch_.size() != 1 || !Same(partsScratch_.front(), d))
    return false;
  const int bytes = format_.BytesPerPixel();
  const PageView view{src.pixels_ + s.top * src.pitch_ + s.left * bytes, src.pitch_, static_cast<int>(d.right - d.left),
                      static_cast<int>(d.bottom - d.top), format_};
  switch (display_->ShowFrom(*this, d, view)) {
    case Display::Shown::kHeld: return true;
    case Display::Shown::kOnly: {
      FetchShownPart();
      const Source from{src.pixels_, src.pitch_, s};
      BlitPart(pixels_, pitch_, bytes, d, from, d, ColourKeyMask(format_), false);
      return true;
    }
    case Display::Shown::kNo: break;
  }
  return false;
}

void CheckedSource::Check(Surface& target, Surface& source, bool keyed) {
  target_ = &target;
  source_ = &source;
  keyed_ = keyed;
  keyMask_ = ColourKeyMask(target.format_);
  // What Surface::Blt checks of the two surfaces before it records a copy.
  ok_ = deferred::Target() == &target && &source != &target && target.Usable() == Result::Ok &&
        source.Usable() == Result::Ok && source.format_ == target.format_ && target.clipper_ == nullptr &&
        !target.primary_;
}

Result Surface::Blt(const RECT* dstRect, Surface& src, const RECT* srcRect, uint32_t options) {
  if (Result r = Usable(); r != Result::Ok) return r;
  src.FetchShownPart();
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
  if (SkipsCopies()) return Result::Ok;
  const int bytes = format_.BytesPerPixel();
  const bool keyed = (options & kBltSourceColourKey) != 0;
  if (Deferrable(src, s, d)) {
    const deferred::Copy copy{pixels_ + d.top * pitch_ + d.left * bytes,
                              src.pixels_ + s.top * src.pitch_ + s.left * bytes,
                              pitch_,
                              src.pitch_,
                              static_cast<int>(d.right - d.left),
                              bytes,
                              ColourKeyMask(format_),
                              keyed};
    if (deferred::Record(copy, d)) return Result::Ok;
  }
  SettleDeferredBlits();
  if (Result r = VisibleParts(d, &partsScratch_); r != Result::Ok) return r;
  if (ShownFrom(src, s, d, keyed)) return Result::Ok;
  FetchShownPart();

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
  for (const RECT& part : partsScratch_) BlitPart(pixels_, pitch_, bytes, d, from, part, ColourKeyMask(format_), keyed);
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
