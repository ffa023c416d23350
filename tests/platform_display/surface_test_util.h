// Small helpers for surface tests: reading and writing single pixels of any depth.
#pragma once
#include <cstdint>
#include <memory>

#include "platform/surface.h"

namespace test {

inline uint32_t Pixel(const plat::Surface& s, long x, long y) {
  const int bytes = s.Format().BytesPerPixel();
  const uint8_t* p = s.Pixels() + y * s.Pitch() + x * bytes;
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= static_cast<uint32_t>(p[i]) << (8 * i);
  return v;
}

inline void SetPixel(plat::Surface& s, long x, long y, uint32_t v) {
  const int bytes = s.Format().BytesPerPixel();
  uint8_t* p = s.Pixels() + y * s.Pitch() + x * bytes;
  for (int i = 0; i < bytes; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

inline std::unique_ptr<plat::Surface> MakeSurface(int w, int h, int depth, long extraPitch = 0) {
  std::unique_ptr<plat::Surface> s;
  if (plat::CreateOffscreenSurface(w, h, plat::FormatForDepth(depth), plat::MemoryPlacement::System, &s, extraPitch) !=
      plat::Result::Ok) {
    return nullptr;
  }
  return s;
}

// A distinct, non-zero value per pixel that fits every depth.
inline uint32_t PatternValue(const plat::PixelFormat& f, long x, long y) {
  return plat::PackColour(f, static_cast<uint8_t>(8 + x * 24), static_cast<uint8_t>(8 + y * 24), 96);
}

}  // namespace test
