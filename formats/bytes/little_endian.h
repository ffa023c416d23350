// The byte order of every file and wire format: little-endian words at any alignment.
#pragma once
#include <bit>
#include <cstdint>

namespace formats {

inline uint16_t LoadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

inline uint32_t LoadU32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

inline int32_t LoadI32(const uint8_t* p) { return static_cast<int32_t>(LoadU32(p)); }

inline float LoadF32(const uint8_t* p) { return std::bit_cast<float>(LoadU32(p)); }

// count words from src into host-order words.
inline void LoadU32s(uint32_t* dst, const uint8_t* src, uint64_t count) {
  for (uint64_t i = 0; i < count; ++i) dst[i] = LoadU32(src + 4 * i);
}

inline void StoreU16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

inline void StoreU32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace formats
