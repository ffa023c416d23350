// The specialised converters against the plain reference, on random frames, sizes and
// settings at every depth; every byte of the destination (padding included) must agree.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <vector>

#include "engine/pixels/bilinear.h"
#include "engine/pixels/cpu_features.h"
#include "engine/pixels/nearest.h"
#include "tests/engine_pixels/reference.h"
#include "tests/engine_pixels/support.h"

namespace {

using pixels_test::Destination;
using pixels_test::MakeJob;
using pixels_test::Tables;

struct Trial {
  uint32_t depth, fw, fh, w, h, padding;
  bool factors, key, pseudo;
  uint8_t dither;
  bool arbitraryTables;

  std::string Describe() const {
    std::ostringstream s;
    s << depth << "bpp " << fw << "x" << fh << " -> " << w << "x" << h << " pad " << padding << " F" << factors << " K"
      << key << " P" << pseudo << " D" << int(dither) << (arbitraryTables ? " arbitrary tables" : "");
    return s.str();
  }
};

// Frames with runs of the key, near-black pixels and words with only byte 3 set, so that
// every branch of the key rules is reached.
std::vector<uint32_t> RandomFrame(std::mt19937& rng, uint32_t words) {
  std::vector<uint32_t> frame(words);
  std::uniform_int_distribution<uint32_t> any;
  for (auto& s : frame) {
    switch (rng() % 6) {
      case 0: s = 0; break;
      case 1: s = 0xFF000000; break;
      case 2: s = any(rng) & 0x030303; break;
      case 3: s = any(rng) | 0xF0F0F0; break;
      default: s = any(rng); break;
    }
  }
  return frame;
}

Tables RandomTables(std::mt19937& rng, bool arbitrary) {
  if (!arbitrary) {
    std::uniform_real_distribution<double> factor(0.0, 2.0);
    return Tables::FromFactors(factor(rng), factor(rng), factor(rng));
  }
  Tables t = Tables::FromFactors(1, 1, 1);
  for (auto* v : {&t.red, &t.green, &t.blue, &t.keyedRed, &t.keyedGreen, &t.keyedBlue})
    for (auto& e : *v) e = static_cast<uint8_t>(rng());
  return t;
}

// Largest frame and destination sides of a run of trials.
struct Sides {
  uint32_t frame, dest;
};
constexpr Sides kSmall{40, 70};
// Rows of many vector steps, with every kind of tail, and scales near those of the screens.
constexpr Sides kWide{300, 480};

Trial RandomTrial(std::mt19937& rng, Sides sides) {
  auto size = [&](uint32_t max) { return 1 + rng() % max; };
  Trial t;
  t.depth = pixels_test::kDepths[rng() % 4];
  t.fw = size(sides.frame), t.fh = size(sides.frame);
  // Mostly scaled sizes, sometimes scale 1 across or down, to reach the contiguous rows.
  t.w = rng() % 4 == 0 ? t.fw : size(sides.dest);
  t.h = rng() % 4 == 0 ? t.fh : size(sides.dest);
  t.padding = rng() % 7;
  t.factors = rng() % 2, t.key = rng() % 2, t.pseudo = rng() % 3 == 0;
  t.dither = rng() % 2 ? 0 : static_cast<uint8_t>(1 + rng() % 8);
  t.arbitraryTables = rng() % 2;
  return t;
}

using Converter = bool (*)(const pixels::FrameJob&);
using ReferenceConverter = void (*)(const pixels::FrameJob&);

void CompareOnRandomTrials(Converter convert, ReferenceConverter reference, uint32_t seed, int trials,
                           Sides sides = kSmall) {
  std::mt19937 rng(seed);
  for (int n = 0; n < trials; ++n) {
    const Trial t = RandomTrial(rng, sides);
    // Frames wider rows than the frame itself would sample; the converters read rowWords apart.
    const std::vector<uint32_t> frame = RandomFrame(rng, t.fw * t.fh);
    const Tables tables = RandomTables(rng, t.arbitraryTables);
    Destination got(t.depth, t.w, t.h, t.padding), want(t.depth, t.w, t.h, t.padding);
    auto configure = [&](Destination& d) {
      pixels::FrameJob job = MakeJob(frame, t.fw, t.fh, d, t.depth, t.w, t.h, tables);
      job.factors = t.factors, job.key = t.key, job.pseudoTransparency = t.pseudo, job.ditherLevel = t.dither;
      return job;
    };
    ASSERT_TRUE(convert(configure(got))) << t.Describe();
    reference(configure(want));
    ASSERT_EQ(got.bytes, want.bytes) << "trial " << n << ": " << t.Describe();
  }
}

// Runs the body once per vector path, up to what this processor has (a path it lacks falls
// back to the next narrower one).
class ConvertersMatchReference : public ::testing::TestWithParam<pixels::VectorLevel> {
protected:
  void SetUp() override { pixels::VectorLevelCap() = GetParam(); }
  void TearDown() override { pixels::VectorLevelCap() = pixels::kWidestVectorLevel; }
};

INSTANTIATE_TEST_SUITE_P(VectorPaths, ConvertersMatchReference,
                         ::testing::Values(pixels::VectorLevel::kAvx512Bytes, pixels::VectorLevel::kAvx512,
                                           pixels::VectorLevel::kAvx2, pixels::VectorLevel::kPortable),
                         [](const auto& info) {
                           switch (info.param) {
                             case pixels::VectorLevel::kAvx512Bytes: return "Avx512Bytes";
                             case pixels::VectorLevel::kAvx512: return "Avx512";
                             case pixels::VectorLevel::kAvx2: return "Avx2";
                             default: return "Portable";
                           }
                         });

TEST_P(ConvertersMatchReference, Nearest) {
  CompareOnRandomTrials(pixels::ConvertNearest, reference::ConvertNearest, 20261218, 3000);
}

TEST_P(ConvertersMatchReference, Bilinear) {
  CompareOnRandomTrials(pixels::ConvertBilinear, reference::ConvertBilinear, 18122026, 3000);
}

TEST_P(ConvertersMatchReference, BilinearWide) {
  CompareOnRandomTrials(pixels::ConvertBilinear, reference::ConvertBilinear, 19122026, 150, kWide);
}

// Frames of one size one after another, then another size and back: what a conversion keeps
// for the next one of its size must not carry anything of the last frame into the next.
TEST_P(ConvertersMatchReference, BilinearFramesOfOneSize) {
  std::mt19937 rng(11);
  const Tables tables = Tables::FromFactors(1, 1, 1);
  struct Sizes {
    uint32_t fw, fh, w, h;
  };
  for (const uint32_t depth : pixels_test::kDepths)
    for (const Sizes s : {Sizes{256, 256, 160, 160}, Sizes{256, 256, 160, 160}, Sizes{37, 23, 58, 31},
                          Sizes{256, 256, 160, 160}, Sizes{256, 256, 400, 400}})
      for (const bool key : {false, true}) {
        const std::vector<uint32_t> frame = RandomFrame(rng, s.fw * s.fh);
        Destination got(depth, s.w, s.h, 3), want(depth, s.w, s.h, 3);
        auto configure = [&](Destination& dest) {
          pixels::FrameJob job = MakeJob(frame, s.fw, s.fh, dest, depth, s.w, s.h, tables);
          job.key = key;
          return job;
        };
        ASSERT_TRUE(pixels::ConvertBilinear(configure(got)));
        reference::ConvertBilinear(configure(want));
        ASSERT_EQ(got.bytes, want.bytes) << depth << "bpp " << s.fw << "x" << s.fh << " -> " << s.w << "x" << s.h;
      }
}

// Every combination of conditions at every depth, on one frame with keys and a fractional
// scale each way, so no variant is left to chance.
TEST_P(ConvertersMatchReference, EveryVariant) {
  std::mt19937 rng(7);
  const std::vector<uint32_t> frame = RandomFrame(rng, 13 * 11);
  const Tables tables = RandomTables(rng, true);
  struct Size {
    uint32_t w, h;
  };
  for (const uint32_t depth : pixels_test::kDepths)
    for (int bits = 0; bits < 16; ++bits)
      for (const Size s : {Size{13, 11}, Size{29, 17}, Size{8, 5}}) {
        const bool f = bits & 1, k = bits & 2, d = bits & 4, p = bits & 8;
        for (const bool bilinear : {false, true}) {
          Destination got(depth, s.w, s.h, 2), want(depth, s.w, s.h, 2);
          auto configure = [&](Destination& dest) {
            pixels::FrameJob job = MakeJob(frame, 13, 11, dest, depth, s.w, s.h, tables);
            job.factors = f, job.key = k, job.pseudoTransparency = p, job.ditherLevel = d ? 5 : 0;
            return job;
          };
          if (bilinear) {
            ASSERT_TRUE(pixels::ConvertBilinear(configure(got)));
            reference::ConvertBilinear(configure(want));
          } else {
            ASSERT_TRUE(pixels::ConvertNearest(configure(got)));
            reference::ConvertNearest(configure(want));
          }
          ASSERT_EQ(got.bytes, want.bytes)
              << depth << " bits " << bits << " " << s.w << "x" << s.h << (bilinear ? " bilinear" : " nearest");
        }
      }
}

}  // namespace
