// The column table of the vector bilinear rows, padded to whole blocks with the last column:
// per step of eight columns its weights, and either the indices that pick its samples out of
// one load of sixteen source words, or its columns to gather.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/pixels/bilinear_layout.h"

namespace pixels {

constexpr uint32_t kPlanarStep = 8;    // destination columns per register of doubles
constexpr uint32_t kPlanarBlock = 16;  // destination columns per store
constexpr uint32_t kPlanarSpan = 16;   // source words one load holds

struct alignas(64) PlanarStep {
  // A near step (first >= 0): bytes 0, 1, 2 of each 64-bit lane are the byte indices of
  // the column's blue, green and red in the load from `first`. A far step (first < 0): the
  // first eight 32-bit words are the absolute columns.
  uint8_t left[64];
  uint8_t right[64];
  double tx[kPlanarStep];  // weights of the right columns
  int32_t first;
  uint16_t present;  // which of the load's sixteen words lie inside the row
};

struct PlanarColumns {
  uint32_t padded = 0;  // whole blocks
  std::vector<PlanarStep> steps;
  alignas(64) uint64_t offsetBits[6][8];  // the double 2^52 in every lane

  PlanarColumns(const BilinearColumns& layout, uint32_t frameWidth);
};

}  // namespace pixels
