// The rotated blit: done in software between the locked palette surface (moved to system
// memory once, so reading it stays cheap) and the locked render target.
#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define HEXARM_ROTATE_AVX2 1
#endif

#include "engine/log.h"
#include "engine/pixels/cpu_features.h"
#include "engine/textures/texpal.h"
#include "engine/textures/texture_pictures.h"
#include "engine/textures/texture_rects.h"
#include "engine/textures/texture_rotate.h"
#include "platform/surface.h"

namespace texrotate {

const Tables& SinCos() {
  static const Tables tables = [] {
    Tables t;
    for (int k = 0; k < 360; ++k) {
      const double a = double(k) * (1.0 / 360.0) * 6.28318538;
      t.sine[k] = static_cast<float>(std::sin(a));
      t.cosine[k] = static_cast<float>(std::cos(a));
    }
    return t;
  }();
  return tables;
}

namespace {

// Columns prepared per pass: their terms live on the stack.
constexpr long kColumnChunk = 256;

// floor for the small, finite values of source positions, without a library call.
inline long Floor(double v) {
  const long t = static_cast<long>(v);
  return static_cast<double>(t) > v ? t - 1 : t;
}

#ifdef HEXARM_ROTATE_AVX2
// The floored source positions of four columns: the same subtraction or addition, the half and
// the floor as the portable loop, which the vector lanes do exactly as the scalar unit does.
// Positions stay far inside 32 bits (textures are at most 16384 pixels a side).
__attribute__((target("avx2"))) inline __m128i Positions4(const double* col, __m256d row, bool add) {
  const __m256d c = _mm256_loadu_pd(col);
  const __m256d u = _mm256_add_pd(add ? _mm256_add_pd(c, row) : _mm256_sub_pd(c, row), _mm256_set1_pd(0.5));
  return _mm256_cvttpd_epi32(_mm256_floor_pd(u));
}

// The source positions of one row, four columns at a time.
__attribute__((target("avx2"))) long PositionsAvx2(const double* colX, const double* colY, long n, double rowX,
                                                   double rowY, int32_t* xs, int32_t* ys) {
  const __m256d rx = _mm256_set1_pd(rowX), ry = _mm256_set1_pd(rowY);
  long i = 0;
  for (; i + 4 <= n; i += 4) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(xs + i), Positions4(colX + i, rx, false));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(ys + i), Positions4(colY + i, ry, true));
  }
  return i;
}

// The floored source positions of columns [i, i + 8) of a row, as eight 32-bit lanes.
__attribute__((target("avx2"))) inline __m256i Positions8(const double* col, __m256d row, bool add) {
  return _mm256_inserti128_si256(_mm256_castsi128_si256(Positions4(col, row, add)), Positions4(col + 4, row, add), 1);
}

// Eight 32-bit pixels at a time: positions, bounds, a gather of the pixels inside the texture
// and one store, as the portable loop does pixel by pixel. The gather reads no pixel outside
// the texture (its masked lanes touch no memory), and the byte offsets of the pixels inside
// fit 32 bits (the caller checks). Returns the columns done, a multiple of 8.
template <bool SkipZero>
__attribute__((target("avx2"))) long GatherRow4(const double* colX, const double* colY, long n, double rowX,
                                                double rowY, const uint8_t* source, int32_t sourcePitch, int32_t w,
                                                int32_t h, uint8_t* out) {
  const __m256d rx = _mm256_set1_pd(rowX), ry = _mm256_set1_pd(rowY);
  const __m256i width = _mm256_set1_epi32(w), height = _mm256_set1_epi32(h), pitch = _mm256_set1_epi32(sourcePitch);
  const __m256i minusOne = _mm256_set1_epi32(-1), zero = _mm256_setzero_si256();
  long i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i sx = Positions8(colX + i, rx, false), sy = Positions8(colY + i, ry, true);
    const __m256i inX = _mm256_and_si256(_mm256_cmpgt_epi32(sx, minusOne), _mm256_cmpgt_epi32(width, sx));
    const __m256i inY = _mm256_and_si256(_mm256_cmpgt_epi32(sy, minusOne), _mm256_cmpgt_epi32(height, sy));
    const __m256i inside = _mm256_and_si256(inX, inY);
    const __m256i offsets = _mm256_add_epi32(_mm256_mullo_epi32(sy, pitch), _mm256_slli_epi32(sx, 2));
    const __m256i pixels = _mm256_mask_i32gather_epi32(zero, reinterpret_cast<const int*>(source), offsets, inside, 1);
    auto* at = reinterpret_cast<__m256i*>(out + i * 4);
    if constexpr (SkipZero) {
      const __m256i write = _mm256_andnot_si256(_mm256_cmpeq_epi32(pixels, zero), inside);
      _mm256_maskstore_epi32(reinterpret_cast<int*>(at), write, pixels);
    } else {
      _mm256_storeu_si256(at, pixels);  // lanes outside the texture gathered 0
    }
  }
  return i;
}

// GCC 12's AVX-512 intrinsics start some results from a deliberately undefined register.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

// The floored source positions of eight columns, as the four-column step gives them: the
// conversion rounding down does what the floor and the truncation do there, for every value.
__attribute__((target("avx512f"))) inline __m256i Positions8Wide(__m512d col, __m512d row, bool add) {
  const __m512d u = _mm512_add_pd(add ? _mm512_add_pd(col, row) : _mm512_sub_pd(col, row), _mm512_set1_pd(0.5));
  return _mm512_cvt_roundpd_epi32(u, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC);
}

// The floored source positions of the columns of mask among [i, i + 16), as sixteen lanes.
__attribute__((target("avx512f"))) inline __m512i Positions16(const double* col, long i, __mmask16 mask, __m512d row,
                                                              bool add) {
  const __m512d low = _mm512_maskz_loadu_pd(static_cast<__mmask8>(mask), col + i);
  const __m512d high = _mm512_maskz_loadu_pd(static_cast<__mmask8>(mask >> 8), col + i + 8);
  return _mm512_inserti64x4(_mm512_castsi256_si512(Positions8Wide(low, row, add)), Positions8Wide(high, row, add), 1);
}

// Sixteen pixels of the columns of mask among [i, i + 16), as GatherRow4 makes eight.
template <bool SkipZero>
__attribute__((target("avx512f"))) inline void Gather16(const double* colX, const double* colY, long i, __mmask16 mask,
                                                        __m512d rx, __m512d ry, const uint8_t* source, __m512i pitch,
                                                        __m512i width, __m512i height, uint8_t* out) {
  const __m512i sx = Positions16(colX, i, mask, rx, false), sy = Positions16(colY, i, mask, ry, true);
  // Unsigned, a negative position is past the edge too.
  const __mmask16 inside = mask & _mm512_cmplt_epu32_mask(sx, width) & _mm512_cmplt_epu32_mask(sy, height);
  const __m512i offsets = _mm512_add_epi32(_mm512_mullo_epi32(sy, pitch), _mm512_slli_epi32(sx, 2));
  const __m512i pixels = _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), inside, offsets, source, 1);
  if constexpr (SkipZero)
    _mm512_mask_storeu_epi32(out + i * 4, _mm512_mask_test_epi32_mask(inside, pixels, pixels), pixels);
  else
    _mm512_mask_storeu_epi32(out + i * 4, mask, pixels);  // lanes outside the texture gathered 0
}

// The whole row sixteen pixels at a time, the last step masked to the columns left; the same
// conditions as GatherRow4. Returns n.
template <bool SkipZero>
__attribute__((target("avx512f"))) long GatherRow16(const double* colX, const double* colY, long n, double rowX,
                                                    double rowY, const uint8_t* source, int32_t sourcePitch, int32_t w,
                                                    int32_t h, uint8_t* out) {
  const __m512d rx = _mm512_set1_pd(rowX), ry = _mm512_set1_pd(rowY);
  const __m512i width = _mm512_set1_epi32(w), height = _mm512_set1_epi32(h), pitch = _mm512_set1_epi32(sourcePitch);
  constexpr __mmask16 kAll = 0xFFFF;
  long i = 0;
  for (; i + 16 <= n; i += 16) Gather16<SkipZero>(colX, colY, i, kAll, rx, ry, source, pitch, width, height, out);
  if (i < n) {
    const auto left = static_cast<__mmask16>((1u << (n - i)) - 1);
    Gather16<SkipZero>(colX, colY, i, left, rx, ry, source, pitch, width, height, out);
  }
  return n;
}
#pragma GCC diagnostic pop
#endif

// Source column and row of each destination column of one row; `vector` where AVX2 may be used.
void RowPositions(bool vector, const double* colX, const double* colY, long n, double rowX, double rowY, int32_t* xs,
                  int32_t* ys) {
  long i = 0;
#ifdef HEXARM_ROTATE_AVX2
  if (vector) i = PositionsAvx2(colX, colY, n, rowX, rowY, xs, ys);
#else
  (void)vector;
#endif
  for (; i < n; ++i) {
    xs[i] = static_cast<int32_t>(Floor(colX[i] - rowX + 0.5));
    ys[i] = static_cast<int32_t>(Floor(colY[i] + rowY + 0.5));
  }
}

template <int Bytes>
inline uint32_t Load(const uint8_t* p) {
  uint32_t v = 0;
  std::memcpy(&v, p, Bytes);  // little-endian: the pixel's value
  return v;
}

// The source position of destination (x, y) is, evaluated in this order and rounded half up,
//   column = (cx + (x - cx) * c) - (y - cy) * s,   row = (cy + (x - cx) * s) + (y - cy) * c.
// The parenthesised column terms are the same for every row and the row terms for every
// column, so each is computed once; each pixel then costs two additions (done four at a time
// where the processor has AVX2, eight with AVX-512, whose 32-bit rows also gather sixteen
// pixels a step), the bounds and key tests, and gives bit for bit the value of the whole
// expression.
template <int Bytes, bool SkipZero>
void RotateSpans(const SpanJob& j, double c, double s) {
  const long cx = j.width / 2, cy = j.height / 2;
  const auto w = static_cast<unsigned long>(j.width), h = static_cast<unsigned long>(j.height);
  const pixels::VectorLevel level = pixels::BestVectorLevel();  // looked up once per blit, not per row
  const bool vector = level != pixels::VectorLevel::kPortable;
#ifdef HEXARM_ROTATE_AVX2
  // Gathers take 32-bit byte offsets: every pixel of the texture must lie within them.
  constexpr long kMaxOffset = 0x7fffffff;
  const bool gather =
      vector && j.height > 0 && j.sourcePitch >= 0 && (j.height - 1) * j.sourcePitch + j.width * Bytes <= kMaxOffset;
  const bool wide = gather && pixels::AtLeast(level, pixels::VectorLevel::kAvx512);
#endif
  double colX[kColumnChunk], colY[kColumnChunk];
  int32_t xs[kColumnChunk], ys[kColumnChunk];
  for (long x0 = j.left; x0 < j.right; x0 += kColumnChunk) {
    const long n = std::min(kColumnChunk, j.right - x0);
    for (long i = 0; i < n; ++i) {
      const double dx = double(x0 + i - cx);
      colX[i] = double(cx) + dx * c;
      colY[i] = double(cy) + dx * s;
    }
    for (long y = j.top; y < j.bottom; ++y) {
      const double rowX = double(y - cy) * s, rowY = double(y - cy) * c;
      uint8_t* out = j.dest + (y - j.top) * j.destPitch + (x0 - j.left) * Bytes;
      long done = 0;
#ifdef HEXARM_ROTATE_AVX2
      if constexpr (Bytes == 4) {
        const auto pitch = static_cast<int32_t>(j.sourcePitch);
        if (wide)
          done = GatherRow16<SkipZero>(colX, colY, n, rowX, rowY, j.source, pitch, static_cast<int32_t>(w),
                                       static_cast<int32_t>(h), out);
        else if (gather)
          done = GatherRow4<SkipZero>(colX, colY, n, rowX, rowY, j.source, pitch, static_cast<int32_t>(w),
                                      static_cast<int32_t>(h), out);
      }
      out += done * Bytes;
#endif
      RowPositions(vector, colX + done, colY + done, n - done, rowX, rowY, xs, ys);
      for (long i = 0; i < n - done; ++i, out += Bytes) {
        const long sx = xs[i], sy = ys[i];
        if (static_cast<unsigned long>(sx) >= w || static_cast<unsigned long>(sy) >= h) {
          if constexpr (!SkipZero) std::memset(out, 0, Bytes);
          continue;
        }
        const uint8_t* in = j.source + sy * j.sourcePitch + sx * Bytes;
        if constexpr (SkipZero) {
          if (Load<Bytes>(in) == 0) continue;
        }
        std::memcpy(out, in, Bytes);
      }
    }
  }
}

template <int Bytes>
void RotateKeyedOrPlain(const SpanJob& j, double c, double s) {
  if (j.colourKey)
    RotateSpans<Bytes, true>(j, c, s);
  else
    RotateSpans<Bytes, false>(j, c, s);
}

}  // namespace

void CapVectorLevel(pixels::VectorLevel level) { pixels::VectorLevelCap() = level; }

void RotateTextureSpans(const SpanJob& j) {
  const double c = SinCos().cosine[j.angle], s = SinCos().sine[j.angle];
  switch (j.depth) {
    case 15:
    case 16: RotateKeyedOrPlain<2>(j, c, s); return;
    case 24: RotateSpans<3, true>(j, c, s); return;  // 24-bit pixels of 0 are never written
    case 32: RotateKeyedOrPlain<4>(j, c, s); return;
    default: return;
  }
}

}  // namespace texrotate

long TEXPAL::BltTexRotate(uint32_t k, long x, long y, int angle, const RECT* clip, const RECT* inset) {
  if (!surface_ || target_ == nullptr) return -1;
  if (MoveToSystemMemory("[EXCEPTION] Could not move rotatable texture to system memory: BltTexRotate() failed.") != 0)
    return -1;
  const RECT frame = frameRects_[static_cast<size_t>(its_PickTexture(k))];
  const long w = scaledFrameWidth_, h = scaledFrameHeight_;
  RECT src{0, 0, w, h}, dst{x, y, x + w, y + h};
  if (!texrects::Fit(&src, &dst, RECT{0, 0, w, h}, clip, inset, 1.0, 1.0)) return 0;
  if (src.right - src.left != dst.right - dst.left || src.bottom - src.top != dst.bottom - dst.top) {
    VkLogError("[EXCEPTION] Rect generation algorithm was found to be flawed while performing rotational blt.");
    return -1;
  }
  texrotate::SpanJob job;
  job.angle = ((angle % 360) + 360) % 360;
  job.colourKey = colourKeyOn_ != 0;
  job.depth = surface_->Format().depth;
  job.width = w;
  job.height = h;
  job.left = src.left;
  job.top = src.top;
  job.right = src.right;
  job.bottom = src.bottom;
  if (texpictures::PutRotated(*target_, dst, *surface_, frame, job)) return 0;
  void* sourceBits = nullptr;
  void* destBits = nullptr;
  long sourcePitch = 0, destPitch = 0;
  if (!plat::Succeeded(surface_->Lock(&frame, &sourceBits, &sourcePitch))) return -1;
  if (!plat::Succeeded(target_->Lock(&dst, &destBits, &destPitch))) {
    surface_->Unlock();
    return -1;
  }
  if (surface_->Format().bitsPerPixel == target_->Format().bitsPerPixel) {
    job.source = static_cast<const uint8_t*>(sourceBits);
    job.sourcePitch = sourcePitch;
    job.dest = static_cast<uint8_t*>(destBits);
    job.destPitch = destPitch;
    texrotate::RotateTextureSpans(job);
  }
  if (plat::Result r = surface_->Unlock(); !plat::Succeeded(r)) {
    VkLogError("[EXCEPTION] Could not release source buffer access after rotational blt: ");
    VkLogAppendPlatError(r);
  }
  if (plat::Result r = target_->Unlock(); !plat::Succeeded(r)) {
    VkLogError("[EXCEPTION] Could not release destination buffer access after rotational blt: ");
    VkLogAppendPlatError(r);
  }
  return 0;
}
