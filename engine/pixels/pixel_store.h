// Writing one destination pixel of each depth; rows need not be aligned to the pixel size.
#pragma once
#include <cstdint>
#include <cstring>

#include "engine/pixels/pack.h"

namespace pixels {

// value is the 32-bit word at 32 bpp, 0x00RRGGBB at 24 bpp and the packed word at 16/15 bpp.
template <int Depth>
inline void StorePixel(uint8_t* row, uint32_t i, uint32_t value) {
  if constexpr (Depth == 32) {
    std::memcpy(row + 4 * i, &value, 4);
  } else if constexpr (Depth == 24) {
    uint8_t* p = row + 3 * i;
    p[0] = static_cast<uint8_t>(value);
    p[1] = static_cast<uint8_t>(value >> 8);
    p[2] = static_cast<uint8_t>(value >> 16);
  } else {
    const uint16_t v = static_cast<uint16_t>(value);
    std::memcpy(row + 2 * i, &v, 2);
  }
}

// The channels R, G, B (each 0..255) as this depth's destination value.
template <int Depth>
constexpr uint32_t Compose(uint32_t r, uint32_t g, uint32_t b) {
  if constexpr (Depth == 32 || Depth == 24)
    return r << 16 | g << 8 | b;
  else
    return Pack<Depth>(r, g, b);
}

}  // namespace pixels
