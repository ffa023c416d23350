/*
 * Computes texture sizes, edge copies and the cell grid from plain numbers, touching no surface
 * and keeping no state. ComputeSizes comes first: its scaled and device sizes feed
 * DecideEdgeCopies. SearchLayout then takes a cell size and gap and picks the columns and rows.
 * Sizes turned from doubles into pixels pass through Bounded.
 */
#include "engine/textures/texture_layout.h"

#include <algorithm>
#include <cmath>

namespace texlayout {

namespace {

double Bounded(double v) {
  constexpr double kLimit = kMaxPixels;
  // std::clamp would let NaN through, and converting that to an integer is undefined.
  if (std::isnan(v)) return 0.0;
  return std::clamp(v, -kLimit, kLimit);
}

struct AxisResult {
  int32_t scaled;
  bool tripped;
};

// Inside the zone a texture keeps its ideal size; outside it scales again from the trip it crossed.
AxisResult ScaleAxis(double ideal, double device, double low, double high) {
  // Equal trips mean no zone. With ideal 100 and trips 50 and 200, device 80 gives 100, device 40
  // gives 100 * 40 / 50 = 80, and device 250 gives 125. tripped is set whenever a zone exists,
  // even inside it.
  AxisResult r{FloorPixels(device), false};
  if (low == high) return r;
  if (low < device && device < high)
    r.scaled = FloorPixels(ideal);
  else if (device <= low)
    r.scaled = FloorPixels(ideal * device / low);
  else
    r.scaled = FloorPixels(ideal * device / high);
  r.tripped = true;
  return r;
}

bool Fractional(double v) { return v != std::floor(v); }

}  // namespace

int32_t FloorPixels(double v) { return static_cast<int32_t>(std::floor(Bounded(v))); }

int32_t RoundPixels(double v) { return static_cast<int32_t>(std::lround(Bounded(v))); }

Sizes ComputeSizes(const SizeInput& in) {
  Sizes s;
  const double a = in.frameWidth * in.scalerX, b = in.frameHeight * in.scalerY;
  s.deviceWidth = a * in.renderScaleX;
  s.deviceHeight = b * in.renderScaleY;
  // Written as a negation so that NaN is replaced too, not only zero and negative sizes.
  if (!(s.deviceWidth > 0.0)) s.deviceWidth = 1.0;
  if (!(s.deviceHeight > 0.0)) s.deviceHeight = 1.0;
  const AxisResult w = ScaleAxis(a, s.deviceWidth, in.zone[0], in.zone[1]);
  const AxisResult h = ScaleAxis(b, s.deviceHeight, in.zone[2], in.zone[3]);
  s.tripped = w.tripped || h.tripped;
  s.scaledWidth = std::max(w.scaled, 1);
  s.scaledHeight = std::max(h.scaled, 1);
  if (s.tripped) {
    // Worked back from the whole pixels drawn: 80 pixels at render scale 0.5 count as 160 ideal
    // ones.
    s.texWidth = RoundPixels(s.scaledWidth / in.renderScaleX);
    s.texHeight = RoundPixels(s.scaledHeight / in.renderScaleY);
  } else {
    s.texWidth = RoundPixels(a);
    s.texHeight = RoundPixels(b);
  }
  return s;
}

EdgeCopies DecideEdgeCopies(const Sizes& s, const SizeInput& in, int32_t targetWidth, int32_t targetHeight) {
  EdgeCopies e;
  e.widen =
      (s.scaledWidth == 1 || Fractional(s.deviceWidth)) && s.scaledWidth < targetWidth && in.zone[0] == in.zone[1];
  e.heighten =
      (s.scaledHeight == 1 || Fractional(s.deviceHeight)) && s.scaledHeight < targetHeight && in.zone[2] == in.zone[3];
  return e;
}

int32_t CellGap(int32_t bytesPerPixel, int32_t cellWidth) {
  if (bytesPerPixel <= 0) return 0;
  return ((bytesPerPixel * cellWidth) % 8) / bytesPerPixel;
}

namespace {

// Folds the ratio to 1 or more, so 200x500 and 500x200 both score 2.5.
double SquareRatio(double width, double height) {
  const double r = width / height;
  return r < 1.0 ? 1.0 / r : r;
}

}  // namespace

// Keeps one column unless it would be too tall. Ten 100x100 cells on 640x480 without a gap start
// at 6 columns with 2 cells empty, then settle on 5 columns and 2 rows with none empty.
Grid SearchLayout(int32_t active, int32_t cellW, int32_t cellH, int32_t gap, int32_t targetW, int32_t targetH) {
  Grid grid{1, active, 0};
  if (active <= 0 || cellW <= 0 || cellH <= 0) return Grid{1, 1, 0};
  const double column = double(active) * cellH;
  if (!(column > 1.25 * targetH || column > 2.25 * cellW)) return grid;
  bool haveBest = false;
  int32_t bestColumns = 0, bestEmpty = 0;
  // A cell wider than the target makes this start at 0, so the loop is passed over and the single
  // column stands.
  for (int32_t c = std::min(targetW / cellW, active); c >= 1; --c) {
    int32_t empty = c - active % c;
    if (empty == c) empty = 0;
    const int64_t rowWidth = int64_t{c} * cellW + int64_t{c - 1} * gap;
    const double height = double((active + c - 1) / c) * cellH;
    if (!haveBest || empty < bestEmpty) {
      // The first width tried is taken untested as a fallback; a later one with fewer empty cells
      // must also fit the target.
      if (!haveBest || (rowWidth <= targetW && height < 1.2 * targetH)) {
        haveBest = true;
        bestColumns = c;
        bestEmpty = empty;
      }
    } else if (empty == bestEmpty) {
      if (SquareRatio(double(c) * cellW, height) < SquareRatio(double(bestColumns) * cellW, height)) bestColumns = c;
    }
  }
  if (!haveBest) return grid;
  grid.columns = bestColumns;
  grid.rows = active / bestColumns + (bestEmpty != 0 ? 1 : 0);
  grid.empty = bestEmpty;
  return grid;
}

}  // namespace texlayout
