// Where each destination column and row of a bilinear conversion samples the frame:
// worked out once per call (columns) and once per row, never per pixel.
#pragma once
#include <cstdint>
#include <vector>

namespace pixels {

struct BilinearColumn {
  uint32_t x0;  // left sample column
  uint32_t x1;  // right sample column (x0 again at the frame's right edge)
  double tx;    // weight of the right column
};

struct BilinearRow {
  uint32_t upper;  // frame rows
  uint32_t lower;  // the upper row again at the frame's bottom edge
  double ty;       // weight of the lower row
};

struct BilinearColumns {
  std::vector<BilinearColumn> columns;
  // Columns [0, interpolating) lie inside the frame; the rest sample past its last
  // column and take that column alone (x0 = x1 = last column, tx = 0).
  uint32_t interpolating = 0;
};

BilinearColumns LayOutColumns(const std::vector<float>& positions, uint32_t frameWidth);
BilinearRow LayOutRow(uint32_t frameHeight, double scaleY, uint32_t y);

}  // namespace pixels
