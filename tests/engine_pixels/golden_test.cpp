// Known answers for the conversion's building blocks and for small frames.
#include <gtest/gtest.h>

#include <vector>

#include "engine/pixels/bilinear.h"
#include "engine/pixels/dither.h"
#include "engine/pixels/nearest.h"
#include "engine/pixels/pack.h"
#include "engine/pixels/pseudo_transparency.h"
#include "tests/engine_pixels/support.h"

namespace {

using pixels_test::Destination;
using pixels_test::kDepths;
using pixels_test::MakeJob;
using pixels_test::Tables;

// Colour tables with all factors at 1.0 leave each channel as it is, so the expected values below
// depend on sampling, key, dither and packing alone.
const Tables kIdentity = Tables::FromFactors(1.0, 1.0, 1.0);

// Packing cuts off the low bits and does not round: 16 bpp keeps 5, 6 and 5 bits, 15 bpp keeps 5
// of each. For 8, 4, 8 that is 1 << 11 | 1 << 5 | 1 = 2081 at 16 bpp, but at 15 bpp the green 4 is
// lost and 1025 remains. The colour 7, 3, 7 falls just below the lowest step of each channel and
// packs to 0.
TEST(PixelPacking, KnownWords) {
  struct Case {
    uint32_t r, g, b, packed16, packed15;
  };
  const Case kCases[] = {
      {255, 255, 255, 65535, 32767},
      {8, 4, 8, 2081, (8u << 7) | 1},
      {8, 8, 8, 2113, 1057},
      {0, 0, 0, 0, 0},
      {7, 3, 7, 0, 0},
      {0, 255, 0, 0x07E0, 0x03E0},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(pixels::Pack16(c.r, c.g, c.b), c.packed16) << c.r << "," << c.g << "," << c.b;
    EXPECT_EQ(pixels::Pack15(c.r, c.g, c.b), c.packed15) << c.r << "," << c.g << "," << c.b;
  }
}

TEST(DitherMatrix, ThresholdsAndLevels) {
  const pixels::DitherMatrix m = pixels::BayerThresholds();
  const std::vector<int32_t> row0 = {0, 128, 32, 160, 8, 136, 40, 168, 2, 130, 34, 162, 10, 138, 42, 170};
  const std::vector<int32_t> row1 = {192, 64, 224, 96, 200, 72, 232, 104, 194, 66, 226, 98, 202, 74, 234, 106};
  EXPECT_EQ(std::vector<int32_t>(m.begin(), m.begin() + 16), row0);
  EXPECT_EQ(std::vector<int32_t>(m.begin() + 16, m.begin() + 32), row1);
  std::vector<int32_t> sorted(m.begin(), m.end());
  // Sorted, the 256 entries must read 0 to 255. A repeated or absent threshold would make some
  // brightness levels dither unevenly.
  std::sort(sorted.begin(), sorted.end());
  for (int k = 0; k < 256; ++k) ASSERT_EQ(sorted[k], k) << "every threshold once";

  // Level 8 is the threshold minus 128, so the offsets run from -128 to 127: 0 gives -128 and 160
  // gives 32.
  const pixels::DitherMatrix level8 = pixels::DitherOffsets(8);
  const std::vector<int32_t> level8Row0 = {-128, 0, -96, 32, -120, 8, -88, 40, -126, 2, -94, 34, -118, 10, -86, 42};
  EXPECT_EQ(std::vector<int32_t>(level8.begin(), level8.begin() + 16), level8Row0);

  const pixels::DitherMatrix level1 = pixels::DitherOffsets(1);
  const pixels::DitherMatrix level4 = pixels::DitherOffsets(4);
  // Lower levels scale the same offsets down, rounding towards minus infinity. At level 4 a
  // threshold of 40 gives 40 / 16 - 8 = -6, and at level 1 just -1 and 0 are left.
  for (int k = 0; k < 256; ++k) {
    EXPECT_EQ(level1[k], m[k] < 128 ? -1 : 0) << k;
    EXPECT_EQ(level4[k], m[k] / 16 - 8) << k;
  }
  // Out-of-range levels dither as the strongest level instead of shifting by a negative count.
  EXPECT_EQ(pixels::DitherOffsets(200), level8);
}

// At 32, 16 and 15 bpp a column is sampled at its centre, at 24 bpp at its left edge. Shrinking 4
// to 2, the centre rule (2x + 1) * 4 / 4 gives 1 and 3, while x * 4 / 2 gives 0 and 2. At scale
// one both rules give the same columns, and rows use the centre: one row out of three takes row 1.
TEST(NearestSampling, ColumnAndRowMapping) {
  struct Case {
    uint32_t depth, sourceWidth, width;
    std::vector<uint32_t> columns;
  };
  const Case kCases[] = {
      {32, 4, 2, {1, 3}},       {16, 4, 2, {1, 3}},       {15, 4, 2, {1, 3}},    {24, 4, 2, {0, 2}},
      {32, 2, 4, {0, 0, 1, 1}}, {24, 2, 4, {0, 0, 1, 1}}, {16, 3, 3, {0, 1, 2}}, {24, 5, 5, {0, 1, 2, 3, 4}},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(pixels::NearestColumns(c.depth, c.sourceWidth, c.width), c.columns) << c.depth << " " << c.sourceWidth;
  EXPECT_EQ(pixels::NearestRow(3, 0, 1), 1u);
  // Huge widths must not wrap into columns past the row.
  const std::vector<uint32_t> wide = pixels::NearestColumns(32, 1u << 22, 2048);
  // The last column times the source width, 2047 x 2^22, no longer fits in 32 bits. The position
  // has to be worked out without that wrap to stay inside the row.
  EXPECT_LT(wide.back(), 1u << 22);
}

// Converts a frame with nearest sampling and no conditions; returns the destination pixels.
std::vector<uint32_t> NearestPixels(const std::vector<uint32_t>& frame, uint32_t fw, uint32_t fh, uint32_t depth,
                                    uint32_t w, uint32_t h) {
  Destination dest(depth, w, h);
  // EXPECT_TRUE is needed because the ASSERT macros return without a value and so work in void
  // functions only.
  EXPECT_TRUE(pixels::ConvertNearest(MakeJob(frame, fw, fh, dest, depth, w, h, kIdentity)));
  std::vector<uint32_t> out;
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x) out.push_back(dest.Pixel(depth, x, y));
  return out;
}

TEST(NearestConversion, SamplesTheMappedPixels) {
  const std::vector<uint32_t> row = {0x000010, 0x000020, 0x000030, 0x000040};
  EXPECT_EQ(NearestPixels(row, 4, 1, 32, 2, 1), (std::vector<uint32_t>{0x20, 0x40}));
  EXPECT_EQ(NearestPixels(row, 4, 1, 24, 2, 1), (std::vector<uint32_t>{0x10, 0x30}));
  const std::vector<uint32_t> column = {0x111111, 0x222222, 0x333333};
  // Three rows shrunk to one take the middle row, as the row is sampled at its centre.
  EXPECT_EQ(NearestPixels(column, 1, 3, 32, 1, 1), (std::vector<uint32_t>{0x222222}));
  const std::vector<uint32_t> pair = {0xAB000001, 0x00FFFFFF};
  EXPECT_EQ(NearestPixels(pair, 2, 1, 32, 4, 1), (std::vector<uint32_t>{0xAB000001, 0xAB000001, 0xFFFFFF, 0xFFFFFF}))
      << "the plain 32-bit copy keeps byte 3";
}

TEST(NearestConversion, ScaleOneCopiesEveryDepth) {
  const std::vector<uint32_t> frame = {0x00102030, 0x00FFFFFF, 0x00000000, 0x00804020, 0x00010203, 0x00F0E0D0};
  for (const uint32_t depth : kDepths) {
    const std::vector<uint32_t> got = NearestPixels(frame, 3, 2, depth, 3, 2);
    for (size_t k = 0; k < frame.size(); ++k) {
      const uint32_t s = frame[k];
      // The top byte of each frame word is 0, so the plain word is right for 24 bpp as well as for
      // 32.
      const uint32_t want = depth >= 24 ? s : depth == 16 ? pixels::PackWord<16>(s) : pixels::PackWord<15>(s);
      EXPECT_EQ(got[k], want) << depth << " pixel " << k;
    }
  }
}

// The colour key at 16 bpp with factors on tests only the colour bytes; elsewhere the whole word.
TEST(NearestConversion, KeyOfWordWithOnlyByte3Set) {
  struct Case {
    uint32_t depth, want;
  };
  // The word has black colour bytes but is not 0 as a whole. At 16 bpp it counts as transparent
  // and writes 0; at the other depths it is opaque, and opaque black is raised to 8, 8, 8 so that
  // it does not turn into the key. At 15 bpp that packs to 1057.
  const Case kCases[] = {{16, 0}, {15, pixels::Pack15(8, 8, 8)}, {32, 0x080808}, {24, 0x080808}};
  for (const Case& c : kCases) {
    const std::vector<uint32_t> frame = {0xFF000000};
    Destination dest(c.depth, 1, 1);
    pixels::FrameJob job = MakeJob(frame, 1, 1, dest, c.depth, 1, 1, kIdentity);
    job.factors = job.key = true;
    ASSERT_TRUE(pixels::ConvertNearest(job));
    EXPECT_EQ(dest.Pixel(c.depth, 0, 0), c.want) << c.depth;
  }
}

TEST(NearestConversion, DitherWithKeyKeepsNearBlackOpaque) {
  // The smallest blue packs to 0 with or without a negative dither offset, and 0 is the key. With
  // the key on, such a pixel must come out as something other than 0. A 16 x 16 frame meets each
  // entry of the dither matrix once.
  const std::vector<uint32_t> frame(16 * 16, 0x000001);
  for (const uint32_t depth : {16u, 15u}) {
    for (uint8_t level = 1; level <= 8; ++level) {
      Destination dest(depth, 16, 16);
      pixels::FrameJob job = MakeJob(frame, 16, 16, dest, depth, 16, 16, kIdentity);
      job.key = true;
      job.ditherLevel = level;
      ASSERT_TRUE(pixels::ConvertNearest(job));
      for (uint32_t y = 0; y < 16; ++y)
        for (uint32_t x = 0; x < 16; ++x) ASSERT_NE(dest.Pixel(depth, x, y), 0u) << depth << " level " << int(level);
    }
  }
}

TEST(NearestConversion, DitherAtTrueColourChangesNothing) {
  const std::vector<uint32_t> frame = {0x00102030, 0x00405060, 0x00708090, 0x00A0B0C0};
  for (const uint32_t depth : {32u, 24u}) {
    Destination plain(depth, 2, 2), dithered(depth, 2, 2);
    ASSERT_TRUE(pixels::ConvertNearest(MakeJob(frame, 2, 2, plain, depth, 2, 2, kIdentity)));
    pixels::FrameJob job = MakeJob(frame, 2, 2, dithered, depth, 2, 2, kIdentity);
    job.ditherLevel = 8;
    ASSERT_TRUE(pixels::ConvertNearest(job));
    // All bytes of the destination are compared, so this also shows that dithering touches nothing
    // beside the pixels.
    EXPECT_EQ(plain.bytes, dithered.bytes) << depth;
  }
}

std::vector<uint32_t> BilinearPixels(const std::vector<uint32_t>& frame, uint32_t fw, uint32_t fh, uint32_t depth,
                                     uint32_t w, uint32_t h, bool key = false, uint8_t dither = 0) {
  Destination dest(depth, w, h);
  pixels::FrameJob job = MakeJob(frame, fw, fh, dest, depth, w, h, kIdentity);
  job.key = key;
  job.ditherLevel = dither;
  EXPECT_TRUE(pixels::ConvertBilinear(job));
  std::vector<uint32_t> out;
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x) out.push_back(dest.Pixel(depth, x, y));
  return out;
}

// The sample points lie at -0.25, 0.25, 0.75 and 1.25, and those outside the frame are held at its
// edge pixels. A quarter of 255 is 63.75, rounded to 0x40, and three quarters are 191.25, rounded
// to 0xBF. A frame of one pixel has no neighbour to blend with and fills the whole destination.
TEST(BilinearConversion, EnlargesBlackToWhite) {
  const std::vector<uint32_t> frame = {0x000000, 0xFFFFFF};
  EXPECT_EQ(BilinearPixels(frame, 2, 1, 32, 4, 1), (std::vector<uint32_t>{0x000000, 0x404040, 0xBFBFBF, 0xFFFFFF}));
  EXPECT_EQ(BilinearPixels({0x00345678}, 1, 1, 32, 4, 4), std::vector<uint32_t>(16, 0x345678));
}

// At scale one each sample point falls exactly on a source pixel, so the blend must give that
// pixel without any rounding error. The mask keeps the top byte clear, which lets the same words
// serve as the expected values at 24 and 32 bpp.
TEST(BilinearConversion, ScaleOneReproducesTheFrame) {
  std::vector<uint32_t> frame;
  for (uint32_t k = 0; k < 7 * 5; ++k) frame.push_back((k * 0x9E3779B9u) & 0xFFFFFF);
  for (const uint32_t depth : kDepths) {
    const std::vector<uint32_t> got = BilinearPixels(frame, 7, 5, depth, 7, 5);
    for (size_t k = 0; k < frame.size(); ++k) {
      const uint32_t s = frame[k];
      const uint32_t want = depth >= 24 ? s : depth == 16 ? pixels::PackWord<16>(s) : pixels::PackWord<15>(s);
      ASSERT_EQ(got[k], want) << depth << " pixel " << k;
    }
  }
}

// 2 x 2 frame, upper left transparent, enlarged to 4 x 4: the sample points of columns 1 and 2
// of row 1 lie at tx = 0.25 and 0.75 (x0 = 0), ty = 0.25 (y0 = 0).
TEST(BilinearConversion, ColourKeyNearTransparentSamples) {
  const uint32_t opaqueRight = 0x00C08040, lower = 0x00204080;
  // The three opaque pixels differ from the transparent one, so a blend that let the black corner
  // in would darken the result and show up below.
  const std::vector<uint32_t> frame = {0x000000, opaqueRight, lower, lower};
  const std::vector<uint32_t> got = BilinearPixels(frame, 2, 2, 32, 4, 4, true);
  EXPECT_EQ(got[0], 0u) << "all nearest sample transparent";
  // Column 1 (x = 0.25) row 1 (v = 0.25): transparent upper left is nearest.
  EXPECT_EQ(got[4 + 1], 0u);
  // Column 2 (x = 0.75) row 1 (v = 0.25): upper row is the opaque right colour alone,
  // blended a quarter towards the lower row.
  auto blend = [&](int shift) {
    // Works out one channel of the vertical blend and puts it back in its place. Red goes from 192
    // a quarter of the way to 32 and gives 152, green from 128 towards 64 gives 112, and blue from
    // 64 towards 128 gives 80, so the pixel is 0x987050.
    const double top = opaqueRight >> shift & 0xFF, bottom = lower >> shift & 0xFF;
    return static_cast<uint32_t>(std::nearbyint((bottom - top) * 0.25 + top)) << shift;
  };
  EXPECT_EQ(got[4 + 2], blend(16) | blend(8) | blend(0));
}

TEST(BilinearConversion, TransparentRightColumnStaysTransparentWhenEnlarged) {
  const std::vector<uint32_t> frame = {0x00808080, 0x000000, 0x00404040, 0x000000};
  for (const uint32_t depth : kDepths) {
    const std::vector<uint32_t> got = BilinearPixels(frame, 2, 2, depth, 8, 4, true);
    // Column 7 samples at 1.375, past the last source column, and is held at that column, which is
    // transparent in both rows. It must come out as the key and not take colour from the opaque
    // column on its left.
    for (uint32_t y = 0; y < 4; ++y) EXPECT_EQ(got[y * 8 + 7], 0u) << depth << " row " << y;
  }
}

// The key is off and the dither at its strongest, where offsets reach 127. Black must still be
// written as 0 and not be lifted to a visible grey by a positive offset.
TEST(BilinearConversion, DitherWritesBlackAsTheKey) {
  const std::vector<uint32_t> frame(4, 0x000000);
  for (const uint32_t depth : {16u, 15u})
    EXPECT_EQ(BilinearPixels(frame, 2, 2, depth, 5, 3, false, 8), std::vector<uint32_t>(15, 0)) << depth;
}

TEST(PseudoTransparency, CheckerboardTiedToTheRectangle) {
  // 24 bpp, 3 x 2 rectangle: pixels (0,0), (2,0) and (1,1) cleared.
  std::vector<uint8_t> bytes(2 * 9, 0xEE);
  // The width is given here as 9, the bytes of three 24-bit pixels, whereas the calls below pass 1
  // for one pixel. A pixel is cleared when x + y is even, counted from the corner of the
  // rectangle.
  pixels::PseudoTransparency(24, bytes.data(), 9, 9, 2);
  const bool cleared[2][3] = {{true, false, true}, {false, true, false}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      for (int k = 0; k < 3; ++k) EXPECT_EQ(bytes[y * 9 + x * 3 + k], cleared[y][x] ? 0 : 0xEE) << x << "," << y;

  // One pixel wide at every other depth: rows 0, 2, 4 cleared, 1, 3 untouched.
  for (const uint32_t depth : {32u, 16u, 15u}) {
    const uint32_t bpp = pixels::BytesPerPixel(depth);
    // Each row has 8 bytes for a pixel of 4 or 2, so a write beyond the one-pixel width lands in
    // bytes that must keep 0xEE.
    std::vector<uint8_t> column(5 * 8, 0xEE);
    pixels::PseudoTransparency(depth, column.data(), 8, 1, 5);
    for (uint32_t y = 0; y < 5; ++y) {
      for (uint32_t k = 0; k < bpp; ++k) EXPECT_EQ(column[y * 8 + k], y % 2 == 0 ? 0 : 0xEE) << depth << " row " << y;
      for (uint32_t k = bpp; k < 8; ++k) EXPECT_EQ(column[y * 8 + k], 0xEE) << "outside the rectangle";
    }
  }
  std::vector<uint8_t> untouched(16, 0xEE);
  // A depth of 8 is not one the function handles, so it leaves the buffer as it was.
  pixels::PseudoTransparency(8, untouched.data(), 4, 4, 4);
  EXPECT_EQ(untouched, std::vector<uint8_t>(16, 0xEE));
}

TEST(Conversion, EmptyRectangleOrBadDepthDrawsNothing) {
  const std::vector<uint32_t> frame = {0x00FFFFFF};
  Destination dest(32, 2, 2);
  const std::vector<uint8_t> before = dest.bytes;
  struct Case {
    uint32_t depth, w, h;
  };
  // One case has no width, one no height and one an unsupported depth. Both converters have to
  // refuse before the first write.
  for (const Case c : {Case{32, 0, 2}, Case{32, 2, 0}, Case{8, 2, 2}}) {
    pixels::FrameJob job = MakeJob(frame, 1, 1, dest, c.depth, c.w, c.h, kIdentity);
    // With the checkerboard on, a converter that skipped the pixels but still ran this last step
    // would clear some bytes, and the comparison with the earlier copy would show it.
    job.pseudoTransparency = true;
    EXPECT_FALSE(pixels::ConvertNearest(job));
    EXPECT_FALSE(pixels::ConvertBilinear(job));
  }
  EXPECT_EQ(dest.bytes, before);
}

}  // namespace
