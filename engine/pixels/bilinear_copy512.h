// Rows of words with byte 3 cleared, with AVX-512: the stores are aligned to whole cache
// lines, which is what keeps a long row at the speed of a plain copy.
#pragma once
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

namespace pixels {

// Returns how many words of the row it wrote, from 0; the caller finishes the row.
__attribute__((target("avx512f"))) inline uint32_t MaskRowAvx512(const uint32_t* src, uint8_t* dst, uint32_t n) {
  constexpr uint32_t kColour = 0x00FFFFFF;
  constexpr uint32_t kLine = 64;
  uint32_t i = 0;
  for (; i < n && reinterpret_cast<uintptr_t>(dst + 4 * i) % kLine != 0; ++i) {
    const uint32_t word = src[i] & kColour;
    std::memcpy(dst + 4 * i, &word, 4);
  }
  const __m512i colour = _mm512_set1_epi32(kColour);
  constexpr uint32_t kWordsPerLine = kLine / 4;
  for (; i + 4 * kWordsPerLine <= n; i += 4 * kWordsPerLine) {
    const auto* from = reinterpret_cast<const __m512i*>(src + i);
    auto* to = reinterpret_cast<__m512i*>(dst + 4 * i);
    const __m512i a = _mm512_loadu_si512(from), b = _mm512_loadu_si512(from + 1);
    const __m512i c = _mm512_loadu_si512(from + 2), d = _mm512_loadu_si512(from + 3);
    _mm512_store_si512(to, _mm512_and_si512(a, colour));
    _mm512_store_si512(to + 1, _mm512_and_si512(b, colour));
    _mm512_store_si512(to + 2, _mm512_and_si512(c, colour));
    _mm512_store_si512(to + 3, _mm512_and_si512(d, colour));
  }
  for (; i + kWordsPerLine <= n; i += kWordsPerLine)
    _mm512_store_si512(reinterpret_cast<__m512i*>(dst + 4 * i), _mm512_and_si512(_mm512_loadu_si512(src + i), colour));
  return i;
}

}  // namespace pixels
#endif
