// Little-endian field readers and writers for the texture-palette file format.
#pragma once
#include <cstddef>
#include <cstdint>

namespace le {

inline uint32_t U32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

inline int32_t I32(const uint8_t* p) { return static_cast<int32_t>(U32(p)); }

inline void PutU32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}

// count little-endian words from src (any alignment) into host-order words.
inline void CopyU32s(uint32_t* dst, const uint8_t* src, uint64_t count) {
  for (uint64_t i = 0; i < count; ++i) dst[i] = U32(src + 4 * i);
}

}  // namespace le
