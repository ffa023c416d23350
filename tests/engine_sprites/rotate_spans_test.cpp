// The rotation span writer against the rotation rule written out per pixel: every angle, at
// every depth, with and without the colour key, for whole textures and clipped parts, wider
// than one pass of prepared columns; the bytes past the drawn part stay untouched.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "engine/textures/texture_rotate.h"

namespace {

constexpr uint8_t kGuard = 0xA5;

struct Shape {
  const char* name;
  long width, height;             // texture
  long left, top, right, bottom;  // part drawn
};

const Shape kShapes[] = {
    {"square", 32, 32, 0, 0, 32, 32},
    {"odd sizes", 33, 17, 0, 0, 33, 17},
    {"clipped part", 32, 32, 5, 3, 27, 30},
    {"one pixel", 1, 1, 0, 0, 1, 1},
    {"wide strip", 300, 6, 0, 0, 300, 6},
    {"wide clipped strip", 300, 6, 250, 1, 290, 5},
    // Rows of whole groups of eight columns, of fewer than eight, and of one column or row at
    // an edge of the texture (a sprite clipped by the screen's side).
    {"eight columns", 8, 8, 0, 0, 8, 8},
    {"seven columns", 7, 12, 0, 0, 7, 12},
    {"right edge", 32, 32, 31, 0, 32, 32},
    {"bottom edge", 32, 32, 0, 31, 32, 32},
    {"nine columns clipped", 40, 40, 30, 2, 39, 38},
    // Rows of whole groups of sixteen, of one more and of one fewer, and tails of every length
    // at sixteen lanes: each ends at its own last pixel.
    {"sixteen columns", 16, 16, 0, 0, 16, 16},
    {"fifteen columns", 15, 9, 0, 0, 15, 9},
    {"seventeen columns clipped", 40, 40, 3, 0, 20, 40},
    {"thirty-one columns", 31, 8, 0, 0, 31, 8},
};

int BytesOf(int depth) { return depth == 15 ? 2 : depth / 8; }

// Each destination pixel takes the source pixel the rotation about the centre maps it from,
// position rounded half up; outside the texture 0, or nothing with the key (always at 24 bits);
// with the key (always at 24 bits) a source pixel of 0 writes nothing.
void Reference(const texrotate::SpanJob& j, std::vector<uint8_t>& out) {
  const int bytes = BytesOf(j.depth);
  const bool skipZero = j.colourKey || j.depth == 24;
  const double c = texrotate::SinCos().cosine[j.angle], s = texrotate::SinCos().sine[j.angle];
  const long cx = j.width / 2, cy = j.height / 2;
  for (long y = j.top; y < j.bottom; ++y)
    for (long x = j.left; x < j.right; ++x) {
      uint8_t* p = out.data() + (y - j.top) * j.destPitch + (x - j.left) * bytes;
      const long sx = static_cast<long>(std::floor(double(cx) + double(x - cx) * c - double(y - cy) * s + 0.5));
      const long sy = static_cast<long>(std::floor(double(cy) + double(x - cx) * s + double(y - cy) * c + 0.5));
      if (sx < 0 || sx >= j.width || sy < 0 || sy >= j.height) {
        if (!skipZero)
          for (int i = 0; i < bytes; ++i) p[i] = 0;
        continue;
      }
      const uint8_t* in = j.source + sy * j.sourcePitch + sx * bytes;
      bool zero = true;
      for (int i = 0; i < bytes; ++i) zero = zero && in[i] == 0;
      if (skipZero && zero) continue;
      for (int i = 0; i < bytes; ++i) p[i] = in[i];
    }
}

// Each kernel level up to the widest; a level the processor lacks runs the widest it has.
class RotateSpans : public ::testing::TestWithParam<std::tuple<int, pixels::VectorLevel>> {
protected:
  void SetUp() override { texrotate::CapVectorLevel(std::get<1>(GetParam())); }
  void TearDown() override { texrotate::CapVectorLevel(pixels::kWidestVectorLevel); }
};

INSTANTIATE_TEST_SUITE_P(DepthsAndKernels, RotateSpans,
                         ::testing::Combine(::testing::Values(15, 16, 24, 32),
                                            ::testing::Values(pixels::VectorLevel::kPortable,
                                                              pixels::VectorLevel::kAvx2,
                                                              pixels::VectorLevel::kAvx512)),
                         [](const auto& info) {
                           return std::to_string(std::get<0>(info.param)) + "BitsLevel" +
                                  std::to_string(static_cast<int>(std::get<1>(info.param)));
                         });

TEST_P(RotateSpans, EveryAngleGivesThePixelsOfTheRotationRule) {
  const int depth = std::get<0>(GetParam());
  const int bytes = BytesOf(depth);
  std::mt19937 rng(static_cast<unsigned>(depth));
  for (const Shape& shape : kShapes) {
    const long sourcePitch = shape.width * bytes + 6;
    std::vector<uint8_t> source(static_cast<size_t>(sourcePitch * shape.height));
    // A quarter of the pixels are 0, the colour key.
    for (size_t i = 0; i < source.size(); i += static_cast<size_t>(bytes)) {
      const bool key = rng() % 4 == 0;
      for (int b = 0; b < bytes && i + b < source.size(); ++b) source[i + b] = key ? 0 : static_cast<uint8_t>(rng());
    }
    const long partW = shape.right - shape.left, partH = shape.bottom - shape.top;
    const long destPitch = partW * bytes + 10;
    std::vector<uint8_t> background(static_cast<size_t>(destPitch * partH));
    for (auto& v : background) v = static_cast<uint8_t>(rng() | 1u);
    for (int row = 0; row < partH; ++row)
      for (long i = partW * bytes; i < destPitch; ++i) background[row * destPitch + i] = kGuard;
    for (bool key : {false, true}) {
      for (int angle = 0; angle < 360; ++angle) {
        texrotate::SpanJob j;
        j.angle = angle;
        j.colourKey = key;
        j.depth = depth;
        j.source = source.data();
        j.sourcePitch = sourcePitch;
        j.width = shape.width;
        j.height = shape.height;
        j.left = shape.left;
        j.top = shape.top;
        j.right = shape.right;
        j.bottom = shape.bottom;
        std::vector<uint8_t> want = background, got = background;
        j.dest = got.data();
        j.destPitch = destPitch;
        texrotate::RotateTextureSpans(j);
        Reference(j, want);
        ASSERT_EQ(got, want) << shape.name << (key ? " keyed" : "") << " at " << angle << " degrees";
      }
    }
  }
}

TEST(RotateSpansDepth, AnUnknownDepthDrawsNothing) {
  std::vector<uint8_t> source(64, 7), dest(64, kGuard);
  texrotate::SpanJob j;
  j.angle = 45;
  j.depth = 8;
  j.source = source.data();
  j.sourcePitch = 8;
  j.width = j.height = 8;
  j.right = j.bottom = 8;
  j.dest = dest.data();
  j.destPitch = 8;
  texrotate::RotateTextureSpans(j);
  EXPECT_EQ(dest, std::vector<uint8_t>(64, kGuard));
}

}  // namespace
