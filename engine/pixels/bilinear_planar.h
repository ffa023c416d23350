// Bilinear rows without the colour key on AVX-512: the horizontal results of a source row are
// kept as three planes (blue, green, red) of doubles, so that eight destination columns share
// each register: their source pixels are gathered, their channels shifted out, and the blended
// channels packed into 32-, 24-, 16- or 15-bit pixels with vector shifts and shuffles. The
// double operations and their order are the per-pixel formula's, so results stay bit for bit.
#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/pixels/bilinear_layout.h"
#include "engine/pixels/bilinear_plain.h"

#if HEXARM_PIXELS_AVX2
namespace pixels {

constexpr uint32_t kPlanarStep = 8;  // destination columns per register

// The column table split into its parts, padded to whole steps with the last column. Where
// the eight columns of a step sample fewer than sixteen source pixels (every scale above one
// half), the step reads those pixels in one load and picks its samples by permutation,
// relative to the step's first column; other steps gather.
struct PlanarColumns {
  static constexpr int32_t kSpan = 16;  // source words one load holds
  uint32_t padded = 0;
  std::vector<int32_t> x0, x1;  // absolute columns, or relative to the step's first in a near step
  std::vector<double> tx;
  std::vector<int32_t> first;     // per step: the first column of a near step, or -1 to gather
  std::vector<uint16_t> present;  // per step: which of the sixteen words lie inside the row

  PlanarColumns(const BilinearColumns& layout, uint32_t frameWidth) {
    const auto w = static_cast<uint32_t>(layout.columns.size());
    padded = (w + kPlanarStep - 1) / kPlanarStep * kPlanarStep;
    x0.resize(padded);
    x1.resize(padded);
    tx.resize(padded);
    for (uint32_t i = 0; i < padded; ++i) {
      const BilinearColumn& c = layout.columns[std::min(i, w - 1)];
      x0[i] = static_cast<int32_t>(c.x0);
      x1[i] = static_cast<int32_t>(c.x1);
      tx[i] = c.tx;
    }
    for (uint32_t i = 0; i < padded; i += kPlanarStep) MarkStep(i, frameWidth);
  }

private:
  void MarkStep(uint32_t i, uint32_t frameWidth) {
    const auto from = i, to = i + kPlanarStep;
    const int32_t low = *std::min_element(&x0[from], &x0[0] + to);
    const int32_t high = std::max(*std::max_element(&x0[from], &x0[0] + to), *std::max_element(&x1[from], &x1[0] + to));
    if (high - low >= kSpan) {
      first.push_back(-1);
      present.push_back(0);
      return;
    }
    for (uint32_t k = from; k < to; ++k) {
      x0[k] -= low;
      x1[k] -= low;
    }
    const uint32_t inRow = std::min<uint32_t>(kSpan, frameWidth - static_cast<uint32_t>(low));
    first.push_back(low);
    present.push_back(static_cast<uint16_t>((1u << inRow) - 1));
  }
};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

// The column table's arrays as plain pointers: the vector stores may alias anything, and
// the vectors' own fields would be read again after each of them.
struct PlanarView {
  const int32_t *x0, *x1, *first;
  const double* tx;
  const uint16_t* present;
  uint32_t padded;
  explicit PlanarView(const PlanarColumns& c)
      : x0(c.x0.data()),
        x1(c.x1.data()),
        first(c.first.data()),
        tx(c.tx.data()),
        present(c.present.data()),
        padded(c.padded) {}
};

// The eight pixels of a step widened to 64-bit lanes, the low half of each the pixel.
__attribute__((target("avx512f,avx2"))) inline void StepSamples(const uint32_t* src, const PlanarView& cols, uint32_t i,
                                                                __m512i* left, __m512i* right) {
  const __m256i i0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cols.x0 + i));
  const __m256i i1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cols.x1 + i));
  const int32_t first = cols.first[i / kPlanarStep];
  if (first < 0) {
    const auto* base = reinterpret_cast<const int*>(src);
    *left = _mm512_cvtepu32_epi64(_mm256_i32gather_epi32(base, i0, 4));
    *right = _mm512_cvtepu32_epi64(_mm256_i32gather_epi32(base, i1, 4));
    return;
  }
  // Words past the row's end are masked off, so the load never reaches past the frame. Each
  // sample lands in the low half of its lane, the high half is zeroed.
  constexpr __mmask16 kLowHalves = 0x5555;
  const __m512i words = _mm512_maskz_loadu_epi32(cols.present[i / kPlanarStep], src + first);
  *left = _mm512_maskz_permutexvar_epi32(kLowHalves, _mm512_cvtepu32_epi64(i0), words);
  *right = _mm512_maskz_permutexvar_epi32(kLowHalves, _mm512_cvtepu32_epi64(i1), words);
}

// A channel of eight samples as the doubles 2^52 + value: the value's bits under the exponent
// of 2^52, which is exactly that double, with no conversion instruction.
__attribute__((target("avx512f,avx2"))) inline __m512d OffsetChannel(__m512i samples, int shift) {
  const __m512i channel = _mm512_srli_epi64(samples, static_cast<unsigned>(shift));
  constexpr int kAndOr = 0xEA;  // (a & b) | c
  return _mm512_castsi512_pd(
      _mm512_ternarylogic_epi64(channel, _mm512_set1_epi64(0xFF), _mm512_set1_epi64(0x4330000000000000), kAndOr));
}

// One plane's eight columns from their two samples offset by 2^52 (see OffsetChannel).
__attribute__((target("avx512f,avx2"))) inline void StorePlane(double* out, __m512d a, __m512d b, __m512d t,
                                                               __m512d offset) {
  _mm512_storeu_pd(out, _mm512_add_pd(_mm512_sub_pd(a, offset), _mm512_mul_pd(_mm512_sub_pd(b, a), t)));
}

// Planes at out, out + padded, out + 2 * padded: blue, green, red. With both samples offset by
// 2^52, their difference and the left one less 2^52 are exact: the same doubles as the samples
// converted and subtracted, so the blend a + (b - a) * t is the formula's.
__attribute__((target("avx512f,avx2"))) inline void HorizontalPlanes(const uint32_t* src, const PlanarColumns& table,
                                                                     double* out) {
  const PlanarView cols(table);
  const __m512d offset = _mm512_set1_pd(4503599627370496.0);  // 2^52
  for (uint32_t i = 0; i < cols.padded; i += kPlanarStep) {
    __m512i left, right;
    StepSamples(src, cols, i, &left, &right);
    const __m512d t = _mm512_loadu_pd(cols.tx + i);
    for (int c = 0; c < 3; ++c)
      StorePlane(out + c * cols.padded + i, OffsetChannel(left, 8 * c), OffsetChannel(right, 8 * c), t, offset);
  }
}

// One channel of eight columns blended between the rows, rounded half to even (the default
// rounding mode).
__attribute__((target("avx512f,avx2"))) inline __m256i BlendPlane(const double* top, const double* bottom, __m512d ty) {
  const __m512d up = _mm512_loadu_pd(top);
  return _mm512_cvtpd_epi32(_mm512_add_pd(_mm512_mul_pd(_mm512_sub_pd(_mm512_loadu_pd(bottom), up), ty), up));
}

// Eight 16-bit words from eight 32-bit lanes holding values below 65536.
__attribute__((target("avx512f,avx2"))) inline __m128i NarrowWords(__m256i v) {
  const __m256i packed = _mm256_packus_epi32(v, v);
  return _mm256_castsi256_si128(_mm256_permute4x64_epi64(packed, 0x08));
}

// Stores eight pixels from their channels; false when this depth and variant go pixel by pixel.
// `room` is how many pixels the row still has from the first of these eight.
template <class Write>
__attribute__((target("avx512f,avx2"))) inline bool StoreEight(uint8_t* dst, __m256i r, __m256i g, __m256i b,
                                                               uint32_t room) {
  if constexpr (!Write::kPlain) {
    return false;
  } else if constexpr (Write::kDepth == 32) {
    const __m256i words = _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi32(r, 16), _mm256_slli_epi32(g, 8)), b);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), words);
    return true;
  } else if constexpr (Write::kDepth == 24) {
    // Each half's four words give twelve bytes; the second half's store overlaps the first
    // half's four spare bytes, and its own four spare bytes need room past these eight.
    if (room < kPlanarStep + 2) return false;
    const __m256i words = _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi32(r, 16), _mm256_slli_epi32(g, 8)), b);
    const __m256i order = _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1, 0, 1, 2, 4, 5, 6, 8,
                                           9, 10, 12, 13, 14, -1, -1, -1, -1);
    const __m256i bytes = _mm256_shuffle_epi8(words, order);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm256_castsi256_si128(bytes));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 12), _mm256_extracti128_si256(bytes, 1));
    return true;
  } else {
    // 5:6:5 or 5:5:5, as Pack16 and Pack15 put them.
    constexpr int kRedShift = Write::kDepth == 16 ? 8 : 7;
    constexpr int kGreenMask = Write::kDepth == 16 ? 0xFC : 0xF8;
    constexpr int kGreenShift = Write::kDepth == 16 ? 3 : 2;
    const __m256i red = _mm256_slli_epi32(_mm256_and_si256(r, _mm256_set1_epi32(0xF8)), kRedShift);
    const __m256i green = _mm256_slli_epi32(_mm256_and_si256(g, _mm256_set1_epi32(kGreenMask)), kGreenShift);
    const __m256i words = _mm256_or_si256(_mm256_or_si256(red, green), _mm256_srli_epi32(b, 3));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), NarrowWords(words));
    return true;
  }
}

template <class Write>
__attribute__((target("avx512f,avx2"))) void BlendPlanes(const double* top, const double* bottom, uint32_t padded,
                                                         double ty, uint8_t* dst, uint32_t w, const int32_t* offRow,
                                                         const ChannelLookup& t) {
  const __m512d vty = _mm512_set1_pd(ty);
  constexpr uint32_t kBytes = Write::kDepth == 32 ? 4 : Write::kDepth == 24 ? 3 : 2;
  for (uint32_t i = 0; i < w; i += kPlanarStep) {
    const __m256i b = BlendPlane(top + i, bottom + i, vty);
    const __m256i g = BlendPlane(top + padded + i, bottom + padded + i, vty);
    const __m256i r = BlendPlane(top + 2 * padded + i, bottom + 2 * padded + i, vty);
    const uint32_t room = w - i;
    if (room >= kPlanarStep && StoreEight<Write>(dst + i * kBytes, r, g, b, room)) continue;
    alignas(32) uint32_t rs[kPlanarStep], gs[kPlanarStep], bs[kPlanarStep];
    _mm256_store_si256(reinterpret_cast<__m256i*>(rs), r);
    _mm256_store_si256(reinterpret_cast<__m256i*>(gs), g);
    _mm256_store_si256(reinterpret_cast<__m256i*>(bs), b);
    const uint32_t n = std::min(room, kPlanarStep);
    for (uint32_t k = 0; k < n; ++k) {
      const int off = Write::kDither ? offRow[(i + k) & kDitherMask] : 0;
      StorePixel<Write::kDepth>(dst, i + k, Write::Opaque({rs[k], gs[k], bs[k]}, off, t));
    }
  }
}

#pragma GCC diagnostic pop

// All rows of a keyless conversion through the planes.
template <class Write>
void PlanarRows(const FrameJob& job, const BilinearColumns& layout) {
  const PlanarColumns cols(layout, job.sourceWidth);
  CachedRows<Write>(
      job, 3 * static_cast<size_t>(cols.padded),
      [&](const uint32_t* source, double* slot) { HorizontalPlanes(source, cols, slot); },
      [&](const double* upper, const double* lower, double ty, uint8_t* dst, const int32_t* offRow,
          const ChannelLookup& tables) {
        BlendPlanes<Write>(upper, lower, cols.padded, ty, dst, job.width, offRow, tables);
      });
}

}  // namespace pixels
#endif
