// The bilinear arithmetic on eight doubles at a time, in forms that give the per-pixel
// formula's bits with fewer instructions:
// - A channel byte c of a pixel is read as the double 2^52 + channel x 256^c: the byte placed in
//   the mantissa under the exponent of 2^52. The plane of channel c then holds its values
//   times 256^c, an exact power of two, which every later rounding carries unchanged.
// - The horizontal product (b - a) x tx is exact: b - a is an integer below 2^8 in magnitude
//   and tx has at most 24 significant bits (a float's position less a whole number), so the
//   product fits 53 bits, and a fused multiply-add rounds the same sum as the add after it.
// - The vertical result lies in [0, 255], so adding 2^52 (times 256^c) rounds it to the
//   nearest whole number, ties to even, into the mantissa's low byte.
#pragma once

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

#include <cstdint>

namespace pixels {

constexpr uint64_t kOffsetBits = 0x4330000000000000;  // the double 2^52
constexpr double kOffset = 4503599627370496.0;        // 2^52

// 2^52 x 256^channel: the offset of channel 0 (blue), 1 (green) or 2 (red) in its plane.
constexpr double ChannelOffset(int channel) { return kOffset * static_cast<double>(1u << (8 * channel)); }

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

// Eight pixels, each in the low half of a 64-bit lane, to 2^52 + channel x 256^channel.
__attribute__((target("avx512f"))) inline __m512d OffsetChannel(__m512i pixels, int channel) {
  constexpr int kAndOr = 0xEA;  // (a & b) | c
  const __m512i byte = _mm512_set1_epi64(int64_t{0xFF} << (8 * channel));
  return _mm512_castsi512_pd(_mm512_ternarylogic_epi64(pixels, byte, _mm512_set1_epi64(kOffsetBits), kAndOr));
}

// a + (b - a) x t from the offset samples of the left and right columns: the difference of
// the offset samples and the left one less the offset are exact.
__attribute__((target("avx512f"))) inline __m512d HorizontalLanes(__m512d left, __m512d right, __m512d t) {
  return _mm512_fmadd_pd(_mm512_sub_pd(right, left), t, _mm512_sub_pd(left, _mm512_set1_pd(kOffset)));
}

// (bottom - top) x ty + top, rounded by adding offset (the plane's ChannelOffset): the
// channel's whole value is then in the low byte of each lane.
__attribute__((target("avx512f"))) inline __m512i VerticalLanes(__m512d top, __m512d bottom, __m512d ty,
                                                                __m512d offset) {
  const __m512d v = _mm512_add_pd(_mm512_mul_pd(_mm512_sub_pd(bottom, top), ty), top);
  return _mm512_castpd_si512(_mm512_add_pd(v, offset));
}

#pragma GCC diagnostic pop

}  // namespace pixels
#endif
