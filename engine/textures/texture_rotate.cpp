// The rotated blit: done in software between the locked palette surface (moved to system
// memory once, so reading it stays cheap) and the locked render target.
#include <cmath>
#include <cstring>

#include "engine/log.h"
#include "engine/textures/texpal.h"
#include "engine/textures/texture_rects.h"
#include "engine/textures/texture_rotate.h"
#include "platform/surface.h"

namespace texrotate {

const Tables& SinCos() {
  static const Tables tables = [] {
    Tables t;
    for (int k = 0; k < 360; ++k) {
      const double a = double(k) * (1.0 / 360.0) * 6.28318538;
      t.sine[k] = static_cast<float>(std::sin(a));
      t.cosine[k] = static_cast<float>(std::cos(a));
    }
    return t;
  }();
  return tables;
}

namespace {

uint32_t ReadPixel(const uint8_t* p, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= uint32_t{p[i]} << (8 * i);
  return v;
}

void WritePixel(uint8_t* p, int bytes, uint32_t v) {
  for (int i = 0; i < bytes; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

void RotateTextureSpans(const SpanJob& j) {
  if (j.depth != 15 && j.depth != 16 && j.depth != 24 && j.depth != 32) return;
  const int bytes = j.depth == 15 ? 2 : j.depth / 8;
  const bool skipZero = j.colourKey || j.depth == 24;
  const double c = SinCos().cosine[j.angle], s = SinCos().sine[j.angle];
  const long cx = j.width / 2, cy = j.height / 2;
  for (long y = j.top; y < j.bottom; ++y) {
    uint8_t* out = j.dest + (y - j.top) * j.destPitch;
    for (long x = j.left; x < j.right; ++x, out += bytes) {
      const long sx = static_cast<long>(std::floor(double(cx) + double(x - cx) * c - double(y - cy) * s + 0.5));
      const long sy = static_cast<long>(std::floor(double(cy) + double(x - cx) * s + double(y - cy) * c + 0.5));
      if (sx < 0 || sx >= j.width || sy < 0 || sy >= j.height) {
        if (!skipZero) WritePixel(out, bytes, 0);
        continue;
      }
      const uint32_t v = ReadPixel(j.source + sy * j.sourcePitch + sx * bytes, bytes);
      if (skipZero && v == 0) continue;
      WritePixel(out, bytes, v);
    }
  }
}

}  // namespace texrotate

long TEXPAL::BltTexRotate(uint32_t k, long x, long y, int angle, const RECT* clip, const RECT* inset) {
  if (!surface_ || target_ == nullptr) return -1;
  if (MoveToSystemMemory("[EXCEPTION] Could not move rotatable texture to system memory: BltTexRotate() failed.") != 0)
    return -1;
  const RECT frame = frameRects_[static_cast<size_t>(its_PickTexture(k))];
  const long w = scaledFrameWidth_, h = scaledFrameHeight_;
  RECT src{0, 0, w, h}, dst{x, y, x + w, y + h};
  if (!texrects::Fit(&src, &dst, RECT{0, 0, w, h}, clip, inset, 1.0, 1.0)) return 0;
  if (src.right - src.left != dst.right - dst.left || src.bottom - src.top != dst.bottom - dst.top) {
    VkLogError("[EXCEPTION] Rect generation algorithm was found to be flawed while performing rotational blt.");
    return -1;
  }
  void* sourceBits = nullptr;
  void* destBits = nullptr;
  long sourcePitch = 0, destPitch = 0;
  if (!plat::Succeeded(surface_->Lock(&frame, &sourceBits, &sourcePitch))) return -1;
  if (!plat::Succeeded(target_->Lock(&dst, &destBits, &destPitch))) {
    surface_->Unlock();
    return -1;
  }
  if (surface_->Format().bitsPerPixel == target_->Format().bitsPerPixel) {
    texrotate::SpanJob job;
    job.angle = ((angle % 360) + 360) % 360;
    job.colourKey = colourKeyOn_ != 0;
    job.depth = surface_->Format().depth;
    job.source = static_cast<const uint8_t*>(sourceBits);
    job.sourcePitch = sourcePitch;
    job.width = w;
    job.height = h;
    job.left = src.left;
    job.top = src.top;
    job.right = src.right;
    job.bottom = src.bottom;
    job.dest = static_cast<uint8_t*>(destBits);
    job.destPitch = destPitch;
    texrotate::RotateTextureSpans(job);
  }
  if (plat::Result r = surface_->Unlock(); !plat::Succeeded(r)) {
    VkLogError("[EXCEPTION] Could not release source buffer access after rotational blt: ");
    VkLogAppendPlatError(r);
  }
  if (plat::Result r = target_->Unlock(); !plat::Succeeded(r)) {
    VkLogError("[EXCEPTION] Could not release destination buffer access after rotational blt: ");
    VkLogAppendPlatError(r);
  }
  return 0;
}
