// Rows that copy or pack source words as they are, eight or sixteen pixels at a time with
// AVX2; bit for bit the same as the per-pixel code. Each returns how many pixels of
// the row it wrote, from 0; the caller finishes the row.
#pragma once
#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define HEXARM_PIXELS_COPY_AVX2 1

namespace pixels {

template <bool Contiguous>
__attribute__((target("avx2"))) inline __m256i Fetch8(const uint32_t* src, const uint32_t* columns, uint32_t i) {
  if constexpr (Contiguous) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
  } else {
    // Plain loads: hardware gathers are slower than eight loads on processors that
    // microcode-mitigate them.
    const uint32_t* c = columns + i;
    return _mm256_setr_epi32(static_cast<int>(src[c[0]]), static_cast<int>(src[c[1]]), static_cast<int>(src[c[2]]),
                             static_cast<int>(src[c[3]]), static_cast<int>(src[c[4]]), static_cast<int>(src[c[5]]),
                             static_cast<int>(src[c[6]]), static_cast<int>(src[c[7]]));
  }
}

template <int Depth>
__attribute__((target("avx2"))) inline __m256i PackLanes8(__m256i s) {
  if constexpr (Depth == 16) {
    const __m256i r = _mm256_and_si256(_mm256_srli_epi32(s, 8), _mm256_set1_epi32(0xF800));
    const __m256i g = _mm256_and_si256(_mm256_srli_epi32(s, 5), _mm256_set1_epi32(0x07E0));
    const __m256i b = _mm256_and_si256(_mm256_srli_epi32(s, 3), _mm256_set1_epi32(0x001F));
    return _mm256_or_si256(_mm256_or_si256(r, g), b);
  } else {
    const __m256i r = _mm256_and_si256(_mm256_srli_epi32(s, 9), _mm256_set1_epi32(0x7C00));
    const __m256i g = _mm256_and_si256(_mm256_srli_epi32(s, 6), _mm256_set1_epi32(0x03E0));
    const __m256i b = _mm256_and_si256(_mm256_srli_epi32(s, 3), _mm256_set1_epi32(0x001F));
    return _mm256_or_si256(_mm256_or_si256(r, g), b);
  }
}

template <int Depth, bool Contiguous>
__attribute__((target("avx2"))) uint32_t CopyRowAvx2(const uint32_t* src, const uint32_t* columns, uint8_t* dst,
                                                     uint32_t n) {
  uint32_t i = 0;
  if constexpr (Depth == 32) {
    for (; i + 8 <= n; i += 8)
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + 4 * i), Fetch8<Contiguous>(src, columns, i));
  } else if constexpr (Depth == 24) {
    // Bytes B, G, R of each word, twelve per 128-bit half; each 16-byte store spills four
    // bytes that the next store overwrites, so two pixels must follow the batch.
    const __m256i pick = _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1, 0, 1, 2, 4, 5, 6, 8,
                                          9, 10, 12, 13, 14, -1, -1, -1, -1);
    for (; i + 10 <= n; i += 8) {
      const __m256i v = _mm256_shuffle_epi8(Fetch8<Contiguous>(src, columns, i), pick);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 3 * i), _mm256_castsi256_si128(v));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 3 * i + 12), _mm256_extracti128_si256(v, 1));
    }
  } else {
    for (; i + 16 <= n; i += 16) {
      const __m256i a = PackLanes8<Depth>(Fetch8<Contiguous>(src, columns, i));
      const __m256i b = PackLanes8<Depth>(Fetch8<Contiguous>(src, columns, i + 8));
      // Lanes come out as a0-3 b0-3 a4-7 b4-7; the permute puts them in order. Values are
      // below 0x8000 at 15 bits, and the unsigned pack keeps 16-bit values whole.
      const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi32(a, b), 0xD8);
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + 2 * i), packed);
    }
  }
  return i;
}

// Source words with byte 3 cleared, eight at a time.
__attribute__((target("avx2"))) inline uint32_t MaskRowAvx2(const uint32_t* src, uint8_t* dst, uint32_t n) {
  const __m256i colour = _mm256_set1_epi32(0x00FFFFFF);
  uint32_t i = 0;
  // Four registers per step: the loads of one step are in flight while the last one stores.
  for (; i + 32 <= n; i += 32) {
    const auto* from = reinterpret_cast<const __m256i*>(src + i);
    auto* to = reinterpret_cast<__m256i*>(dst + 4 * i);
    const __m256i a = _mm256_loadu_si256(from), b = _mm256_loadu_si256(from + 1);
    const __m256i c = _mm256_loadu_si256(from + 2), d = _mm256_loadu_si256(from + 3);
    _mm256_storeu_si256(to, _mm256_and_si256(a, colour));
    _mm256_storeu_si256(to + 1, _mm256_and_si256(b, colour));
    _mm256_storeu_si256(to + 2, _mm256_and_si256(c, colour));
    _mm256_storeu_si256(to + 3, _mm256_and_si256(d, colour));
  }
  for (; i + 8 <= n; i += 8)
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + 4 * i),
                        _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i)), colour));
  return i;
}

}  // namespace pixels
#endif
