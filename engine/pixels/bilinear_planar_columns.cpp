/*
 * Cuts the column layout into steps of eight, each read either by one sixteen-word load with byte
 * indices or, when its samples spread too far, by a gather.
 */
#include "engine/pixels/bilinear_planar_columns.h"

#include <algorithm>
#include <cstring>

namespace pixels {
namespace {

PlanarStep MakeStep(const BilinearColumn* c, uint32_t frameWidth) {
  PlanarStep s{};
  for (uint32_t k = 0; k < kPlanarStep; ++k) s.tx[k] = c[k].tx;
  uint32_t low = c[0].x0, high = c[0].x1;
  for (uint32_t k = 0; k < kPlanarStep; ++k) {
    low = std::min(low, c[k].x0);
    high = std::max({high, c[k].x0, c[k].x1});
  }
  // Columns 10 to 25 differ by 15 and fit one load; 10 to 26 differ by 16 and must be gathered.
  if (high - low >= kPlanarSpan) {
    s.first = -1;
    for (uint32_t k = 0; k < kPlanarStep; ++k) {
      const auto x0 = static_cast<int32_t>(c[k].x0), x1 = static_cast<int32_t>(c[k].x1);
      std::memcpy(s.left + 4 * k, &x0, 4);
      std::memcpy(s.right + 4 * k, &x1, 4);
    }
    return s;
  }
  s.first = static_cast<int32_t>(low);
  // With frameWidth 100 and low 90, ten words remain, so the mask is 0x3FF.
  s.present = static_cast<uint16_t>((1u << std::min(kPlanarSpan, frameWidth - low)) - 1);
  for (uint32_t k = 0; k < kPlanarStep; ++k)
    for (uint32_t b = 0; b < 3; ++b) {
      // Green (b = 1) of column low + 3 is byte 13; the largest index is 4 * 15 + 2 = 62.
      s.left[8 * k + b] = static_cast<uint8_t>(4 * (c[k].x0 - low) + b);
      s.right[8 * k + b] = static_cast<uint8_t>(4 * (c[k].x1 - low) + b);
    }
  return s;
}

}  // namespace

PlanarColumns::PlanarColumns(const BilinearColumns& layout, uint32_t frameWidth) {
  const auto w = static_cast<uint32_t>(layout.columns.size());
  for (auto& lanes : offsetBits)
    for (auto& bits : lanes) bits = 0x4330000000000000;
  // Rounds up to whole blocks: 17 columns become 32.
  padded = (w + kPlanarBlock - 1) / kPlanarBlock * kPlanarBlock;
  std::vector<BilinearColumn> cols(padded);
  for (uint32_t i = 0; i < padded; ++i) cols[i] = layout.columns[std::min(i, w - 1)];
  steps.reserve(padded / kPlanarStep);
  for (uint32_t i = 0; i < padded; i += kPlanarStep) steps.push_back(MakeStep(&cols[i], frameWidth));
}

}  // namespace pixels
