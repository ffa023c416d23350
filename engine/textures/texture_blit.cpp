// Drawing textures from a palette's surface into the render target: plain, with the copied
// edge column and row, clipped, stretched, and rotated in software. Every surface blit shares
// one bounded retry and recovery scheme, so a busy or lost surface never hangs the frame.
#include <cmath>
#include <cstring>

#include "engine/log.h"
#include "engine/textures/texpal.h"
#include "engine/textures/texture_pictures.h"
#include "engine/textures/texture_rects.h"
#include "platform/surface.h"

namespace {

// A surface that stays busy this many times running is not waited for any longer: the blit is
// skipped rather than stalling the frame for ever.
constexpr int kMaxBltAttempts = 16;

const char* NameOf(const TEXPAL& p) {
  const char* n = p.GetName();
  return n != nullptr ? n : "";
}

}  // namespace

// With nullPalette_ set, k is ignored and the frame is drawn by chance on each call. Otherwise k
// comes back without a range check, and the drawing methods index frameRects_ with it, so their
// callers must pass a k below the frame count.
long TEXPAL::its_PickTexture(uint32_t k) const {
  // Unresolved references flicker between the noise textures.
  if (nullPalette_ != 0 && texCount_ > 0) return VELDRAKON::its_Rand() % texCount_;
  return static_cast<long>(k);
}

// Returns 0 for a skipped blit as well as a made one, so 0 does not prove that pixels changed; -1
// means no surface, no target or a failure that retrying cannot cure. form only picks the log
// text: 1 plain, 2 with edges, 3 clipped, 4 clipped with edges, 5 stretched.
long TEXPAL::its_BltRect(const RECT& dst, const RECT& src, int form) {
  if (!surface_ || target_ == nullptr) return -1;
  const uint32_t options = colourKeyOn_ != 0 ? plat::kBltSourceColourKey : plat::kBltPlain;
  bool restored = false;
  for (int attempt = 0; attempt < kMaxBltAttempts; ++attempt) {
    const plat::Result r = target_->Blt(&dst, *surface_, &src, options);
    switch (r) {
      case plat::Result::Ok: return 0;
      case plat::Result::SurfaceBusy:
        // A lock still held on the palette's surface would keep every further attempt busy, so it
        // is released before the next one.
        if (surface_->IsLocked()) surface_->Unlock();
        continue;
      case plat::Result::StillDrawing: continue;
      case plat::Result::InvalidRect:
        if (form == 1)
          VkLogError("[EXCEPTION] Texture blting exception #1 has occurred %s [%d, %d, %d, %d].", NameOf(*this),
                     static_cast<int>(dst.top), static_cast<int>(dst.left), static_cast<int>(dst.bottom),
                     static_cast<int>(dst.right));
        else
          VkLogError("[EXCEPTION] Texture blting exception #%d has occurred.", form);
        // Reported as done: the same rectangles would be refused again on each attempt, and one
        // bad tile need not fail its caller.
        return 0;
      default: break;
    }
    // Only the palette's surface can be restored here, so a lost target goes back to the caller,
    // without a log entry.
    if (target_->IsLost()) return -1;
    if (!surface_->IsLost()) {
      // The source is intact, so restoring would not help. These three results fail quietly;
      // others are logged with the platform's error.
      if (r != plat::Result::SurfaceLost && r != plat::Result::InvalidObject && r != plat::Result::InvalidParams) {
        VkLogError("[EXCEPTION] Could not perform texture blt: ");
        VkLogAppendPlatError(r);
      }
      return -1;
    }
    // A lost palette surface is restored and redrawn once; the blit is then tried again.
    if (restored || RestoreTexture() != 0) return -1;
    restored = true;
  }
  VkLogWarning("[EXCEPTION] Texture blt of \"%s\" skipped: the surfaces stayed busy.", NameOf(*this));
  return 0;
}

long TEXPAL::BltTex(uint32_t k, long x, long y) { return BltTexExtended(k, x, y, 0) == 0 ? 0 : -1; }

// Builds the source and target rectangles for a tile drawn 1:1. At x = 10 with a scaled width of
// 32 the target runs from 10 to 42, before edges. False means that fitting left nothing to draw,
// which callers treat as success.
bool TEXPAL::its_TileRects(const RECT& frame, long x, long y, uint8_t edges, bool fitted, const RECT* clip,
                           const RECT* inset, RECT* src, RECT* dst) const {
  *src = frame;
  *dst = RECT{x, y, x + scaledFrameWidth_, y + scaledFrameHeight_};
  const RECT unclipped = *dst;
  texrects::AddEdges(src, dst, edges, widenByOne_ != 0, heightenByOne_ != 0);
  if (!fitted) return true;
  // The limits for fitting are the frame grown by the same edges as src; with the bare frame as
  // limit the copied column or row would lie outside it. AddEdges grows two rectangles at once,
  // hence the throwaway target.
  RECT bounds = frame, unusedDst = unclipped;
  texrects::AddEdges(&bounds, &unusedDst, edges, widenByOne_ != 0, heightenByOne_ != 0);
  return texrects::Fit(src, dst, bounds, clip, inset, 1.0, 1.0);
}

long TEXPAL::BltTexExtended(uint32_t k, long x, long y, uint8_t edges) {
  if (scaleTripped_ != 0 || !surface_) return -1;
  RECT src, dst;
  its_TileRects(frameRects_[static_cast<size_t>(its_PickTexture(k))], x, y, edges, false, nullptr, nullptr, &src, &dst);
  return its_BltRect(dst, src, edges == 0 ? 1 : 2);
}

long TEXPAL::BltTexClipped(uint32_t k, long x, long y, const RECT* clip, const RECT* inset) {
  return BltTexClippedExtended(k, x, y, 0, clip, inset);
}

long TEXPAL::BltTexClippedExtended(uint32_t k, long x, long y, uint8_t edges, const RECT* clip, const RECT* inset) {
  if (!surface_) return -1;
  RECT src, dst;
  if (!its_TileRects(frameRects_[static_cast<size_t>(its_PickTexture(k))], x, y, edges, true, clip, inset, &src, &dst))
    return 0;
  return its_BltRect(dst, src, edges == 0 ? 3 : 4);
}

// Gives 1 with both rectangles set, 0 when the tile is clipped away and -1 when it is no plain
// tile. k is used as given, without the random choice of its_PickTexture, so the answer is
// repeatable.
int TEXPAL::PlainTileRects(uint32_t k, long x, long y, uint8_t edges, const RECT* clip, RECT* src, RECT* dst) const {
  if (!MakesPlainTiles() || k >= frameRects_.size()) return -1;
  return its_TileRects(frameRects_[k], x, y, edges, clip != nullptr, clip, nullptr, src, dst) ? 1 : 0;
}

bool TEXPAL::CopiesOpaquely(uint32_t k, long x, long y, uint8_t edges, const RECT* clip, RECT* dst) const {
  if (colourKeyOn_ != 0) return false;
  RECT src;
  switch (PlainTileRects(k, x, y, edges, clip, &src, dst)) {
    case 1: return target_->CopiesWhole(*dst, *surface_, src);
    case 0: *dst = RECT{}; return true;  // clipped away: nothing to copy
    default: return false;
  }
}

long TEXPAL::BltTexStretch(uint32_t k, const RECT* dest, const RECT* clip, const RECT* inset) {
  if (!surface_ || dest == nullptr) return -1;
  // Must come before the ratios below, which divide by these extents.
  if (dest->right - dest->left < 1 || dest->bottom - dest->top < 1) return 0;
  const RECT frame = frameRects_[static_cast<size_t>(its_PickTexture(k))];
  RECT src = frame, dst = *dest;
  // Source pixels per target pixel, taken before clipping changes either rectangle: a frame 64
  // wide on a target 32 wide gives 2.0.
  const double rx = double(src.right - src.left) / double(dst.right - dst.left);
  const double ry = double(src.bottom - src.top) / double(dst.bottom - dst.top);
  if (!texrects::Fit(&src, &dst, frame, clip, inset, rx, ry)) return 0;
  // A picture in memory is tried first; when none can be made or put, the ordinary stretching blit
  // draws the same rectangles.
  if (target_ != nullptr && texpictures::PutStretched(*target_, dst, *surface_, src, colourKeyOn_ != 0)) return 0;
  return its_BltRect(dst, src, 5);
}

// The result is the reverse of the blits above: 1 for success, 0 for failure. RenderToDC hands
// back null when it has drawn, or else the reason as text.
int TEXPAL::StretchToDC(uint32_t k, HDC dc, const RECT* dest, const RECT* source) {
  if (const char* refused = image_.RenderToDC(k, dc, dest, source)) {
    VkLogError("[EXCEPTION] Could not stretch blt texture to given DC: %s", refused);
    return 0;
  }
  return 1;
}
