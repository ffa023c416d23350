// The expansion kernels. SDL widens a 5-bit channel v to trunc(v * 255 / 31); its 16-bit table
// widens green in two parts, the top three bits to trunc(g * 255 / 63) of their own value and
// the low three bits by a plain shift. Here v * 1053 >> 7 and h * 259 >> 6 give the same
// quotients for every value those fields can hold, in 16-bit lanes.
#include "platform/sdl/present_expand.h"

#include <atomic>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define HEXARM_PRESENT_EXPAND_AVX2 1
#endif

namespace plat::sdl {
namespace {

constexpr uint32_t kWiden5Factor = 1053, kWiden5Shift = 7;
constexpr uint32_t kGreenTopFactor = 259, kGreenTopShift = 6;
constexpr uint32_t kSpare555 = 0x8000;  // the bit of a 15-bit pixel beyond its colour masks

std::atomic<bool> g_allowVector{true};

bool UseAvx2() {
#ifdef HEXARM_PRESENT_EXPAND_AVX2
  static const bool supported = __builtin_cpu_supports("avx2");
  return supported && g_allowVector.load(std::memory_order_relaxed);
#else
  return false;
#endif
}

uint32_t Widen5(uint32_t v) { return (v * kWiden5Factor) >> kWiden5Shift; }
uint32_t WidenGreen6(uint32_t g) { return (((g & 0x38) * kGreenTopFactor) >> kGreenTopShift) + ((g & 7) << 2); }

uint32_t Top(WindowAlpha alpha) { return alpha == WindowAlpha::kOpaque ? 0xFF000000u : 0; }

uint16_t Load16(const uint8_t* p) {
  uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}

// Returns the bits of the row's pixels that lie beyond the colour masks (ORed together).
uint32_t Expand555Portable(const uint8_t* src, uint32_t* dst, int from, int n, uint32_t top) {
  uint32_t all = 0;
  for (int i = from; i < n; ++i) {
    const uint32_t p = Load16(src + 2 * i);
    all |= p;
    dst[i] = top | Widen5(p >> 10 & 31) << 16 | Widen5(p >> 5 & 31) << 8 | Widen5(p & 31);
  }
  return all & kSpare555;
}

void Expand565Portable(const uint8_t* src, uint32_t* dst, int from, int n) {
  for (int i = from; i < n; ++i) {
    const uint32_t p = Load16(src + 2 * i);
    dst[i] = 0xFF000000u | Widen5(p >> 11) << 16 | WidenGreen6(p >> 5 & 63) << 8 | Widen5(p & 31);
  }
}

void Expand24Portable(const uint8_t* src, uint32_t* dst, int from, int n, uint32_t top) {
  for (int i = from; i < n; ++i) {
    const uint8_t* p = src + 3 * i;
    dst[i] = top | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
  }
}

#ifdef HEXARM_PRESENT_EXPAND_AVX2
__attribute__((target("avx2"))) inline __m256i Widen5Lanes(__m256i v) {
  return _mm256_srli_epi16(_mm256_mullo_epi16(v, _mm256_set1_epi16(kWiden5Factor)), kWiden5Shift);
}

// Sixteen pixels of blue and green (low halves) and red and the top byte (high halves) as
// sixteen 32-bit pixels in order.
__attribute__((target("avx2"))) inline void Store16(uint32_t* dst, __m256i lowHalves, __m256i highHalves) {
  const __m256i first = _mm256_unpacklo_epi16(lowHalves, highHalves);   // pixels 0-3, 8-11
  const __m256i second = _mm256_unpackhi_epi16(lowHalves, highHalves);  // pixels 4-7, 12-15
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), _mm256_permute2x128_si256(first, second, 0x20));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + 8), _mm256_permute2x128_si256(first, second, 0x31));
}

// *spare takes the bits of the pixels done that lie beyond 555's colour masks.
template <bool Green6>
__attribute__((target("avx2"))) int Expand16Avx2(const uint8_t* src, uint32_t* dst, int n, uint32_t top,
                                                 uint32_t* spare) {
  const __m256i five = _mm256_set1_epi16(31);
  const __m256i topLanes = _mm256_set1_epi16(static_cast<short>(top >> 16));
  __m256i all = _mm256_setzero_si256();
  int i = 0;
  for (; i + 16 <= n; i += 16) {
    const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + 2 * i));
    if constexpr (!Green6) all = _mm256_or_si256(all, p);
    const __m256i b = Widen5Lanes(_mm256_and_si256(p, five));
    __m256i g, r;
    if constexpr (Green6) {
      const __m256i g6 = _mm256_and_si256(_mm256_srli_epi16(p, 5), _mm256_set1_epi16(63));
      const __m256i topBits = _mm256_and_si256(g6, _mm256_set1_epi16(0x38));
      const __m256i lowBits = _mm256_and_si256(g6, _mm256_set1_epi16(7));
      g = _mm256_add_epi16(
          _mm256_srli_epi16(_mm256_mullo_epi16(topBits, _mm256_set1_epi16(kGreenTopFactor)), kGreenTopShift),
          _mm256_slli_epi16(lowBits, 2));
      r = Widen5Lanes(_mm256_srli_epi16(p, 11));
    } else {
      g = Widen5Lanes(_mm256_and_si256(_mm256_srli_epi16(p, 5), five));
      r = Widen5Lanes(_mm256_and_si256(_mm256_srli_epi16(p, 10), five));
    }
    Store16(dst + i, _mm256_or_si256(b, _mm256_slli_epi16(g, 8)), _mm256_or_si256(r, topLanes));
  }
  // The top bit of each 16-bit lane, as one bit per byte pair.
  if constexpr (!Green6) *spare = _mm256_movemask_epi8(all) & 0xAAAAAAAAu ? kSpare555 : 0;
  return i;
}

// Eight pixels from two 16-byte loads of four pixels each; a load reads 4 bytes beyond its
// pixels, so the loop stops while those bytes still lie in the row.
__attribute__((target("avx2"))) int Expand24Avx2(const uint8_t* src, uint32_t* dst, int n, uint32_t top) {
  const __m256i spread = _mm256_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1,  //
                                          0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
  const __m256i topLanes = _mm256_set1_epi32(static_cast<int>(top));
  int i = 0;
  for (; i + 8 + 2 <= n; i += 8) {
    const uint8_t* p = src + 3 * i;
    const __m256i bytes =
        _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(p + 12), reinterpret_cast<const __m128i*>(p));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i),
                        _mm256_or_si256(_mm256_shuffle_epi8(bytes, spread), topLanes));
  }
  return i;
}
#endif

}  // namespace

bool Expands(int depth) { return depth == 15 || depth == 16 || depth == 24; }

bool ExpandRow(const uint8_t* src, uint32_t* dst, int n, int depth, WindowAlpha alpha) {
  int done = 0;
  uint32_t spare = 0;
  switch (depth) {
    case 15:
#ifdef HEXARM_PRESENT_EXPAND_AVX2
      if (UseAvx2()) done = Expand16Avx2<false>(src, dst, n, Top(alpha), &spare);
#endif
      spare |= Expand555Portable(src, dst, done, n, Top(alpha));
      break;
    case 16:
#ifdef HEXARM_PRESENT_EXPAND_AVX2
      if (UseAvx2()) done = Expand16Avx2<true>(src, dst, n, 0xFF000000u, &spare);
#endif
      Expand565Portable(src, dst, done, n);
      break;
    case 24:
#ifdef HEXARM_PRESENT_EXPAND_AVX2
      if (UseAvx2()) done = Expand24Avx2(src, dst, n, Top(alpha));
#endif
      Expand24Portable(src, dst, done, n, Top(alpha));
      break;
    default: break;
  }
  return spare == 0;
}

bool ExpandPageRows(const PageView& view, uint8_t* dst, long dstPitch, WindowAlpha alpha) {
  bool whole = true;
  for (int y = 0; y < view.height; ++y) {
    whole &= ExpandRow(view.pixels + y * view.pitch, reinterpret_cast<uint32_t*>(dst + y * dstPitch), view.width,
                       view.format.depth, alpha);
  }
  return whole;
}

// A widened 5-bit channel is its value times 8 plus less than 8; widened green is its top
// three bits times 32 plus at most 2, plus its low three bits times 4, so its value times 4
// plus less than 4. Each channel comes back by a shift.
void ContractRow(const uint32_t* src, uint8_t* dst, int n, int depth) {
  for (int i = 0; i < n; ++i) {
    const uint32_t p = src[i];
    const uint32_t r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
    uint32_t packed = 0;
    switch (depth) {
      case 15: packed = (r >> 3) << 10 | (g >> 3) << 5 | b >> 3; break;
      case 16: packed = (r >> 3) << 11 | (g >> 2) << 5 | b >> 3; break;
      case 24:
        dst[3 * i] = static_cast<uint8_t>(b);
        dst[3 * i + 1] = static_cast<uint8_t>(g);
        dst[3 * i + 2] = static_cast<uint8_t>(r);
        continue;
      default: return;
    }
    dst[2 * i] = static_cast<uint8_t>(packed);
    dst[2 * i + 1] = static_cast<uint8_t>(packed >> 8);
  }
}

void AllowVectorExpansion(bool allow) { g_allowVector.store(allow); }

}  // namespace plat::sdl
