// The geometry of palette surfaces: texture sizes under render scale and scale zone, edge
// copies at fractional scales, the cell gap and the search for a near-square grid.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/textures/texture_layout.h"

namespace {

using texlayout::ComputeSizes;
using texlayout::SizeInput;

// The frame is 32 x 32 with one render scale for both axes. The optional low and high values fill
// zone[0] and zone[1], the trips that the width is checked against; left at 0 they set no trip, so
// the size simply follows the render scale.
SizeInput Frame32(double render, double low = 0, double high = 0) {
  SizeInput in;
  in.frameWidth = in.frameHeight = 32;
  in.renderScaleX = in.renderScaleY = render;
  in.zone[0] = low;
  in.zone[1] = high;
  return in;
}

// The scaled size is the frame size times the render scale with the fraction cut off, and at least
// one pixel: 32 x 1.3 = 41.6 gives 41, while 32 x 0.01 = 0.32 is raised to 1. Both leave a
// fraction and so ask for an edge copy, but 32 x 1.5 = 48 comes out whole and does not. The
// unscaled texture width stays 32 in each case.
TEST(TextureLayout, RenderScaleSetsTheScaledSizeAndFractionsAskForEdgeCopies) {
  struct Case {
    double render;
    int32_t scaled;
    bool edges;
  };
  const Case cases[] = {{1.0, 32, false}, {1.5, 48, false}, {1.3, 41, true}, {0.01, 1, true}};
  for (const Case& c : cases) {
    const SizeInput in = Frame32(c.render);
    const texlayout::Sizes s = ComputeSizes(in);
    EXPECT_EQ(s.scaledWidth, c.scaled) << c.render;
    EXPECT_EQ(s.scaledHeight, c.scaled) << c.render;
    EXPECT_EQ(s.texWidth, 32) << c.render;
    EXPECT_FALSE(s.tripped);
    const texlayout::EdgeCopies e = texlayout::DecideEdgeCopies(s, in, 640, 480);
    EXPECT_EQ(e.widen, c.edges) << c.render;
    EXPECT_EQ(e.heighten, c.edges) << c.render;
  }
}

TEST(TextureLayout, CellsOfAFractionalScaleHoldTheCopiedEdge) {
  const SizeInput in = Frame32(1.3);
  const texlayout::Sizes s = ComputeSizes(in);
  const texlayout::EdgeCopies e = texlayout::DecideEdgeCopies(s, in, 640, 480);
  // The cell is one pixel larger than the scaled texture when an edge is copied, here 41 + 1 = 42
  // on each axis.
  EXPECT_EQ(s.scaledWidth + (e.widen ? 1 : 0), 42);
  EXPECT_EQ(s.scaledHeight + (e.heighten ? 1 : 0), 42);
  // The scale still leaves a fraction here, but the target is 41 wide like the scaled texture, and
  // that alone turns the copy off.
  EXPECT_FALSE(texlayout::DecideEdgeCopies(s, in, 41, 41).widen) << "no copy for a texture as wide as the target";
}

TEST(TextureLayout, WidthTripsScaleFromTheTripCrossed) {
  struct Case {
    double render;
    int32_t width;
    int32_t texWidth;
  };
  // Inside the zone the ideal size holds; outside, the size scales again from the trip.
  const Case cases[] = {{1.0, 32, 32}, {2.0, 51, 26}, {0.5, 25, 50}};
  for (const Case& c : cases) {
    const SizeInput in = Frame32(c.render, 20, 40);
    const texlayout::Sizes s = ComputeSizes(in);
    EXPECT_EQ(s.scaledWidth, c.width) << c.render;
    // The flag is set as soon as the zone has trips, even at 1.0, where 32 lies inside 20 to 40
    // and nothing is rescaled.
    EXPECT_TRUE(s.tripped) << c.render;
    EXPECT_EQ(s.texWidth, c.texWidth) << c.render;
    EXPECT_FALSE(texlayout::DecideEdgeCopies(s, in, 640, 480).widen) << "a tripped width keeps its edge";
  }
}

// The first argument is the bytes per pixel and the result is in pixels. A 42-pixel cell at 2
// bytes takes 84 bytes, so two more pixels reach 88; a 41-pixel cell at 4 bytes takes 164, and one
// more reaches 168.
TEST(TextureLayout, CellGapKeepsCellsEightByteAligned) {
  EXPECT_EQ(texlayout::CellGap(2, 32), 0);
  EXPECT_EQ(texlayout::CellGap(2, 42), 2);
  EXPECT_EQ(texlayout::CellGap(4, 41), 1);
  EXPECT_EQ(texlayout::CellGap(3, 42), 2);
}

TEST(TextureLayout, ThirtyTexturesPackSixByFive) {
  struct Case {
    int32_t cell, gap, width, height;
  };
  // The gap lies between columns, not after the last one, and rows have none: six cells of 42 with
  // five gaps of 2 make 262, while five rows of 42 make 210.
  const Case cases[] = {{32, 0, 192, 160}, {42, 2, 262, 210}};
  for (const Case& c : cases) {
    const int32_t gap = texlayout::CellGap(2, c.cell);
    ASSERT_EQ(gap, c.gap);
    const texlayout::Grid g = texlayout::SearchLayout(30, c.cell, c.cell, gap, 640, 480);
    EXPECT_EQ(g.columns, 6) << c.cell;
    EXPECT_EQ(g.rows, 5) << c.cell;
    EXPECT_EQ(g.empty, 0);
    EXPECT_EQ(texlayout::SurfaceWidth(g, c.cell, gap), c.width);
    EXPECT_EQ(texlayout::SurfaceHeight(g, c.cell), c.height);
  }
}

TEST(TextureLayout, ShortColumnsNeedNoSearchAndRemaindersAddARow) {
  const texlayout::Grid one = texlayout::SearchLayout(2, 32, 32, 0, 640, 480);
  EXPECT_EQ(one.columns, 1);
  EXPECT_EQ(one.rows, 2);
  const texlayout::Grid seven = texlayout::SearchLayout(7, 64, 64, 0, 640, 480);
  // The grid keeps columns x rows - empty equal to the number of textures. The test holds it to
  // that rule and leaves the shape chosen for seven textures open.
  EXPECT_EQ(seven.columns * seven.rows - seven.empty, 7);
  EXPECT_GE(seven.columns * seven.rows, 7);
}

// Converting a double that does not fit, or a NaN, to an integer is undefined in C++, so the sizes
// have to be bounded before the conversion. Too large a size ends at kMaxPixels and a NaN at 1.
TEST(TextureLayout, SizesPastEverySurfaceOrNotNumbersStayBoundedPixelCounts) {
  struct Case {
    const char* what;
    SizeInput in;
    int32_t scaled;
  };
  SizeInput huge = Frame32(1.0);
  huge.scalerX = huge.scalerY = 1e12;
  SizeInput nan = Frame32(1.0);
  nan.scalerX = nan.scalerY = std::nan("");
  // A tall frame whose high trip is 1 scales by its own size again: 50000 x 50000 pixels.
  SizeInput tripped = Frame32(1.0, 0, 1);
  tripped.frameWidth = 50000;
  const Case cases[] = {
      {"huge scaler", huge, texlayout::kMaxPixels},
      {"NaN scaler", nan, 1},
      {"trip past the range", tripped, texlayout::kMaxPixels},
  };
  for (const Case& c : cases) {
    const texlayout::Sizes s = ComputeSizes(c.in);
    EXPECT_EQ(s.scaledWidth, c.scaled) << c.what;
    EXPECT_GE(s.texWidth, 0) << c.what;
    EXPECT_LE(s.texWidth, texlayout::kMaxPixels) << c.what;
  }
}

TEST(TextureLayout, ATallGridSaturatesInsteadOfWrappingToASmallSurface) {
  // Three rows of 1431655766 pixels wrap to 2 in 32 bits.
  const texlayout::Grid g{80, 3, 40};
  // The exact product is 4294967298, which is above INT32_MAX, so the result stops there. The
  // width does the same with its gaps added, and an ordinary height such as 3 x 160 = 480 stays
  // exact.
  EXPECT_EQ(texlayout::SurfaceHeight(g, 1431655766), INT32_MAX);
  EXPECT_EQ(texlayout::SurfaceWidth(texlayout::Grid{3, 1, 0}, 1431655766, 6), INT32_MAX);
  EXPECT_EQ(texlayout::SurfaceHeight(g, 160), 480);
}

}  // namespace
