// Row kernels of surface blits. The AVX2 kernels are chosen once per process; each handles
// whole vectors and leaves the rest of the row to the portable loop.
#include "platform/surface_rows.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define HEXARM_SURFACE_ROWS_AVX2 1
#endif

namespace plat::rows {
namespace {

std::atomic<VectorKernels> g_cap{VectorKernels::kAvx512};

VectorKernels Supported() {
#ifdef HEXARM_SURFACE_ROWS_AVX2
  static const VectorKernels widest = __builtin_cpu_supports("avx512bw") ? VectorKernels::kAvx512
                                      : __builtin_cpu_supports("avx2")   ? VectorKernels::kAvx2
                                                                         : VectorKernels::kNone;
  return widest;
#else
  return VectorKernels::kNone;
#endif
}

bool UseAvx2() { return VectorKernelsInUse() >= VectorKernels::kAvx2; }
bool UseAvx512() { return VectorKernelsInUse() >= VectorKernels::kAvx512; }

template <int Bytes>
uint32_t Load(const uint8_t* p) {
  uint32_t v = 0;
  std::memcpy(&v, p, Bytes);  // little-endian: the pixel's value
  return v;
}

template <int Bytes>
void KeyedPortable(uint8_t* dst, const uint8_t* src, int from, int n, uint32_t keyMask) {
  for (int i = from; i < n; ++i) {
    const uint8_t* sp = src + i * Bytes;
    if ((Load<Bytes>(sp) & keyMask) != 0) std::memcpy(dst + i * Bytes, sp, Bytes);
  }
}

template <int Bytes>
void SampledPortable(uint8_t* dst, const uint8_t* srow, const uint32_t* offsets, int n, uint32_t keyMask, bool keyed) {
  if (keyed) {
    for (int i = 0; i < n; ++i, dst += Bytes) {
      const uint8_t* sp = srow + offsets[i];
      if ((Load<Bytes>(sp) & keyMask) != 0) std::memcpy(dst, sp, Bytes);
    }
  } else {
    for (int i = 0; i < n; ++i, dst += Bytes) std::memcpy(dst, srow + offsets[i], Bytes);
  }
}

#ifdef HEXARM_SURFACE_ROWS_AVX2
// Lanes whose masked source is 0 keep the destination; the others take the source. A vector
// wholly made of key pixels writes the destination's own bytes back.
template <int Bytes>
__attribute__((target("avx2"))) int KeyedAvx2(uint8_t* dst, const uint8_t* src, int n, uint32_t keyMask) {
  constexpr int kLanes = 32 / Bytes;
  const __m256i zero = _mm256_setzero_si256();
  const __m256i mask =
      Bytes == 4 ? _mm256_set1_epi32(static_cast<int>(keyMask)) : _mm256_set1_epi16(static_cast<short>(keyMask));
  int i = 0;
  for (; i + kLanes <= n; i += kLanes) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i * Bytes));
    const __m256i masked = _mm256_and_si256(s, mask);
    const __m256i key = Bytes == 4 ? _mm256_cmpeq_epi32(masked, zero) : _mm256_cmpeq_epi16(masked, zero);
    if (_mm256_testz_si256(key, key)) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i * Bytes), s);
      continue;
    }
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i * Bytes));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i * Bytes), _mm256_blendv_epi8(s, d, key));
  }
  return i;
}

// A whole row of 16- or 32-bit pixels a vector at a time, the last one masked to the pixels
// left: a pixel whose masked source is 0 is not stored, so the destination is never read.
template <int Bytes>
__attribute__((target("avx512f,avx512bw"))) void KeyedAvx512(uint8_t* dst, const uint8_t* src, int n,
                                                             uint32_t keyMask) {
  constexpr int kLanes = 64 / Bytes;
  const __m512i mask =
      Bytes == 4 ? _mm512_set1_epi32(static_cast<int>(keyMask)) : _mm512_set1_epi16(static_cast<short>(keyMask));
  for (int i = 0; i < n; i += kLanes) {
    const uint64_t lanes = n - i >= kLanes ? ~0ull : (1ull << (n - i)) - 1;
    if constexpr (Bytes == 4) {
      const auto in = static_cast<__mmask16>(lanes);
      const __m512i s = _mm512_maskz_loadu_epi32(in, src + i * 4);
      _mm512_mask_storeu_epi32(dst + i * 4, _mm512_mask_test_epi32_mask(in, s, mask), s);
    } else {
      const auto in = static_cast<__mmask32>(lanes);
      const __m512i s = _mm512_maskz_loadu_epi16(in, src + i * 2);
      _mm512_mask_storeu_epi16(dst + i * 2, _mm512_mask_test_epi16_mask(in, s, mask), s);
    }
  }
}

// How eight pixels are sampled: where they lie within eight pixels from the first's (a row
// stretched wider, or narrowed a little), they are loaded at once and put in place by a permute
// instead of gathered; only the lanes up to the last pixel are loaded, so nothing past it is read.
struct Plan8 {
  __m256i index, load;
  uint32_t first;
  bool near;
};

__attribute__((target("avx2"))) inline Plan8 PlanSample8(const uint32_t* offsets, __m256i at) {
  Plan8 p{};
  p.first = offsets[0];
  const uint32_t span = offsets[7] - p.first;
  const __m256i from = _mm256_sub_epi32(at, _mm256_set1_epi32(static_cast<int>(p.first)));
  const __m256i spanLanes = _mm256_set1_epi32(static_cast<int>(span));
  constexpr uint32_t kNear = 8 * 4;
  // Unsigned: every lane at or after the first and at most the last's distance from it.
  const __m256i within = _mm256_cmpeq_epi32(_mm256_max_epu32(from, spanLanes), spanLanes);
  p.near = span < kNear && _mm256_movemask_epi8(within) == -1;
  const __m256i lane = _mm256_setr_epi32(0, 4, 8, 12, 16, 20, 24, 28);
  p.load = _mm256_cmpgt_epi32(_mm256_add_epi32(spanLanes, _mm256_set1_epi32(1)), lane);
  p.index = _mm256_srli_epi32(from, 2);
  return p;
}

__attribute__((target("avx2"))) inline __m256i TakeSample8(const uint8_t* srow, const Plan8& p, __m256i at) {
  if (p.near)
    return _mm256_permutevar8x32_epi32(_mm256_maskload_epi32(reinterpret_cast<const int*>(srow + p.first), p.load),
                                       p.index);
  return _mm256_i32gather_epi32(reinterpret_cast<const int*>(srow), at, 1);
}

__attribute__((target("avx2"))) inline __m256i Sample8(const uint8_t* srow, const uint32_t* offsets, __m256i at) {
  return TakeSample8(srow, PlanSample8(offsets, at), at);
}

// Eight 32-bit pixels at a time sampled through their offsets; keyed, the lanes whose masked
// source is 0 are not stored. The offsets are the byte offsets of whole pixels in the row, so
// each gathered lane is exactly one pixel; they must fit a signed 32-bit index (the caller checks).
__attribute__((target("avx2"))) int SampledAvx2(uint8_t* dst, const uint8_t* srow, const uint32_t* offsets, int n,
                                                uint32_t keyMask, bool keyed) {
  const __m256i zero = _mm256_setzero_si256(), mask = _mm256_set1_epi32(static_cast<int>(keyMask));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i at = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(offsets + i));
    const __m256i s = Sample8(srow, offsets + i, at);
    auto* d = reinterpret_cast<__m256i*>(dst + i * 4);
    if (!keyed) {
      _mm256_storeu_si256(d, s);
      continue;
    }
    const __m256i key = _mm256_cmpeq_epi32(_mm256_and_si256(s, mask), zero);
    _mm256_maskstore_epi32(reinterpret_cast<int*>(d), _mm256_xor_si256(key, _mm256_set1_epi32(-1)), s);
  }
  return i;
}

// Rows of 32-bit pixels that all take the same columns: each eight's way of sampling is worked
// out once for every row. Destination row y takes source row floor(y * sh / dh); a row whose
// source row repeats the one above is a copy of it. Returns the columns done, a multiple of 8.
constexpr int kMaxPlans = 32;

__attribute__((target("avx2"))) int StretchRowsAvx2(uint8_t* dst, long dstPitch, int n, int dh, const uint32_t* offsets,
                                                    const uint8_t* src, long srcPitch, int sh) {
  Plan8 plans[kMaxPlans];
  __m256i at[kMaxPlans];
  const int blocks = n / 8 < kMaxPlans ? n / 8 : kMaxPlans;
  for (int b = 0; b < blocks; ++b) {
    at[b] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(offsets + b * 8));
    plans[b] = PlanSample8(offsets + b * 8, at[b]);
  }
  int64_t last = -1;
  NearestStep line(0, sh, dh);
  for (int y = 0; y < dh; ++y, line.Next()) {
    uint8_t* row = dst + y * dstPitch;
    if (line.Value() == last) {
      std::memcpy(row, row - dstPitch, static_cast<size_t>(blocks) * 32);
      continue;
    }
    last = line.Value();
    const uint8_t* srow = src + last * srcPitch;
    for (int b = 0; b < blocks; ++b)
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + b * 32), TakeSample8(srow, plans[b], at[b]));
  }
  return blocks * 8;
}
#endif

// Whole vectors first where the processor has them, the rest of the row pixel by pixel.
template <int Bytes>
void KeyedVectorThenPortable(uint8_t* dst, const uint8_t* src, int n, uint32_t keyMask) {
  int done = 0;
#ifdef HEXARM_SURFACE_ROWS_AVX2
  if (UseAvx512()) {
    KeyedAvx512<Bytes>(dst, src, n, keyMask);
    return;
  }
  if (UseAvx2()) done = KeyedAvx2<Bytes>(dst, src, n, keyMask);
#endif
  KeyedPortable<Bytes>(dst, src, done, n, keyMask);
}

}  // namespace

void CapVectorKernels(VectorKernels widest) { g_cap.store(widest, std::memory_order_relaxed); }
VectorKernels VectorKernelsInUse() { return std::min(Supported(), g_cap.load(std::memory_order_relaxed)); }

void CopyKeyed(uint8_t* dst, const uint8_t* src, int n, int bytes, uint32_t keyMask) {
  switch (bytes) {
    case 1: KeyedPortable<1>(dst, src, 0, n, keyMask); return;
    case 2: KeyedVectorThenPortable<2>(dst, src, n, keyMask); return;
    case 3: KeyedPortable<3>(dst, src, 0, n, keyMask); return;
    default: KeyedVectorThenPortable<4>(dst, src, n, keyMask); return;
  }
}

void CopySampled(uint8_t* dst, const uint8_t* srow, const uint32_t* offsets, int n, int bytes, uint32_t keyMask,
                 bool keyed) {
  switch (bytes) {
    case 1: SampledPortable<1>(dst, srow, offsets, n, keyMask, keyed); return;
    case 2: SampledPortable<2>(dst, srow, offsets, n, keyMask, keyed); return;
    case 3: SampledPortable<3>(dst, srow, offsets, n, keyMask, keyed); return;
    default: {
      int done = 0;
#ifdef HEXARM_SURFACE_ROWS_AVX2
      // Offsets rise along the row: the last is the greatest.
      constexpr uint32_t kMaxIndex = 0x7fffffff;
      if (n > 0 && offsets[n - 1] <= kMaxIndex && UseAvx2()) done = SampledAvx2(dst, srow, offsets, n, keyMask, keyed);
#endif
      SampledPortable<4>(dst + done * 4, srow, offsets + done, n - done, keyMask, keyed);
      return;
    }
  }
}

void StretchNearest(uint8_t* dst, long dstPitch, int dw, int dh, const uint8_t* src, long srcPitch, int sw, int sh,
                    int bytes) {
  constexpr int kColumnChunk = 256;  // offsets prepared per pass, on the stack
  uint32_t offsets[kColumnChunk];
  for (int x0 = 0; x0 < dw; x0 += kColumnChunk) {
    const int n = dw - x0 < kColumnChunk ? dw - x0 : kColumnChunk;
    FillColumnOffsets(offsets, n, x0, sw, dw, 0, bytes);
    uint8_t* chunk = dst + x0 * bytes;
    int done = 0;
#ifdef HEXARM_SURFACE_ROWS_AVX2
    // Offsets rise along the row: the last is the greatest.
    constexpr uint32_t kMaxIndex = 0x7fffffff;
    if (bytes == 4 && offsets[n - 1] <= kMaxIndex && UseAvx2())
      done = StretchRowsAvx2(chunk, dstPitch, n, dh, offsets, src, srcPitch, sh);
#endif
    if (done == n) continue;
    int64_t last = -1;
    NearestStep line(0, sh, dh);
    for (int y = 0; y < dh; ++y, line.Next()) {
      uint8_t* row = chunk + y * dstPitch + done * bytes;
      // A line sampled again gives the row above once more.
      if (line.Value() == last)
        std::memcpy(row, row - dstPitch, static_cast<size_t>(n - done) * bytes);
      else
        CopySampled(row, src + line.Value() * srcPitch, offsets + done, n - done, bytes, 0, false);
      last = line.Value();
    }
  }
}

}  // namespace plat::rows
