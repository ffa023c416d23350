/*
 * Converts a frame by choosing one template instance for its depth and its factor, key and dither
 * flags, so those choices are settled before the pixel loops run. ConvertBilinear checks the
 * sizes, gets the loop from Pick and runs it. The loop converts same-size frames pixel by pixel;
 * for others it obtains a plan of sample columns and rows and hands it to the keyed, plain or
 * planar row code. The pseudo-transparency pass comes last, because it works on the destination
 * the loop has filled.
 */
#include "engine/pixels/bilinear.h"

#include <new>

#include "engine/pixels/bilinear_copy512.h"
#include "engine/pixels/bilinear_layout.h"
#include "engine/pixels/bilinear_plain.h"
#include "engine/pixels/bilinear_plan.h"
#include "engine/pixels/bilinear_planar.h"
#include "engine/pixels/bilinear_sample.h"
#include "engine/pixels/channel_lookup.h"
#include "engine/pixels/copy_rows_avx2.h"
#include "engine/pixels/cpu_features.h"
#include "engine/pixels/dither.h"
#include "engine/pixels/pack_rows.h"
#include "engine/pixels/pixel_store.h"
#include "engine/pixels/pseudo_transparency.h"

namespace pixels {
namespace {

// How an opaque result is written, per depth and conditions. With dither and key the keyed
// tables are read whether or not factors are on, so that combination arrives with Factors set.
template <int Depth, bool Factors, bool Key, bool Dither>
struct BilinearWrite {
  // Dithering takes effect at 16 and 15 bits only; the deeper formats keep all eight bits of a
  // channel, so the offset is ignored there.
  static constexpr bool kDither = Dither && (Depth == 16 || Depth == 15);

  static uint32_t Opaque(Rgb c, int off, const ChannelLookup& t) {
    if constexpr (!kDither) {
      if constexpr (!Factors)
        return Compose<Depth>(c.r, c.g, c.b);
      else if constexpr (!Key)
        return Compose<Depth>(t.plainR[c.r], t.plainG[c.g], t.plainB[c.b]);
      else
        return Compose<Depth>(t.keyedR[c.r], t.keyedG[c.g], t.keyedB[c.b]);
    } else {
      // Pure black skips the offset and stays 0. In any other colour each channel is held at 8 or
      // more, the smallest value that is nonzero in five bits: red 3 with offset -4 gives -1 and
      // is raised to 8, and so are its zero green and blue.
      if ((c.r | c.g | c.b) == 0) return 0;
      const int r = static_cast<int>(c.r) + off, g = static_cast<int>(c.g) + off, b = static_cast<int>(c.b) + off;
      if constexpr (!Factors)
        return Pack<Depth>(Clamp(r, 8, 255), Clamp(g, 8, 255), Clamp(b, 8, 255));
      else if constexpr (!Key)
        return Pack<Depth>(t.plainR[Floor(r, 8)], t.plainG[Floor(g, 8)], t.plainB[Floor(b, 8)]);
      else
        return Pack<Depth>(t.keyedR[Floor(r, 8)], t.keyedG[Floor(g, 8)], t.keyedB[Floor(b, 8)]);
    }
  }

  // A transparent sample is written as 0 rather than skipped, so the old destination pixel does
  // not survive.
  static uint32_t Keyed(const KeyedSample& s, int off, const ChannelLookup& t) {
    return s.transparent ? 0 : Opaque(s.rgb, off, t);
  }
};

struct RowContext {
  const uint32_t* upper;
  const uint32_t* lower;
  double ty;
  uint8_t* dst;
  const int32_t* offsets;  // this row of the dither matrix, or null
};

template <class Write>
void KeyedRow(const RowContext& r, const BilinearColumns& layout, uint32_t w, const ChannelLookup& t) {
  const BilinearColumn* cols = layout.columns.data();
  const uint32_t* up = r.upper;
  const uint32_t* lo = r.lower;
  const double ty = r.ty;
  uint32_t i = 0;
  // Columns before layout.interpolating blend two source columns; the second loop continues with
  // the same i and reads x0 alone, blending only vertically.
  for (; i < layout.interpolating; ++i) {
    const BilinearColumn& c = cols[i];
    const KeyedSample s = KeyedBilerp(up[c.x0], up[c.x1], lo[c.x0], lo[c.x1], c.tx, ty);
    // The offset pattern repeats across the row through the mask. The pointer is null without
    // dithering, so the read must stay behind kDither.
    const int off = Write::kDither ? r.offsets[i & kDitherMask] : 0;
    StorePixel<Write::kDepth>(r.dst, i, Write::Keyed(s, off, t));
  }
  for (; i < w; ++i) {
    const uint32_t x = cols[i].x0;
    const KeyedSample s = KeyedLastColumn(up[x], lo[x], ty);
    const int off = Write::kDither ? r.offsets[i & kDitherMask] : 0;
    StorePixel<Write::kDepth>(r.dst, i, Write::Keyed(s, off, t));
  }
}

template <int Depth, bool Factors, bool Key, bool Dither>
struct Variant : BilinearWrite<Depth, Factors, Key, Dither> {
  static constexpr int kDepth = Depth;
  static constexpr bool kKey = Key;
  static constexpr bool kPlain = !Factors && !Key && !BilinearWrite<Depth, Factors, Key, Dither>::kDither;
};

// Scale 1 both ways: every sample point is a source pixel (weights 0 or 1), and the key rule
// then gives that pixel, or transparent for the key; so each pixel is converted on its own.
template <class V>
void SameSizeRow(const uint32_t* src, uint8_t* dst, uint32_t w, const int32_t* offRow, const ChannelLookup& t,
                 VectorLevel level) {
  // i counts the pixels already written: a vector kernel may stop short of the row's end or write
  // nothing, and the scalar loop at the bottom finishes from wherever it stopped.
  uint32_t i = 0;
  if constexpr (V::kPlain) {
    // Written as they are: byte 3 cleared at 32 bpp, bytes B, G, R at 24, packed at 16 and 15.
#if HEXARM_PIXELS_COPY_AVX2
    if constexpr (V::kDepth == 32)
      i = AtLeast(level, VectorLevel::kAvx512) ? MaskRowAvx512(src, dst, w)
          : level == VectorLevel::kAvx2        ? MaskRowAvx2(src, dst, w)
                                               : 0;
    else
      i = level != VectorLevel::kPortable ? CopyRowAvx2<V::kDepth, true>(src, nullptr, dst, w) : 0;
#endif
    // The portable kernel runs only if no vector kernel wrote anything. At 24 bits there is no
    // such kernel here, so the scalar loop takes over.
    if constexpr (V::kDepth == 32)
      if (i == 0) i = MaskRow(src, dst, w);
    if constexpr (V::kDepth == 16 || V::kDepth == 15)
      if (i == 0) i = PackRow<V::kDepth, true>(src, nullptr, dst, w);
  }
  for (; i < w; ++i) {
    const uint32_t s = src[i];
    const int off = V::kDither ? offRow[i & kDitherMask] : 0;
    // The key test looks at the whole word, byte 3 included: 0x00000000 is transparent, while
    // 0xFF000000 counts as opaque black.
    const KeyedSample sample{V::kKey && s == 0, {s >> 16 & 0xFF, s >> 8 & 0xFF, s & 0xFF}};
    StorePixel<V::kDepth>(dst, i, V::Keyed(sample, off, t));
  }
}

template <class V>
void SameSizeRows(const FrameJob& job) {
  const ChannelLookup tables = ChannelLookup::From(job);
  [[maybe_unused]] DitherMatrix offsets;
  if constexpr (V::kDither) offsets = DitherOffsets(job.ditherLevel);
  const uint32_t step = RowStep(V::kDepth, job.pitch);
  [[maybe_unused]] const VectorLevel level = BestVectorLevel();
  // Rows that follow each other without a gap on both sides are one long row to the plain
  // kernels, which then run without a break at each row's end.
  const uint64_t pixels = static_cast<uint64_t>(job.width) * job.height;
  // Only plain variants may join rows, since dithering needs to know where each row begins. A 640
  // x 480 frame at 32 bits with a step of 2560 bytes becomes one row of 307200 pixels. The count
  // is made in 64 bits and must fit the 32-bit row length.
  if (V::kPlain && job.rowWords == job.width && step == job.width * BytesPerPixel(V::kDepth) && pixels <= UINT32_MAX) {
    SameSizeRow<V>(job.source, job.dest, static_cast<uint32_t>(pixels), nullptr, tables, level);
    return;
  }
  for (uint32_t y = 0; y < job.height; ++y) {
    // Picks the matrix row for this line, repeating down the frame as the columns do across it.
    const int32_t* offRow = V::kDither ? offsets.data() + (y & kDitherMask) * kDitherSize : nullptr;
    SameSizeRow<V>(job.source + static_cast<size_t>(y) * job.rowWords, job.dest + static_cast<size_t>(y) * step,
                   job.width, offRow, tables, level);
  }
}

template <class V>
void KeyedRows(const FrameJob& job, const BilinearPlan& plan) {
  const ChannelLookup tables = ChannelLookup::From(job);
  [[maybe_unused]] DitherMatrix offsets;
  if constexpr (V::kDither) offsets = DitherOffsets(job.ditherLevel);
  const uint32_t step = RowStep(V::kDepth, job.pitch);
  for (uint32_t y = 0; y < job.height; ++y) {
    const BilinearRow& row = plan.rows[y];
    // The source advances in 32-bit words and the destination in bytes, hence the separate
    // strides. The plan names the two source rows to blend and the weight between them.
    const RowContext r{job.source + static_cast<size_t>(row.upper) * job.rowWords,
                       job.source + static_cast<size_t>(row.lower) * job.rowWords, row.ty,
                       job.dest + static_cast<size_t>(y) * step,
                       V::kDither ? offsets.data() + (y & kDitherMask) * kDitherSize : nullptr};
    KeyedRow<V>(r, plan.columns, job.width, tables);
  }
}

// Whether every sample point falls on a source pixel: scale 1 both ways, with column
// positions that f32 holds exactly.
bool SameSize(const FrameJob& job) {
  // A float has 24 significant bits, so whole numbers are exact up to 16777216; beyond that,
  // neighbouring columns could round to the same position.
  constexpr uint32_t kExactInFloat = 1u << 24;
  return job.width == job.sourceWidth && job.height == job.frameHeight && job.width < kExactInFloat;
}

template <class V>
void PlainOrPlanarRows(const FrameJob& job, BilinearPlan& plan) {
  const VectorLevel level = BestVectorLevel();
#if HEXARM_PIXELS_AVX2
  // Only the level with AVX-512 byte instructions takes the planar route; the others pass their
  // level on to PlainRows.
  if (level == VectorLevel::kAvx512Bytes) {
    PlanarRows<V>(job, plan);
    return;
  }
#endif
  PlainRows<V>(job, plan, level);
}

template <int Depth, bool Factors, bool Key, bool Dither>
bool BilinearLoop(const FrameJob& job) {
  using V = Variant<Depth, Factors, Key, Dither>;
  // Tested before planning, so a frame that needs no interpolation never asks for a plan.
  if (SameSize(job)) {
    SameSizeRows<V>(job);
    return true;
  }
  BilinearPlan& plan = PlanBilinear({job.sourceWidth, job.width, job.frameHeight, job.height});
  if constexpr (Key)
    KeyedRows<V>(job, plan);
  else
    PlainOrPlanarRows<V>(job, plan);
  return true;
}

using Loop = bool (*)(const FrameJob&);

template <int Depth>
Loop PickForDepth(bool f, bool k, bool d) {
  // Dropping dither here maps 24 and 32 bits onto the undithered loops instead of creating
  // duplicates of them.
  if constexpr (Depth == 32 || Depth == 24) d = false;
  // Key with dither would be 3, but turning factors on makes it 7. Case 3 therefore cannot occur,
  // and default stands for 7 alone.
  if (d && k) f = true;
  switch ((f ? 4 : 0) | (k ? 2 : 0) | (d ? 1 : 0)) {
    case 0: return BilinearLoop<Depth, false, false, false>;
    case 1: return BilinearLoop<Depth, false, false, true>;
    case 2: return BilinearLoop<Depth, false, true, false>;
    case 4: return BilinearLoop<Depth, true, false, false>;
    case 5: return BilinearLoop<Depth, true, false, true>;
    case 6: return BilinearLoop<Depth, true, true, false>;
    default: return BilinearLoop<Depth, true, true, true>;
  }
}

Loop Pick(const FrameJob& job) {
  const bool d = job.ditherLevel != 0;
  switch (job.bitDepth) {
    case 32: return PickForDepth<32>(job.factors, job.key, d);
    case 24: return PickForDepth<24>(job.factors, job.key, d);
    case 16: return PickForDepth<16>(job.factors, job.key, d);
    case 15: return PickForDepth<15>(job.factors, job.key, d);
    default: return nullptr;
  }
}

}  // namespace

std::vector<float> BilinearPositions(uint32_t sourceWidth, uint32_t width) {
  const double scaleX = static_cast<double>(sourceWidth) / width;
  std::vector<float> positions(width);
  for (uint32_t i = 0; i < width; ++i) {
    // Pixel centres are mapped to pixel centres. Widening 4 columns to 8 has scale 0.5: column 0
    // gives -0.25 and is raised to 0, column 1 gives 0.25, and column 7 gives 3.25. There is no
    // upper limit here, so a position can lie past the last source column.
    const double x = (i + 0.5) * scaleX - 0.5;
    positions[i] = static_cast<float>(x < 0 ? 0.0 : x);
  }
  return positions;
}

bool ConvertBilinear(const FrameJob& job) {
  // Must come before any scaling, which divides by the destination size.
  if (job.width == 0 || job.height == 0 || job.sourceWidth == 0 || job.frameHeight == 0) return false;
  const Loop loop = Pick(job);
  if (!loop) return false;
  try {
    if (!loop(job)) return false;
  } catch (const std::bad_alloc&) {
    // Returning here also skips the pseudo-transparency pass.
    return false;  // the column table or the row buffers
  }
  if (job.pseudoTransparency) {
    // With three-byte pixels the pass is given its width in bytes rather than pixels: 640 pixels
    // at 24 bits become 1920.
    const uint32_t width = BytesPerPixel(job.bitDepth) == 3 ? 3 * job.width : job.width;
    PseudoTransparency(job.bitDepth, job.dest, job.pitch, width, job.height);
  }
  return true;
}

}  // namespace pixels
