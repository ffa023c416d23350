// Ordered-dither offsets: the 16 x 16 Bayer matrix rescaled for one dither level.
#pragma once
#include <array>
#include <cstdint>

namespace pixels {

constexpr int kDitherSize = 16;
constexpr int kDitherMask = kDitherSize - 1;
// Levels above 8 would shift by a negative count and push table indices past the 512-entry
// tables, so they dither as level 8.
constexpr uint8_t kMaxDitherLevel = 8;

using DitherMatrix = std::array<int32_t, kDitherSize * kDitherSize>;

// Threshold values 0..255, row-major.
constexpr DitherMatrix BayerThresholds() {
  DitherMatrix m{};
  m[0] = 0;
  for (int n = 1; n < kDitherSize; n *= 2) {
    // Grow the n x n matrix in the top-left corner to 2n x 2n in place, last block first.
    const int quadrant[4] = {0, 2, 3, 1};  // top-left, top-right, bottom-left, bottom-right
    for (int q = 3; q >= 0; --q)
      for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
          m[(y + (q / 2) * n) * kDitherSize + x + (q % 2) * n] = 4 * m[y * kDitherSize + x] + quadrant[q];
  }
  return m;
}

// The matrix turned into offsets -2^(L-1) .. 2^(L-1)-1 for level L (1..8). Built on the
// caller's stack from compile-time values, once per converter call.
inline DitherMatrix DitherOffsets(uint8_t level) {
  constexpr DitherMatrix kThresholds = BayerThresholds();
  const int l = level > kMaxDitherLevel ? kMaxDitherLevel : (level == 0 ? 1 : level);
  DitherMatrix m = kThresholds;
  for (auto& e : m) e = (e >> (8 - l)) - (1 << (l - 1));
  return m;
}

}  // namespace pixels
