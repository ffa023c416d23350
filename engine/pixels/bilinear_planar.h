// Bilinear rows without the colour key on AVX-512: the horizontal results of a source row are
// kept as three planes (blue, green, red) of doubles, so that eight destination columns share
// each register: their source pixels are fetched, their channels read as doubles (see
// bilinear_lanes.h), and the blended channels packed sixteen pixels at a time into 32-, 24-,
// 16- or 15-bit pixels with vector shifts and permutes. The results are the per-pixel
// formula's, bit for bit.
#pragma once
#include <algorithm>
#include <cstdint>

#include "engine/pixels/bilinear_lanes.h"
#include "engine/pixels/bilinear_layout.h"
#include "engine/pixels/bilinear_plain.h"
#include "engine/pixels/bilinear_plan.h"
#include "engine/pixels/bilinear_planar_columns.h"

#if HEXARM_PIXELS_AVX2
namespace pixels {

// Byte and word permutes and masks beside AVX-512F: taken at VectorLevel::kAvx512Bytes.
#define HEXARM_PLANAR_TARGET __attribute__((target("avx512f,avx512bw,avx512vbmi,avx2")))

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

// A far step: its eight left and right samples gathered, each in the low half of a 64-bit lane.
HEXARM_PLANAR_TARGET inline void FarSamples(const uint32_t* src, const PlanarStep& s, __m512i* left, __m512i* right) {
  const auto* base = reinterpret_cast<const int*>(src);
  const __m256i i0 = _mm256_load_si256(reinterpret_cast<const __m256i*>(s.left));
  const __m256i i1 = _mm256_load_si256(reinterpret_cast<const __m256i*>(s.right));
  *left = _mm512_cvtepu32_epi64(_mm256_i32gather_epi32(base, i0, 4));
  *right = _mm512_cvtepu32_epi64(_mm256_i32gather_epi32(base, i1, 4));
}

// Channel c of a near step's samples, picked out of its sixteen words: byte c of each lane
// from the words (index holds the byte's place), the other bytes from `offset`, which holds
// the bits of 2^52 (see OffsetChannel).
HEXARM_PLANAR_TARGET inline __m512d NearChannel(__m512i offset, __m512i index, __m512i words, int c) {
  const auto laneByte = static_cast<__mmask64>(0x0101010101010101ull << c);
  return _mm512_castsi512_pd(_mm512_mask_permutexvar_epi8(offset, laneByte, index, words));
}

// A step's blue, green and red (each times 256^channel), stored one after the other at out.
struct StepPlanes {
  __m512d c[3];
};

// Each channel starts from its own load of the offset's bits (offsets, six registers' worth),
// which the stores between keep the compiler from sharing: the masked permute then writes into
// that load, not into a register copy.
HEXARM_PLANAR_TARGET inline StepPlanes HorizontalStep(const uint32_t* src, const PlanarStep& step,
                                                      const __m512i* offsets, double* out) {
  StepPlanes p;
  const __m512d t = _mm512_load_pd(step.tx);
  if (step.first >= 0) {
    // Words past the row's end are masked off, so the load never reaches past the frame.
    const __m512i words = _mm512_maskz_loadu_epi32(step.present, src + step.first);
    const __m512i left = _mm512_load_si512(step.left), right = _mm512_load_si512(step.right);
    for (int c = 0; c < 3; ++c) {
      const __m512d a = NearChannel(_mm512_load_si512(offsets + 2 * c), left, words, c);
      const __m512d b = NearChannel(_mm512_load_si512(offsets + 2 * c + 1), right, words, c);
      p.c[c] = HorizontalLanes(a, b, t);
      _mm512_storeu_pd(out + c * kPlanarStep, p.c[c]);
    }
  } else {
    __m512i left, right;
    FarSamples(src, step, &left, &right);
    for (int c = 0; c < 3; ++c) {
      p.c[c] = HorizontalLanes(OffsetChannel(left, c), OffsetChannel(right, c), t);
      _mm512_storeu_pd(out + c * kPlanarStep, p.c[c]);
    }
  }
  return p;
}

HEXARM_PLANAR_TARGET inline const __m512i* OffsetLoads(const PlanarColumns& table) {
  return reinterpret_cast<const __m512i*>(table.offsetBits);
}

// A source row's planes: for each step of eight columns, three planes one after the other.
HEXARM_PLANAR_TARGET inline void HorizontalPlanes(const uint32_t* src, const PlanarColumns& table, double* out) {
  const __m512i* offsets = OffsetLoads(table);
  for (const PlanarStep& step : table.steps) {
    HorizontalStep(src, step, offsets, out);
    out += 3 * kPlanarStep;
  }
}

// Sixteen pixels' channels: [half][blue, green, red], each value in the low byte of a lane.
struct Block {
  __m512i c[2][3];
};

HEXARM_PLANAR_TARGET inline Block BlendBlock(const double* top, const double* bottom, __m512d ty) {
  Block b;
  for (int h = 0; h < 2; ++h)
    for (int c = 0; c < 3; ++c) {
      const size_t at = (3 * h + c) * kPlanarStep;
      b.c[h][c] =
          VerticalLanes(_mm512_loadu_pd(top + at), _mm512_loadu_pd(bottom + at), ty, _mm512_set1_pd(ChannelOffset(c)));
    }
  return b;
}

// The 0x00RRGGBB words of a block's half, in the low halves of its lanes.
HEXARM_PLANAR_TARGET inline __m512i Words(const __m512i* c) {
  constexpr int kOr3 = 0xFE;
  return _mm512_ternarylogic_epi64(_mm512_slli_epi64(c[2], 16), _mm512_slli_epi64(c[1], 8), c[0], kOr3);
}

// The 5:6:5 or 5:5:5 word of a block's half, as Pack16 and Pack15 put it, in the low quarter
// of each lane (bits above 16 are left over).
template <int Depth>
HEXARM_PLANAR_TARGET inline __m512i Packed(const __m512i* c) {
  constexpr int kAndOr = 0xEA;  // (a & b) | c
  constexpr int kRedShift = Depth == 16 ? 8 : 7;
  constexpr int kGreenShift = Depth == 16 ? 3 : 2;
  constexpr int64_t kRedBits = Depth == 16 ? 0xF800 : 0x7C00;
  constexpr int64_t kGreenBits = Depth == 16 ? 0x07E0 : 0x03E0;
  const __m512i gb = _mm512_ternarylogic_epi64(_mm512_slli_epi64(c[1], kGreenShift), _mm512_set1_epi64(kGreenBits),
                                               _mm512_srli_epi64(c[0], 3), kAndOr);
  return _mm512_ternarylogic_epi64(_mm512_slli_epi64(c[2], kRedShift), _mm512_set1_epi64(kRedBits), gb, kAndOr);
}

// The low dwords of two halves' lanes, in column order.
HEXARM_PLANAR_TARGET inline __m512i LowDwords(__m512i first, __m512i second) {
  const __m512i even = _mm512_setr_epi32(0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30);
  return _mm512_permutex2var_epi32(first, even, second);
}

// Writes the first n (1 to 16) pixels of a block.
template <int Depth>
HEXARM_PLANAR_TARGET inline void StoreBlock(uint8_t* dst, const Block& b, uint32_t n) {
  if constexpr (Depth == 32) {
    const __m512i words = LowDwords(Words(b.c[0]), Words(b.c[1]));
    _mm512_mask_storeu_epi32(dst, static_cast<__mmask16>((1u << n) - 1), words);
  } else if constexpr (Depth == 24) {
    const __m512i words = LowDwords(Words(b.c[0]), Words(b.c[1]));
    const __m512i bgr = _mm512_set_epi8(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 62, 61, 60, 58, 57, 56, 54, 53,
                                        52, 50, 49, 48, 46, 45, 44, 42, 41, 40, 38, 37, 36, 34, 33, 32, 30, 29, 28, 26,
                                        25, 24, 22, 21, 20, 18, 17, 16, 14, 13, 12, 10, 9, 8, 6, 5, 4, 2, 1, 0);
    _mm512_mask_storeu_epi8(dst, (uint64_t{1} << (3 * n)) - 1, _mm512_permutexvar_epi8(bgr, words));
  } else {
    const __m512i low = _mm512_set_epi16(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 60, 56, 52, 48, 44, 40, 36, 32,
                                         28, 24, 20, 16, 12, 8, 4, 0);
    const __m512i words = _mm512_permutex2var_epi16(Packed<Depth>(b.c[0]), low, Packed<Depth>(b.c[1]));
    _mm512_mask_storeu_epi16(dst, static_cast<__mmask32>((1u << n) - 1), words);
  }
}

// Writes the first n (1 to 16) pixels of a block at column i of the destination row.
template <class Write>
HEXARM_PLANAR_TARGET inline void WriteBlock(const Block& b, uint8_t* dst, uint32_t i, uint32_t n, const int32_t* offRow,
                                            const ChannelLookup& t) {
  if constexpr (Write::kPlain) {
    constexpr uint32_t kBytes = Write::kDepth == 32 ? 4 : Write::kDepth == 24 ? 3 : 2;
    StoreBlock<Write::kDepth>(dst + i * kBytes, b, n);
  } else {
    alignas(32) uint32_t ch[3][kPlanarBlock];
    for (int h = 0; h < 2; ++h)
      for (int c = 0; c < 3; ++c)
        _mm256_store_si256(reinterpret_cast<__m256i*>(ch[c] + h * kPlanarStep), _mm512_cvtepi64_epi32(b.c[h][c]));
    for (uint32_t k = 0; k < n; ++k) {
      const int off = Write::kDither ? offRow[(i + k) & kDitherMask] : 0;
      StorePixel<Write::kDepth>(dst, i + k, Write::Opaque({ch[2][k], ch[1][k], ch[0][k]}, off, t));
    }
  }
}

template <class Write>
HEXARM_PLANAR_TARGET void BlendPlanes(const double* top, const double* bottom, double ty, uint8_t* dst, uint32_t w,
                                      const int32_t* offRow, const ChannelLookup& t) {
  const __m512d vty = _mm512_set1_pd(ty);
  for (uint32_t i = 0; i < w; i += kPlanarBlock)
    WriteBlock<Write>(BlendBlock(top + 3 * i, bottom + 3 * i, vty), dst, i, std::min(w - i, kPlanarBlock), offRow, t);
}

// A destination row one of whose source rows (src) has no planes yet: they are worked out
// block by block into out, for the rows after, and blended at once with the other row's.
template <class Write>
HEXARM_PLANAR_TARGET void FillAndBlendPlanes(const uint32_t* src, const PlanarColumns& table, double* out,
                                             const double* other, bool srcIsLower, double ty, uint8_t* dst, uint32_t w,
                                             const int32_t* offRow, const ChannelLookup& t) {
  const __m512i* offsets = OffsetLoads(table);
  const PlanarStep* step = table.steps.data();
  const __m512d vty = _mm512_set1_pd(ty);
  for (uint32_t i = 0; i < w; i += kPlanarBlock, step += 2) {
    Block b;
    for (int h = 0; h < 2; ++h) {
      const size_t at = 3 * (i + h * kPlanarStep);
      const StepPlanes fresh = HorizontalStep(src, step[h], offsets, out + at);
      for (int c = 0; c < 3; ++c) {
        const __m512d kept = _mm512_loadu_pd(other + at + c * kPlanarStep);
        const __m512d offset = _mm512_set1_pd(ChannelOffset(c));
        b.c[h][c] =
            srcIsLower ? VerticalLanes(kept, fresh.c[c], vty, offset) : VerticalLanes(fresh.c[c], kept, vty, offset);
      }
    }
    WriteBlock<Write>(b, dst, i, std::min(w - i, kPlanarBlock), offRow, t);
  }
}

#pragma GCC diagnostic pop
#undef HEXARM_PLANAR_TARGET

// All rows of a keyless conversion through the planes: each source row's planes are worked
// out once, and a destination row that needs one new source row works it out as it blends.
template <class Write>
void PlanarRows(const FrameJob& job, BilinearPlan& plan) {
  const PlanarColumns& cols = plan.Planar();
  HorizontalCache cache(plan.buffers, 3 * static_cast<size_t>(cols.padded));
  const ChannelLookup tables = ChannelLookup::From(job);
  [[maybe_unused]] DitherMatrix offsets;
  if constexpr (Write::kDither) offsets = DitherOffsets(job.ditherLevel);
  const uint32_t step = RowStep(Write::kDepth, job.pitch);
  auto source = [&](uint32_t r) { return job.source + static_cast<size_t>(r) * job.rowWords; };
  for (uint32_t y = 0; y < job.height; ++y) {
    const BilinearRow& row = plan.rows[y];
    bool fillUpper = false, fillLower = false;
    double* upper = cache.Slot(row.upper, row.lower, &fillUpper);
    double* lower = cache.Slot(row.lower, row.upper, &fillLower);
    uint8_t* dst = job.dest + static_cast<size_t>(y) * step;
    const int32_t* offRow = Write::kDither ? offsets.data() + (y & kDitherMask) * kDitherSize : nullptr;
    if (fillUpper && (fillLower || row.upper == row.lower)) {
      HorizontalPlanes(source(row.upper), cols, upper);
      fillUpper = false;
    }
    if (fillLower)
      FillAndBlendPlanes<Write>(source(row.lower), cols, lower, upper, true, row.ty, dst, job.width, offRow, tables);
    else if (fillUpper)
      FillAndBlendPlanes<Write>(source(row.upper), cols, upper, lower, false, row.ty, dst, job.width, offRow, tables);
    else
      BlendPlanes<Write>(upper, lower, row.ty, dst, job.width, offRow, tables);
  }
}

}  // namespace pixels
#endif
