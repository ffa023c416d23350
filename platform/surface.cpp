// Surfaces: memory, locking and the lost state.
#include "platform/surface.h"

#include <algorithm>
#include <new>

#include "platform/display.h"
#include "platform/gdi_internal.h"
#include "platform/surface_deferred.h"

namespace plat {
namespace {

constexpr int kMaxSurfaceSide = 16384;

long RowBytes(int width, const PixelFormat& format) {
  // Rows start on 4-byte boundaries, as display memory does.
  return (static_cast<long>(width) * format.BytesPerPixel() + 3) & ~3L;
}

bool KnownSurfaceFormat(const PixelFormat& f) {
  return f == FormatForDepth(15) || f == FormatForDepth(16) || f == FormatForDepth(24) || f == FormatForDepth(32) ||
         f == FormatForDepth(8);
}

}  // namespace

Surface::Surface(int width, int height, const PixelFormat& format, MemoryPlacement placement, long extraPitchBytes)
    : width_(width),
      height_(height),
      pitch_(RowBytes(width, format) + extraPitchBytes),
      format_(format),
      placement_(placement) {
  storage_.assign(static_cast<size_t>(pitch_) * static_cast<size_t>(height_), 0);
  pixels_ = storage_.data();
}

Surface::~Surface() {
  FetchShownPart();  // lets what holds the part forget this surface
  SetClipper(nullptr);
  deferred::Forget(this);
  if (dc_ != nullptr) gdi::DestroyDC(dc_);
}

Result CreateOffscreenSurface(int width, int height, const PixelFormat& format, MemoryPlacement placement,
                              std::unique_ptr<Surface>* out, long extraPitchBytes) {
  if (out == nullptr || width < 1 || height < 1 || width > kMaxSurfaceSide || height > kMaxSurfaceSide ||
      extraPitchBytes < 0 || extraPitchBytes > 4096 || !KnownSurfaceFormat(format)) {
    return Result::InvalidParams;
  }
  try {
    out->reset(new Surface(width, height, format, placement, extraPitchBytes));
  } catch (const std::bad_alloc&) {
    return Result::OutOfMemory;
  }
  return Result::Ok;
}

Result Surface::Lock(const RECT* rect, void** bits, long* pitch) {
  if (bits == nullptr) return Result::InvalidParams;
  SettleDeferredBlits();
  FetchShownPart();
  *bits = nullptr;
  if (Result r = Usable(); r != Result::Ok) return r;
  RECT area;
  if (!CheckRect(rect, &area)) return Result::InvalidRect;
  locked_ = true;
  *bits = pixels_ + area.top * pitch_ + area.left * format_.BytesPerPixel();
  if (pitch != nullptr) *pitch = pitch_;
  return Result::Ok;
}

Result Surface::Unlock() {
  if (!locked_) return Result::NotLocked;
  locked_ = false;
  return lost_ ? Result::SurfaceLost : Result::Ok;
}

std::vector<Surface*> Surface::Pages() {
  std::vector<Surface*> pages{this};
  for (auto& page : chain_) pages.push_back(page.get());
  return pages;
}

bool Surface::IsLost() const { return lost_; }

void Surface::MakeLost() {
  SettleDeferredBlits();
  FetchShownPart();
  // A display takes the memory of a whole flip chain at once.
  for (Surface* page : Pages()) page->lost_ = true;
}

Result Surface::Restore() {
  SettleDeferredBlits();
  for (Surface* page : Pages()) {
    if (!page->lost_) continue;
    page->lost_ = false;
    std::fill(page->storage_.begin(), page->storage_.end(), uint8_t{0});
  }
  return Result::Ok;
}

Result Surface::Flip() {
  if (chain_.empty()) return Result::InvalidObject;
  SettleDeferredBlits();
  // Page 0 is this surface, page i the back buffer i - 1; a flip every frame allocates nothing.
  const auto page = [this](size_t i) { return i == 0 ? this : chain_[i - 1].get(); };
  const size_t pages = chain_.size() + 1;
  for (size_t i = 0; i < pages; ++i) {
    if (page(i)->lost_) return Result::SurfaceLost;
    if (page(i)->locked_ || page(i)->dc_ != nullptr) return Result::SurfaceBusy;
  }
  // The front page takes the first back page's memory, each back page the next one's, and the
  // last back page the old front page's: the pages really swap, nothing is copied.
  for (size_t i = 0; i + 1 < pages; ++i) page(i)->storage_.swap(page(i + 1)->storage_);
  for (size_t i = 0; i < pages; ++i) page(i)->pixels_ = page(i)->storage_.data();
  if (display_ != nullptr) display_->Present(*this, nullptr);
  return Result::Ok;
}

Result Surface::GetDC(HDC* dc) {
  if (dc == nullptr) return Result::InvalidParams;
  SettleDeferredBlits();
  FetchShownPart();
  *dc = nullptr;
  if (Result r = Usable(); r != Result::Ok) return r;
  if (format_.depth == 8) return Result::Unsupported;
  dc_ = gdi::CreateSurfaceDC(this);
  if (dc_ == nullptr) return Result::OutOfMemory;
  *dc = dc_;
  return Result::Ok;
}

Result Surface::ReleaseDC(HDC dc) {
  if (dc == nullptr || dc != dc_) return Result::InvalidParams;
  gdi::DestroyDC(dc_);
  dc_ = nullptr;
  return lost_ ? Result::SurfaceLost : Result::Ok;
}

}  // namespace plat
