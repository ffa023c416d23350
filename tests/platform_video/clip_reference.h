// What a test clip's frame looks like once converted: the clip pattern packed into a pixel
// format by the platform's own colour packing, compared with a surface pixel by pixel.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/surface.h"
#include "tools/video/clip_pattern.h"

namespace clip_reference {

constexpr int kClipWidth = 320, kClipHeight = 240, kClipFps = 10, kClipSeconds = 3;
constexpr int kClipFrames = kClipFps * kClipSeconds;

inline std::string ClipPath(const char* name) {
  const char* dir = std::getenv("HEXARM_BINARY_DIR");
  return std::string(dir ? dir : ".") + "/clips/" + name;
}

inline uint32_t ReadPixel(const uint8_t* at, int bytes) {
  uint32_t v = 0;
  std::memcpy(&v, at, static_cast<size_t>(bytes));
  return v;
}

// The pixel at (x, y) of frame n in the format.
inline uint32_t Expected(const plat::PixelFormat& f, int n, int x, int y) {
  const clip_pattern::Rgb c = clip_pattern::Pixel(n, x, y);
  return plat::PackColour(f, c.r, c.g, c.b);
}

// Whether the w x h block of bits at pitch shows source rectangle (sx, sy, w, h) of frame n.
inline bool ShowsFrame(const plat::PixelFormat& f, const uint8_t* bits, long pitch, int n, int sx, int sy, int w,
                       int h) {
  const int bpp = f.BytesPerPixel();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (ReadPixel(bits + y * pitch + x * bpp, bpp) != Expected(f, n, sx + x, sy + y)) return false;
  return true;
}

// The frame whose picture the block shows, or -1.
inline int FrameShown(const plat::PixelFormat& f, const uint8_t* bits, long pitch, int sx, int sy, int w, int h) {
  for (int n = 0; n < kClipFrames; ++n)
    if (ShowsFrame(f, bits, pitch, n, sx, sy, w, h)) return n;
  return -1;
}

}  // namespace clip_reference
