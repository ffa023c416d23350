/*
 * Zeroes alternate pixels of a finished rectangle in place, shifting the start by one on each row
 * to form a checkerboard; depth decides only the unit size and how width is counted.
 */
#include "engine/pixels/pseudo_transparency.h"

#include <cstring>

namespace pixels {
namespace {

// Clears units of unitBytes at unit indices phase, phase + 2, ... below unitCount.
void ClearEverySecond(uint8_t* row, uint32_t unitBytes, uint32_t unitCount, uint32_t phase) {
  for (uint32_t u = phase; u < unitCount; u += 2) std::memset(row + u * unitBytes, 0, unitBytes);
}

}  // namespace

void PseudoTransparency(uint32_t bitDepth, uint8_t* first, uint32_t rowStep, uint32_t width, uint32_t height) {
  uint32_t unitBytes = 0;
  uint32_t unitCount = width;
  switch (bitDepth) {
    case 32: unitBytes = 4; break;
    case 24:
      unitBytes = 3;
      unitCount = width / 3;
      break;
    case 16:
    case 15: unitBytes = 2; break;
    default: return;
  }
  uint8_t* row = first;
  // Five pixels across, even rows lose 0, 2 and 4, odd rows 1 and 3.
  for (uint32_t y = 0; y < height; ++y, row += rowStep) ClearEverySecond(row, unitBytes, unitCount, y & 1);
}

}  // namespace pixels
