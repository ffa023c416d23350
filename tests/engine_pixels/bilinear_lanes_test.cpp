// The vector forms of the bilinear arithmetic against the per-pixel formula: the horizontal
// blend over every pair of channel values at the weights that need the most bits, and the
// rounding of the vertical blend at and around every tie.
#include "engine/pixels/bilinear_lanes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "engine/pixels/bilinear.h"
#include "engine/pixels/bilinear_layout.h"
#include "engine/pixels/bilinear_sample.h"

#if defined(__x86_64__) || defined(__i386__)
namespace {

constexpr int kLanes = 8;

bool HasAvx512() { return __builtin_cpu_supports("avx512f"); }

uint64_t Bits(double d) {
  uint64_t u;
  std::memcpy(&u, &d, sizeof u);
  return u;
}

// Weights the columns of a conversion can have, with those of 24 significant bits, the
// smallest ones (wide destinations, first column) and those of the benchmark's scales.
std::vector<double> HardWeights() {
  std::vector<double> weights = {0.0,
                                 1.0,
                                 0.5,
                                 std::nextafter(1.0f, 0.0f),
                                 std::nextafter(0.5f, 1.0f),
                                 std::ldexp(1.0, -20),
                                 std::ldexp(1.0, -24) * 3};
  struct Sizes {
    uint32_t source, dest;
  };
  for (const Sizes s :
       {Sizes{256, 160}, Sizes{256, 400}, Sizes{7, 9}, Sizes{40, 69}, Sizes{(1u << 20) + 1, 1u << 20}}) {
    const uint32_t shown = std::min<uint32_t>(s.dest, 12);
    const std::vector<float> positions = pixels::BilinearPositions(s.source, s.dest);
    const pixels::BilinearColumns columns = pixels::LayOutColumns(positions, s.source);
    for (uint32_t i = 0; i < shown; ++i) weights.push_back(columns.columns[i].tx);
    for (uint32_t i = s.dest - shown; i < s.dest; ++i) weights.push_back(columns.columns[i].tx);
  }
  return weights;
}

// Every right value against one left value a, at weight tx, in the plane of channel.
__attribute__((target("avx512f"))) void CheckHorizontal(uint32_t a, double tx, int channel) {
  const __m512d t = _mm512_set1_pd(tx);
  const double scale = std::ldexp(1.0, 8 * channel);
  // Another channel beside the left one, which must not show.
  const uint32_t leftWord = a << (8 * channel) | 0xA5u << (8 * ((channel + 1) % 3));
  alignas(64) uint64_t left[kLanes], right[256];
  alignas(64) double got[256], want[256];
  for (int k = 0; k < kLanes; ++k) left[k] = leftWord;
  for (uint32_t b = 0; b < 256; ++b) {
    right[b] = b << (8 * channel);
    want[b] = pixels::Horizontal(leftWord, static_cast<uint32_t>(right[b]), 8 * channel, tx) * scale;
  }
  const __m512d l = pixels::OffsetChannel(_mm512_load_si512(left), channel);
  for (uint32_t b = 0; b < 256; b += kLanes)
    _mm512_store_pd(got + b,
                    pixels::HorizontalLanes(l, pixels::OffsetChannel(_mm512_load_si512(right + b), channel), t));
  if (std::memcmp(got, want, sizeof got) == 0) return;
  for (uint32_t b = 0; b < 256; ++b)
    ASSERT_EQ(Bits(got[b]), Bits(want[b])) << "a " << a << " b " << b << " tx " << tx << " channel " << channel;
}

TEST(BilinearLanes, HorizontalBlendGivesTheFormulasBitsForEveryPairOfValues) {
  if (!HasAvx512()) GTEST_SKIP() << "no AVX-512";
  for (const double tx : HardWeights())
    for (int channel = 0; channel < 3; ++channel)
      for (uint32_t a = 0; a < 256; ++a) {
        CheckHorizontal(a, tx, channel);
        if (HasFatalFailure()) return;
      }
}

// The vertical blend of eight (top, bottom, ty) against Vertical, in a plane of channel.
__attribute__((target("avx512f"))) void CheckVertical(const double* top, const double* bottom, double ty, int channel) {
  const double scale = std::ldexp(1.0, 8 * channel);
  alignas(64) double t[kLanes], b[kLanes];
  for (int k = 0; k < kLanes; ++k) t[k] = top[k] * scale, b[k] = bottom[k] * scale;
  alignas(64) uint64_t got[kLanes];
  _mm512_store_si512(got, pixels::VerticalLanes(_mm512_load_pd(t), _mm512_load_pd(b), _mm512_set1_pd(ty),
                                                _mm512_set1_pd(pixels::ChannelOffset(channel))));
  for (int k = 0; k < kLanes; ++k)
    ASSERT_EQ(got[k] & 0xFFFFFFFFFFFFF, pixels::Vertical(top[k], bottom[k], ty))
        << "top " << top[k] << " bottom " << bottom[k] << " ty " << ty << " channel " << channel;
}

TEST(BilinearLanes, VerticalBlendRoundsHalfToEvenAtAndAroundEveryTie) {
  if (!HasAvx512()) GTEST_SKIP() << "no AVX-512";
  // Each half step, and the doubles just below and above it, as rows of equal value.
  std::vector<double> values;
  for (int k = 0; k <= 510; ++k) {
    const double v = k / 2.0;
    values.push_back(v);
    if (v > 0) values.push_back(std::nextafter(v, 0.0));
    if (v < 255) values.push_back(std::nextafter(v, 255.0));
  }
  while (values.size() % kLanes) values.push_back(255.0);
  for (int channel = 0; channel < 3; ++channel)
    for (size_t i = 0; i < values.size(); i += kLanes) {
      CheckVertical(&values[i], &values[i], 0.0, channel);
      CheckVertical(&values[i], &values[i], 0.75, channel);
      if (HasFatalFailure()) return;
    }
}

TEST(BilinearLanes, VerticalBlendGivesTheFormulasValueForRandomRows) {
  if (!HasAvx512()) GTEST_SKIP() << "no AVX-512";
  std::mt19937 rng(3);
  const std::vector<double> weights = HardWeights();
  auto horizontal = [&] { return pixels::Horizontal(rng() & 0xFF, rng() & 0xFF, 0, weights[rng() % weights.size()]); };
  for (int n = 0; n < 20000; ++n) {
    double top[kLanes], bottom[kLanes];
    for (int k = 0; k < kLanes; ++k) top[k] = horizontal(), bottom[k] = horizontal();
    const uint32_t height = 1 + rng() % 1000, frameHeight = 1 + rng() % 1000;
    const double ty = pixels::LayOutRow(frameHeight, static_cast<double>(frameHeight) / height, rng() % height).ty;
    CheckVertical(top, bottom, ty, n % 3);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
#endif
