// The geometry of a palette's surface: the on-screen size of its textures (scalers, render
// scale, scale zone), the edge copies that hide seams at fractional scales, and the search for
// a grid of cells that keeps the surface near the shape of the render target.
#pragma once
#include <algorithm>
#include <cstdint>

#include "engine/veldrakon.h"

namespace texlayout {

// Settings and files can ask for sizes that are not numbers or far beyond any surface. Pixel
// counts are taken from doubles through these: NaN counts as 0 and a magnitude past kMaxPixels
// as kMaxPixels, so no conversion leaves int32 and no sum of cells can overflow; a texture that
// large is then refused where its surface is made.
constexpr int32_t kMaxPixels = 1 << 24;
VELDRAKON_API int32_t FloorPixels(double v);
VELDRAKON_API int32_t RoundPixels(double v);

struct SizeInput {
  int32_t frameWidth = 0, frameHeight = 0;
  double scalerX = 1.0, scalerY = 1.0;
  double renderScaleX = 1.0, renderScaleY = 1.0;
  double zone[4] = {0, 0, 0, 0};  // low width, high width, low height, high height trips
};

struct Sizes {
  int32_t scaledWidth = 1, scaledHeight = 1;  // pixels of one texture on the target
  int32_t texWidth = 0, texHeight = 0;        // the same in ideal-screen pixels
  double deviceWidth = 1.0, deviceHeight = 1.0;
  bool tripped = false;
};

VELDRAKON_API Sizes ComputeSizes(const SizeInput& in);

struct EdgeCopies {
  bool widen = false, heighten = false;
};
VELDRAKON_API EdgeCopies DecideEdgeCopies(const Sizes& sizes, const SizeInput& in, int32_t targetWidth,
                                          int32_t targetHeight);

// Pixels left between horizontally adjacent cells so that every cell starts 8-byte aligned.
VELDRAKON_API int32_t CellGap(int32_t bytesPerPixel, int32_t cellWidth);

struct Grid {
  int32_t columns = 1, rows = 1, empty = 0;
};
VELDRAKON_API Grid SearchLayout(int32_t activeCount, int32_t cellWidth, int32_t cellHeight, int32_t gap,
                                int32_t targetWidth, int32_t targetHeight);

// Both saturate at INT32_MAX: a grid of many tall cells must not wrap to a small surface that
// the cells' rectangles would then run past.
inline int32_t SurfaceWidth(const Grid& g, int32_t cellWidth, int32_t gap) {
  const int64_t w = int64_t{g.columns} * cellWidth + int64_t{g.columns - 1} * gap;
  return static_cast<int32_t>(std::min<int64_t>(w, INT32_MAX));
}
inline int32_t SurfaceHeight(const Grid& g, int32_t cellHeight) {
  return static_cast<int32_t>(std::min<int64_t>(int64_t{g.rows} * cellHeight, INT32_MAX));
}

}  // namespace texlayout
