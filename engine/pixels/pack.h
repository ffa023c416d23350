// Packing 8-bit channels into the 16-bit (5:6:5) and 15-bit (5:5:5) pixel words.
#pragma once
#include <cstdint>

namespace pixels {

constexpr uint32_t Pack16(uint32_t r, uint32_t g, uint32_t b) { return (r & 0xF8u) << 8 | (g & 0xFCu) << 3 | b >> 3; }

constexpr uint32_t Pack15(uint32_t r, uint32_t g, uint32_t b) { return (r & 0xF8u) << 7 | (g & 0xF8u) << 2 | b >> 3; }

template <int Depth>
constexpr uint32_t Pack(uint32_t r, uint32_t g, uint32_t b) {
  static_assert(Depth == 16 || Depth == 15);
  if constexpr (Depth == 16)
    return Pack16(r, g, b);
  else
    return Pack15(r, g, b);
}

// A source word's channels packed directly; byte 3 drops out.
template <int Depth>
constexpr uint32_t PackWord(uint32_t s) {
  return Pack<Depth>(s >> 16 & 0xFF, s >> 8 & 0xFF, s & 0xFF);
}

}  // namespace pixels
