// Bilinear rows without the colour key. Each source row is interpolated across once per call
// and kept while destination rows still use it; each destination row then only blends its
// two source rows. The operations and their order are those of the per-pixel formula, so the
// result is the same bit for bit; past the last column the weight 0 reproduces that column.
#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/pixels/bilinear_layout.h"
#include "engine/pixels/bilinear_plan.h"
#include "engine/pixels/bilinear_sample.h"
#include "engine/pixels/channel_lookup.h"
#include "engine/pixels/cpu_features.h"
#include "engine/pixels/dither.h"
#include "engine/pixels/frame_job.h"
#include "engine/pixels/pixel_store.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define HEXARM_PIXELS_AVX2 1
#endif

namespace pixels {

constexpr uint32_t kLanes = 4;  // blue, green, red, byte 3 (carried, never written)

// Horizontal results of two source rows, in buffers that outlive the call. Each starts on a
// cache line: a vector load or store across two lines costs two.
class HorizontalCache {
public:
  HorizontalCache(std::vector<double> (&buffers)[2], size_t doubles) {
    constexpr size_t kLineDoubles = 64 / sizeof(double);
    for (int k = 0; k < 2; ++k) {
      buffers[k].resize(doubles + kLineDoubles);
      const auto at = reinterpret_cast<uintptr_t>(buffers[k].data());
      buffer_[k] = buffers[k].data() + (-at / sizeof(double)) % kLineDoubles;
    }
  }

  // The slot for row r, and whether it still has to be filled; the slot holding keep stays.
  double* Slot(uint32_t r, uint32_t keep, bool* fill) {
    for (int k = 0; k < 2; ++k)
      if (row_[k] == static_cast<int64_t>(r)) {
        *fill = false;
        return buffer_[k];
      }
    const int k = row_[0] == static_cast<int64_t>(keep) ? 1 : 0;
    row_[k] = r;
    *fill = true;
    return buffer_[k];
  }

private:
  double* buffer_[2];
  int64_t row_[2] = {-1, -1};
};

// --- portable arithmetic ---

inline void HorizontalRowScalar(const uint32_t* src, const BilinearColumn* cols, uint32_t w, double* out) {
  for (uint32_t i = 0; i < w; ++i) {
    const uint32_t a = src[cols[i].x0], b = src[cols[i].x1];
    for (uint32_t c = 0; c < 3; ++c) out[i * kLanes + c] = Horizontal(a, b, 8 * static_cast<int>(c), cols[i].tx);
  }
}

inline Rgb VerticalScalar(const double* top, const double* bottom, double ty) {
  return {Vertical(top[2], bottom[2], ty), Vertical(top[1], bottom[1], ty), Vertical(top[0], bottom[0], ty)};
}

#if HEXARM_PIXELS_AVX2
// --- AVX2: the four channels of a pixel in one register, the same double operations ---

__attribute__((target("avx2,sse4.1"))) inline __m256d Lanes(uint32_t s) {
  return _mm256_cvtepi32_pd(_mm_cvtepu8_epi32(_mm_cvtsi32_si128(static_cast<int>(s))));
}

__attribute__((target("avx2,sse4.1"))) inline void HorizontalRowAvx2(const uint32_t* src, const BilinearColumn* cols,
                                                                     uint32_t w, double* out) {
  for (uint32_t i = 0; i < w; ++i) {
    const __m256d a = Lanes(src[cols[i].x0]);
    const __m256d b = Lanes(src[cols[i].x1]);
    const __m256d t = _mm256_set1_pd(cols[i].tx);
    _mm256_storeu_pd(out + i * kLanes, _mm256_add_pd(a, _mm256_mul_pd(_mm256_sub_pd(b, a), t)));
  }
}

// Rounds in the default rounding mode: to nearest, ties to even.
__attribute__((target("avx2,sse4.1"))) inline uint32_t VerticalWordAvx2(const double* top, const double* bottom,
                                                                        __m256d ty) {
  const __m256d t = _mm256_loadu_pd(top);
  const __m256d v = _mm256_add_pd(_mm256_mul_pd(_mm256_sub_pd(_mm256_loadu_pd(bottom), t), ty), t);
  const __m128i i32 = _mm256_cvtpd_epi32(v);
  return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(i32, i32), i32)));
}
#endif

#if HEXARM_PIXELS_AVX2
// GCC 12's own AVX-512 conversion intrinsics trip its uninitialised-value warning.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
// --- AVX-512: two pixels (eight channels) per register, the same double operations ---

__attribute__((target("avx512f,avx2"))) inline __m512d Lanes2(uint32_t first, uint32_t second) {
  const __m128i words =
      _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(first)), _mm_cvtsi32_si128(static_cast<int>(second)));
  return _mm512_cvtepi32_pd(_mm256_cvtepu8_epi32(words));
}

__attribute__((target("avx512f,avx2"))) inline void HorizontalRowAvx512(const uint32_t* src, const BilinearColumn* cols,
                                                                        uint32_t w, double* out) {
  uint32_t i = 0;
  for (; i + 2 <= w; i += 2) {
    const BilinearColumn& c0 = cols[i];
    const BilinearColumn& c1 = cols[i + 1];
    const __m512d a = Lanes2(src[c0.x0], src[c1.x0]);
    const __m512d b = Lanes2(src[c0.x1], src[c1.x1]);
    const __m512d t = _mm512_set_pd(c1.tx, c1.tx, c1.tx, c1.tx, c0.tx, c0.tx, c0.tx, c0.tx);
    _mm512_storeu_pd(out + i * kLanes, _mm512_add_pd(a, _mm512_mul_pd(_mm512_sub_pd(b, a), t)));
  }
  if (i < w) HorizontalRowAvx2(src, cols + i, w - i, out + i * kLanes);
}

template <class Write>
__attribute__((target("avx512f,avx2"))) void BlendRowAvx512(const double* top, const double* bottom, double ty,
                                                            uint8_t* dst, uint32_t w, const int32_t* offRow,
                                                            const ChannelLookup& t) {
  const __m512d vty = _mm512_set1_pd(ty);
  uint32_t i = 0;
  for (; i + 2 <= w; i += 2) {
    const __m512d up = _mm512_loadu_pd(top + i * kLanes);
    const __m512d v = _mm512_add_pd(_mm512_mul_pd(_mm512_sub_pd(_mm512_loadu_pd(bottom + i * kLanes), up), vty), up);
    const __m256i i32 = _mm512_cvtpd_epi32(v);  // default rounding mode: nearest, ties to even
    const __m256i bytes = _mm256_packus_epi16(_mm256_packs_epi32(i32, i32), i32);
    const uint32_t words[2] = {static_cast<uint32_t>(_mm_cvtsi128_si32(_mm256_castsi256_si128(bytes))),
                               static_cast<uint32_t>(_mm_cvtsi128_si32(_mm256_extracti128_si256(bytes, 1)))};
    for (uint32_t k = 0; k < 2; ++k) {
      const uint32_t word = words[k];
      const int off = Write::kDither ? offRow[(i + k) & kDitherMask] : 0;
      StorePixel<Write::kDepth>(dst, i + k, Write::Opaque({word >> 16 & 0xFF, word >> 8 & 0xFF, word & 0xFF}, off, t));
    }
  }
  if (i < w) {
    const __m256d vty4 = _mm256_set1_pd(ty);
    const uint32_t word = VerticalWordAvx2(top + i * kLanes, bottom + i * kLanes, vty4);
    const int off = Write::kDither ? offRow[i & kDitherMask] : 0;
    StorePixel<Write::kDepth>(dst, i, Write::Opaque({word >> 16 & 0xFF, word >> 8 & 0xFF, word & 0xFF}, off, t));
  }
}
#pragma GCC diagnostic pop
#endif

template <class Write>
inline void BlendRowScalar(const double* top, const double* bottom, double ty, uint8_t* dst, uint32_t w,
                           const int32_t* offRow, const ChannelLookup& t) {
  for (uint32_t i = 0; i < w; ++i) {
    const int off = Write::kDither ? offRow[i & kDitherMask] : 0;
    StorePixel<Write::kDepth>(dst, i, Write::Opaque(VerticalScalar(top + i * kLanes, bottom + i * kLanes, ty), off, t));
  }
}

#if HEXARM_PIXELS_AVX2
template <class Write>
__attribute__((target("avx2,sse4.1"))) void BlendRowAvx2(const double* top, const double* bottom, double ty,
                                                         uint8_t* dst, uint32_t w, const int32_t* offRow,
                                                         const ChannelLookup& t) {
  const __m256d vty = _mm256_set1_pd(ty);
  for (uint32_t i = 0; i < w; ++i) {
    const uint32_t word = VerticalWordAvx2(top + i * kLanes, bottom + i * kLanes, vty);
    const int off = Write::kDither ? offRow[i & kDitherMask] : 0;
    const Rgb rgb{word >> 16 & 0xFF, word >> 8 & 0xFF, word & 0xFF};
    StorePixel<Write::kDepth>(dst, i, Write::Opaque(rgb, off, t));
  }
}
#endif

inline void HorizontalRow(VectorLevel level, const uint32_t* src, const BilinearColumn* cols, uint32_t w, double* out) {
#if HEXARM_PIXELS_AVX2
  if (AtLeast(level, VectorLevel::kAvx512)) return HorizontalRowAvx512(src, cols, w, out);
  if (level == VectorLevel::kAvx2) return HorizontalRowAvx2(src, cols, w, out);
#endif
  HorizontalRowScalar(src, cols, w, out);
}

template <class Write>
void BlendRow(VectorLevel level, const double* top, const double* bottom, double ty, uint8_t* dst, uint32_t w,
              const int32_t* offRow, const ChannelLookup& t) {
#if HEXARM_PIXELS_AVX2
  if (AtLeast(level, VectorLevel::kAvx512)) return BlendRowAvx512<Write>(top, bottom, ty, dst, w, offRow, t);
  if (level == VectorLevel::kAvx2) return BlendRowAvx2<Write>(top, bottom, ty, dst, w, offRow, t);
#endif
  BlendRowScalar<Write>(top, bottom, ty, dst, w, offRow, t);
}

// All rows of a keyless conversion: each source row's horizontal results are filled once into
// the cache (fill(source row, slot)), and each destination row blends its two
// (blend(upper, lower, ty, destination row, dither row, tables)).
template <class Write, class Fill, class Blend>
void CachedRows(const FrameJob& job, BilinearPlan& plan, size_t cacheDoubles, Fill fill, Blend blend) {
  HorizontalCache cache(plan.buffers, cacheDoubles);
  const ChannelLookup tables = ChannelLookup::From(job);
  [[maybe_unused]] DitherMatrix offsets;
  if constexpr (Write::kDither) offsets = DitherOffsets(job.ditherLevel);
  const uint32_t step = RowStep(Write::kDepth, job.pitch);
  for (uint32_t y = 0; y < job.height; ++y) {
    const BilinearRow& row = plan.rows[y];
    const double* halves[2];
    const uint32_t indices[2] = {row.upper, row.lower};
    for (int k = 0; k < 2; ++k) {
      bool fillSlot = false;
      double* slot = cache.Slot(indices[k], indices[1 - k], &fillSlot);
      if (fillSlot) fill(job.source + static_cast<size_t>(indices[k]) * job.rowWords, slot);
      halves[k] = slot;
    }
    const int32_t* offRow = Write::kDither ? offsets.data() + (y & kDitherMask) * kDitherSize : nullptr;
    blend(halves[0], halves[1], row.ty, job.dest + static_cast<size_t>(y) * step, offRow, tables);
  }
}

template <class Write>
void PlainRows(const FrameJob& job, BilinearPlan& plan, VectorLevel level) {
  const uint32_t w = job.width;
  const BilinearColumn* columns = plan.columns.columns.data();
  CachedRows<Write>(
      job, plan, static_cast<size_t>(w) * kLanes,
      [&](const uint32_t* source, double* slot) { HorizontalRow(level, source, columns, w, slot); },
      [&](const double* upper, const double* lower, double ty, uint8_t* dst, const int32_t* offRow,
          const ChannelLookup& tables) { BlendRow<Write>(level, upper, lower, ty, dst, w, offRow, tables); });
}

}  // namespace pixels
