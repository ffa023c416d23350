// Eight source words at a time packed into 16- or 15-bit pixels with SSE2, for the rows that
// pack source words directly. Bit for bit the same as Pack16 / Pack15 of each word.
#pragma once
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pixels {

#if defined(__SSE2__)
constexpr bool kHasPackRows = true;

template <int Depth>
inline __m128i PackLanes(__m128i s) {
  if constexpr (Depth == 16) {
    const __m128i r = _mm_and_si128(_mm_srli_epi32(s, 8), _mm_set1_epi32(0xF800));
    const __m128i g = _mm_and_si128(_mm_srli_epi32(s, 5), _mm_set1_epi32(0x07E0));
    const __m128i b = _mm_and_si128(_mm_srli_epi32(s, 3), _mm_set1_epi32(0x001F));
    // Sign-extend the 16-bit results so the signed saturating pack keeps them unchanged.
    return _mm_srai_epi32(_mm_slli_epi32(_mm_or_si128(_mm_or_si128(r, g), b), 16), 16);
  } else {
    const __m128i r = _mm_and_si128(_mm_srli_epi32(s, 9), _mm_set1_epi32(0x7C00));
    const __m128i g = _mm_and_si128(_mm_srli_epi32(s, 6), _mm_set1_epi32(0x03E0));
    const __m128i b = _mm_and_si128(_mm_srli_epi32(s, 3), _mm_set1_epi32(0x001F));
    return _mm_or_si128(_mm_or_si128(r, g), b);
  }
}

// Packs pixels [0, n & ~7) of a row; returns how many it did. columns is null for a row
// read in order.
template <int Depth, bool Contiguous>
inline uint32_t PackRow(const uint32_t* src, const uint32_t* columns, uint8_t* dst, uint32_t n) {
  uint32_t i = 0;
  for (; i + 8 <= n; i += 8) {
    __m128i a, b;
    if constexpr (Contiguous) {
      a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
      b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i + 4));
    } else {
      const uint32_t* c = columns + i;
      a = _mm_setr_epi32(static_cast<int>(src[c[0]]), static_cast<int>(src[c[1]]), static_cast<int>(src[c[2]]),
                         static_cast<int>(src[c[3]]));
      b = _mm_setr_epi32(static_cast<int>(src[c[4]]), static_cast<int>(src[c[5]]), static_cast<int>(src[c[6]]),
                         static_cast<int>(src[c[7]]));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 2 * i),
                     _mm_packs_epi32(PackLanes<Depth>(a), PackLanes<Depth>(b)));
  }
  return i;
}

// Source words with byte 3 cleared, four at a time; returns how many pixels it did.
inline uint32_t MaskRow(const uint32_t* src, uint8_t* dst, uint32_t n) {
  const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
  uint32_t i = 0;
  for (; i + 4 <= n; i += 4)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 4 * i),
                     _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)), colour));
  return i;
}
#else
constexpr bool kHasPackRows = false;

template <int Depth, bool Contiguous>
inline uint32_t PackRow(const uint32_t*, const uint32_t*, uint8_t*, uint32_t) {
  return 0;
}
inline uint32_t MaskRow(const uint32_t*, uint8_t*, uint32_t) { return 0; }
#endif

}  // namespace pixels
