#include "engine/pixels/nearest.h"

#include <cstring>
#include <new>

#include "engine/pixels/channel_lookup.h"
#include "engine/pixels/copy_rows_avx2.h"
#include "engine/pixels/cpu_features.h"
#include "engine/pixels/dither.h"
#include "engine/pixels/pack_rows.h"
#include "engine/pixels/pixel_store.h"
#include "engine/pixels/pseudo_transparency.h"

namespace pixels {
namespace {

// One converter variant per depth and conditions. 24- and 32-bit surfaces never dither.
template <int Depth, bool Factors, bool Key, bool Dither>
struct NearestPixel {
  static constexpr bool kDither = Dither && (Depth == 16 || Depth == 15);
  // Rows that pack or copy source words as they are.
  static constexpr bool kPacksWords = !Factors && !kDither && (Depth == 16 || Depth == 15);
  static constexpr bool kCopiesWords = !Factors && (Depth == 32 || Depth == 24);

  static uint32_t Convert(uint32_t s, int off, const ChannelLookup& t) {
    const uint32_t r = s >> 16 & 0xFF, g = s >> 8 & 0xFF, b = s & 0xFF;
    if constexpr (!kDither) {
      if constexpr (!Factors) {
        // 0 packs and copies to 0, so the key needs no test of its own here.
        if constexpr (Depth == 32 || Depth == 24)
          return s;
        else
          return PackWord<Depth>(s);
      } else if constexpr (!Key) {
        return Compose<Depth>(t.plainR[r], t.plainG[g], t.plainB[b]);
      } else {
        // At 16 bpp the key ignores byte 3; elsewhere the whole word must be 0.
        const bool transparent = Depth == 16 ? (s & 0xFFFFFFu) == 0 : s == 0;
        if (transparent) return 0;
        return Compose<Depth>(t.keyedR[r], t.keyedG[g], t.keyedB[b]);
      }
    } else {
      if (s == 0) return 0;
      const int dr = static_cast<int>(r) + off, dg = static_cast<int>(g) + off, db = static_cast<int>(b) + off;
      if constexpr (!Factors) {
        // The key keeps opaque pixels off 0 by raising every channel to at least 8.
        constexpr int kLow = Key ? 8 : 0;
        return Pack<Depth>(Clamp(dr, kLow, 255), Clamp(dg, kLow, 255), Clamp(db, kLow, 255));
      } else if constexpr (!Key) {
        constexpr int kLow = Depth == 15 ? 8 : 0;
        return Pack<Depth>(t.plainR[Floor(dr, kLow)], t.plainG[Floor(dg, kLow)], t.plainB[Floor(db, kLow)]);
      } else {
        return Pack<Depth>(t.keyedR[Floor(dr, 0)], t.keyedG[Floor(dg, 0)], t.keyedB[Floor(db, 0)]);
      }
    }
  }
};

// The pixels [from, w) of one destination row, one at a time.
template <int Depth, class Pixel, bool Contiguous>
void ConvertSpan(const uint32_t* src, const uint32_t* columns, uint8_t* dst, uint32_t from, uint32_t w,
                 const int32_t* offRow, const ChannelLookup& tables) {
  for (uint32_t i = from; i < w; ++i) {
    const uint32_t s = Contiguous ? src[i] : src[columns[i]];
    const int off = Pixel::kDither ? offRow[i & kDitherMask] : 0;
    StorePixel<Depth>(dst, i, Pixel::Convert(s, off, tables));
  }
}

template <int Depth, class Pixel, bool Contiguous>
void ConvertRow(const uint32_t* src, const uint32_t* columns, uint8_t* dst, uint32_t w, const int32_t* offRow,
                const ChannelLookup& tables, bool wide) {
  uint32_t done = 0;
  if constexpr (Pixel::kCopiesWords && Contiguous && Depth == 32) {
    std::memcpy(dst, src, 4 * static_cast<size_t>(w));
    return;
  } else if constexpr (Pixel::kPacksWords || Pixel::kCopiesWords) {
#if HEXARM_PIXELS_COPY_AVX2
    if (wide) done = CopyRowAvx2<Depth, Contiguous>(src, columns, dst, w);
#endif
    if constexpr (Pixel::kPacksWords)
      if (done == 0) done = PackRow<Depth, Contiguous>(src, columns, dst, w);
  }
  ConvertSpan<Depth, Pixel, Contiguous>(src, columns, dst, done, w, offRow, tables);
}

// Contiguous: the column table is the identity (scale 1 across), so a row is read in order.
template <int Depth, bool Factors, bool Key, bool Dither, bool Contiguous>
void NearestLoop(const FrameJob& job, const uint32_t* columns) {
  using Pixel = NearestPixel<Depth, Factors, Key, Dither>;
  const ChannelLookup tables = ChannelLookup::From(job);
  [[maybe_unused]] DitherMatrix offsets;
  if constexpr (Pixel::kDither) offsets = DitherOffsets(job.ditherLevel);
  const uint32_t w = job.width, h = job.height, step = RowStep(Depth, job.pitch);
  const size_t rowBytes = static_cast<size_t>(w) * (Depth == 32 ? 4 : Depth == 24 ? 3 : 2);
  if constexpr (Pixel::kCopiesWords && Contiguous && Depth == 32) {
    // Same size, rows packed edge to edge on both sides: one copy of the whole frame.
    if (h == job.frameHeight && step == rowBytes && job.rowWords == w) {
      std::memcpy(job.dest, job.source, rowBytes * h);
      return;
    }
  }
  // Rows closer than their width (a pitch below the row) overlap, so none is copied whole.
  const bool reuseRows = !Pixel::kDither && step >= rowBytes;
  uint32_t previousRow = 0;
#if HEXARM_PIXELS_COPY_AVX2
  const bool wide = HasAvx2();
#else
  const bool wide = false;
#endif
  for (uint32_t y = 0; y < h; ++y) {
    const uint32_t sourceRow = NearestRow(job.frameHeight, y, h);
    uint8_t* dst = job.dest + static_cast<size_t>(y) * step;
    // Enlarging repeats source rows; without dither the repeat is the row above, byte for byte.
    if (reuseRows && y > 0 && sourceRow == previousRow) {
      std::memcpy(dst, dst - step, rowBytes);
      continue;
    }
    previousRow = sourceRow;
    const uint32_t* src = job.source + static_cast<size_t>(sourceRow) * job.rowWords;
    const int32_t* offRow = Pixel::kDither ? offsets.data() + (y & kDitherMask) * kDitherSize : nullptr;
    ConvertRow<Depth, Pixel, Contiguous>(src, columns, dst, w, offRow, tables, wide);
  }
}

using Loop = void (*)(const FrameJob&, const uint32_t*);

template <int Depth, bool Contiguous>
Loop PickForDepth(bool f, bool k, bool d) {
  if constexpr (Depth == 32 || Depth == 24) d = false;
  switch ((f ? 4 : 0) | (k ? 2 : 0) | (d ? 1 : 0)) {
    case 0: return NearestLoop<Depth, false, false, false, Contiguous>;
    case 1: return NearestLoop<Depth, false, false, true, Contiguous>;
    case 2: return NearestLoop<Depth, false, true, false, Contiguous>;
    case 3: return NearestLoop<Depth, false, true, true, Contiguous>;
    case 4: return NearestLoop<Depth, true, false, false, Contiguous>;
    case 5: return NearestLoop<Depth, true, false, true, Contiguous>;
    case 6: return NearestLoop<Depth, true, true, false, Contiguous>;
    default: return NearestLoop<Depth, true, true, true, Contiguous>;
  }
}

template <bool Contiguous>
Loop Pick(const FrameJob& job) {
  const bool d = job.ditherLevel != 0;
  switch (job.bitDepth) {
    case 32: return PickForDepth<32, Contiguous>(job.factors, job.key, d);
    case 24: return PickForDepth<24, Contiguous>(job.factors, job.key, d);
    case 16: return PickForDepth<16, Contiguous>(job.factors, job.key, d);
    case 15: return PickForDepth<15, Contiguous>(job.factors, job.key, d);
    default: return nullptr;
  }
}

}  // namespace

std::vector<uint32_t> NearestColumns(uint32_t bitDepth, uint32_t sourceWidth, uint32_t width) {
  // 64-bit products: a wrapped 32-bit product could name a column beyond the row.
  const uint64_t num = bitDepth == 24 ? 3ull * sourceWidth : sourceWidth;
  const uint64_t den = bitDepth == 24 ? 3ull * width : width;
  std::vector<uint32_t> columns(width);
  for (uint32_t i = 0; i < width; ++i) columns[i] = static_cast<uint32_t>((num * i + sourceWidth / 2) / den);
  return columns;
}

uint32_t NearestRow(uint32_t frameHeight, uint32_t y, uint32_t height) {
  return static_cast<uint32_t>((uint64_t{frameHeight} * y + frameHeight / 2) / height);
}

bool ConvertNearest(const FrameJob& job) {
  if (job.width == 0 || job.height == 0 || job.sourceWidth == 0 || job.frameHeight == 0) return false;
  const bool contiguous = job.width == job.sourceWidth;
  const Loop loop = contiguous ? Pick<true>(job) : Pick<false>(job);
  if (!loop) return false;
  std::vector<uint32_t> columns;
  if (!contiguous) {
    try {
      columns = NearestColumns(job.bitDepth, job.sourceWidth, job.width);
    } catch (const std::bad_alloc&) {
      return false;
    }
  }
  loop(job, columns.data());
  if (job.pseudoTransparency) {
    const uint32_t bpp = BytesPerPixel(job.bitDepth);
    PseudoTransparency(job.bitDepth, job.dest, RowStep(job.bitDepth, job.pitch), bpp == 3 ? 3 * job.width : job.width,
                       job.height);
  }
  return true;
}

}  // namespace pixels
