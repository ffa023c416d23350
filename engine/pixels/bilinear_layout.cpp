#include "engine/pixels/bilinear_layout.h"

#include <cmath>

namespace pixels {

BilinearColumns LayOutColumns(const std::vector<float>& positions, uint32_t frameWidth) {
  BilinearColumns out;
  out.columns.reserve(positions.size());
  const double last = static_cast<double>(frameWidth) - 1.0;
  for (const float p : positions) {
    const double x = p;
    if (x <= last) {
      const double x0 = std::nearbyint(x - 0.5);
      const auto c0 = static_cast<uint32_t>(x0);
      out.columns.push_back({c0, c0 + 1 == frameWidth ? c0 : c0 + 1, x - x0});
      ++out.interpolating;
    } else {
      const uint32_t c0 = frameWidth - 1;
      out.columns.push_back({c0, c0, 0.0});
    }
  }
  return out;
}

BilinearRow LayOutRow(uint32_t frameHeight, double scaleY, uint32_t y) {
  const double last = static_cast<double>(frameHeight) - 1.0;
  double v = (y + 0.5) * scaleY - 0.5;
  if (v < 0) v = 0;
  if (v > last) v = last;
  // Ties to even: at an odd whole v the pair starts one row up, with the full weight below.
  const double y0 = std::nearbyint(v - 0.5);
  const auto r0 = static_cast<uint32_t>(y0);
  return {r0, r0 + 1 < frameHeight ? r0 + 1 : r0, v - y0};
}

}  // namespace pixels
