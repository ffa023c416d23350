// Finds the engine's logo in captured frames: a frame shows it when nearly every pixel is the
// logo's pixel at the nearest-neighbour place (or one beside it, as stretching rounds either
// way) of the picture stretched over the whole frame.
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "formats/bmp/bmp.h"
#include "platform/capture.h"

namespace splashframes {

// The picture the build embedded: build/engine-art/logo.bmp.
inline bool ReadLogo(bmp::Image* logo, std::string* error) {
  const char* binary = std::getenv("HEXARM_BINARY_DIR");
  if (!binary) {
    *error = "HEXARM_BINARY_DIR is not set";
    return false;
  }
  std::ifstream in(std::filesystem::path(binary) / "engine-art" / "logo.bmp", std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.empty()) {
    *error = "cannot read engine-art/logo.bmp";
    return false;
  }
  return bmp::Read(bytes, logo, error);
}

inline bool Near(const uint8_t* rgb, uint32_t pixel) {
  return rgb[0] == (pixel >> 16 & 0xFF) && rgb[1] == (pixel >> 8 & 0xFF) && rgb[2] == (pixel & 0xFF);
}

// Whether a frame of w x h 8-bit RGB rows shows the whole logo stretched over it.
inline bool ShowsLogo(const std::vector<uint8_t>& rgb, int w, int h, const bmp::Image& logo) {
  if (w < 1 || h < 1 || rgb.size() < static_cast<size_t>(w) * h * 3) return false;
  size_t matching = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint8_t* at = &rgb[(static_cast<size_t>(y) * w + x) * 3];
      const long sx = static_cast<long>(x) * logo.width / w, sy = static_cast<long>(y) * logo.height / h;
      bool found = false;
      for (long dy = -1; dy <= 1 && !found; ++dy)
        for (long dx = -1; dx <= 1 && !found; ++dx) {
          const long px = sx + dx, py = sy + dy;
          if (px >= 0 && py >= 0 && px < static_cast<long>(logo.width) && py < static_cast<long>(logo.height))
            found = Near(at, logo.pixels[static_cast<size_t>(py) * logo.width + px]);
        }
      matching += found;
    }
  }
  return matching * 100 >= static_cast<size_t>(w) * h * 99;
}

// Frame number f of a capture folder as 8-bit RGB rows; false when it cannot be read.
inline bool ReadFrame(const std::filesystem::path& folder, uint64_t f, std::vector<uint8_t>* rgb, int* w, int* h) {
  char name[32];
  std::snprintf(name, sizeof name, "frame-%06llu.png", static_cast<unsigned long long>(f));
  std::string error;
  return plat::ReadPng((folder / name).string(), rgb, w, h, &error);
}

struct Seen {
  uint64_t first = 0, last = 0;  // frame numbers of the first and last frame showing the logo
  int count = 0;
};

// Looks at frames 1..frames in the folder; frames of another size are skipped.
inline Seen FramesShowingLogo(const std::filesystem::path& folder, uint64_t frames, int w, int h,
                              const bmp::Image& logo) {
  Seen seen;
  for (uint64_t f = 1; f <= frames; ++f) {
    std::vector<uint8_t> rgb;
    int fw = 0, fh = 0;
    if (!ReadFrame(folder, f, &rgb, &fw, &fh)) continue;
    if (fw != w || fh != h || !ShowsLogo(rgb, fw, fh, logo)) continue;
    if (seen.count++ == 0) seen.first = f;
    seen.last = f;
  }
  return seen;
}

}  // namespace splashframes
