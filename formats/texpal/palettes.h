// The texture-palette file as the content tools hold it: one or more palettes, each a strip of
// equal frames stacked top to bottom (image width = frame width), pixels 0x00RRGGBB with 0
// meaning transparent.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "formats/texpal/texpal_file.h"

namespace texpal {

struct Palette {
  uint32_t transparency = kColourKey;
  uint32_t forcedFilter = 0;
  uint32_t disableAtCutOut = 0;
  uint32_t forceFilter = 0;
  uint32_t pseudoCutOut = 0;
  uint32_t widthTrips = 0;
  uint32_t heightTrips = 0;
  uint32_t frameWidth = 0;
  uint32_t frameHeight = 0;
  uint32_t imageWidth = 0;
  uint32_t imageHeight = 0;
  std::vector<uint32_t> pixels;  // imageWidth x imageHeight, top row first

  uint32_t FrameCount() const {
    return frameWidth && frameHeight ? (imageWidth / frameWidth) * (imageHeight / frameHeight) : 0;
  }
  // Glyphs and interface art stay sharp: no filtering, locked.
  void ForceSharp() {
    forcedFilter = kNoFilter;
    forceFilter = 1;
  }
};

// Builds a palette from frames of one size; each frame is frameWidth x frameHeight pixels.
Palette MakeStrip(uint32_t frameWidth, uint32_t frameHeight, const std::vector<std::vector<uint32_t>>& frames);

// Serialises the palettes; false (with the reason) when a palette breaks the strip layout,
// holds a pixel whose top byte is set, or the pixel count disagrees with the sizes.
bool WriteFile(const std::vector<Palette>& palettes, std::vector<uint8_t>* out, std::string* error);
bool WriteFileTo(const std::string& path, const std::vector<Palette>& palettes, std::string* error);

// Parses a file, checking every count and length against the bytes present.
bool ReadFile(std::span<const uint8_t> bytes, std::vector<Palette>* palettes, std::string* error);
bool ReadFileFrom(const std::string& path, std::vector<Palette>* palettes, std::string* error);

}  // namespace texpal
