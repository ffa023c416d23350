// Pictures put onto the open DeferredBlits scope's target as pending copies.
#include "platform/surface_pictures.h"

#include "platform/surface_deferred.h"

namespace plat {
// Put repeats none of these tests, so they must still hold when it is called. The clipped
// rectangle is not needed, only whether d passes.
bool SurfacePictures::Takes(const Surface& target, const RECT& d) {
  RECT unused;
  return deferred::Target() == &target && target.Usable() == Result::Ok && target.clipper_ == nullptr &&
         !target.primary_ && target.CheckRect(&d, &unused);
}

// On failure neither output is written. On success bits points into the surface's own memory, not
// at a copy, and rows are pitch bytes apart.
Result SurfacePictures::Read(const Surface& surface, const RECT& r, const uint8_t** bits, long* pitch) {
  if (bits == nullptr || pitch == nullptr) return Result::InvalidParams;
  // Must come before the pixels are read, or they would lack the copies still waiting.
  if (deferred::Target() == &surface) SettleDeferredBlits();
  surface.FetchShownPart();
  if (Result u = surface.Usable(); u != Result::Ok) return u;
  RECT area;
  if (!surface.CheckRect(&r, &area)) return Result::InvalidRect;
  *bits = surface.pixels_ + area.top * surface.pitch_ + area.left * surface.format_.BytesPerPixel();
  *pitch = surface.pitch_;
  return Result::Ok;
}

bool SurfacePictures::Put(Surface& target, const RECT& d, const uint8_t* pixels, long pitch, bool keyed) {
  if (target.SkipsCopies()) return true;  // drawn over: nothing is copied, as for a blit
  const int bytes = target.format_.BytesPerPixel();
  // Only the pointer to the picture is stored here, no pixels. The destination starts at d's top
  // left: top 2, left 10, pitch 2560 and 4 bytes per pixel give offset 5160.
  const deferred::Copy copy{target.pixels_ + d.top * target.pitch_ + d.left * bytes,
                            pixels,
                            target.pitch_,
                            pitch,
                            static_cast<int>(d.right - d.left),
                            bytes,
                            ColourKeyMask(target.format_),
                            keyed};
  return deferred::Record(copy, d);
}

}  // namespace plat
