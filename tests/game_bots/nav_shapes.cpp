/*
 * Builds the grids that searches run on, either from text art or from one of the generated kinds,
 * and connects them to a NavGrid. Both ways begin with a zeroed buffer of kNavGridSide by
 * kNavGridSide cells and then write codes through NavShape::At, which checks no bounds. Only art
 * sets waypoints; the generated kinds hold walls and floor. A finished shape goes to LoadShape,
 * while WallSight returns a test that goes on reading the shape's cells, so the shape must outlive
 * it.
 */
#include "tests/game_bots/nav_shapes.h"

#include <algorithm>
#include <cmath>

namespace {

NavShape Blank(int32_t width, int32_t height) {
  NavShape s;
  s.width = width;
  s.height = height;
  s.cells.assign(static_cast<size_t>(kNavGridSide) * kNavGridSide, 0);
  return s;
}

void WallRect(NavShape& s, int32_t c0, int32_t r0, int32_t c1, int32_t r1) {
  for (int32_t r = r0; r <= r1; ++r)
    for (int32_t c = c0; c <= c1; ++c) s.At({c, r}) = kNavWall;
}

void Border(NavShape& s) {
  WallRect(s, 0, 0, s.width - 1, 0);
  WallRect(s, 0, s.height - 1, s.width - 1, s.height - 1);
  WallRect(s, 0, 0, 0, s.height - 1);
  WallRect(s, s.width - 1, 0, s.width - 1, s.height - 1);
}

// A closed 3 x 3 room around the cell.
void WalledRoom(NavShape& s, NavCell centre) {
  WallRect(s, centre.column - 2, centre.row - 2, centre.column + 2, centre.row + 2);
  for (int32_t r = centre.row - 1; r <= centre.row + 1; ++r)
    for (int32_t c = centre.column - 1; c <= centre.column + 1; ++c) s.At({c, r}) = 0;
}

// Two-cell corridors between walls every third column, open at the top and bottom by turns.
void Serpentine(NavShape& s) {
  const int32_t n = s.width;
  bool openAtTop = true;
  // With side 14 the walls stand at columns 3, 6 and 9. The first covers rows 1 to 10 and leaves
  // 11 and 12 open, the second covers rows 3 to 12 and leaves 1 and 2 open. The bound n - 2 keeps
  // the goal's column free.
  for (int32_t c = 3; c < n - 2; c += 3, openAtTop = !openAtTop)
    openAtTop ? WallRect(s, c, 1, c, n - 4) : WallRect(s, c, 3, c, n - 2);
  s.start = {1, 1};
  s.goal = {n - 2, 1};
}

}  // namespace

NavShape NavShapeFromArt(const std::vector<std::string>& art) {
  NavShape s = Blank(static_cast<int32_t>(art.empty() ? 0 : art[0].size()), static_cast<int32_t>(art.size()));
  for (int32_t line = 0; line < s.height; ++line)
    for (int32_t c = 0; c < s.width; ++c) {
      const NavCell cell{c, s.height - 1 - line};
      const char ch = art[static_cast<size_t>(line)][static_cast<size_t>(c)];
      s.At(cell) = ch == '#' ? kNavWall : (ch == '+' || ch == 's' || ch == 'g') ? 33 : 0;
      if (ch == 'S' || ch == 's' || ch == 'X') s.start = cell;
      if (ch == 'G' || ch == 'g' || ch == 'X') s.goal = cell;
    }
  return s;
}

const char* NavShapeName(NavShapeKind kind) {
  switch (kind) {
    case NavShapeKind::OpenField: return "open field";
    case NavShapeKind::OneWall: return "one wall";
    case NavShapeKind::UTrap: return "U-trap";
    case NavShapeKind::Serpentine: return "serpentine";
    case NavShapeKind::Unreachable: return "unreachable";
    case NavShapeKind::SameCell: return "start = goal";
  }
  return "";
}

NavShape MakeNavShape(NavShapeKind kind, int32_t side) {
  NavShape s = Blank(side, side);
  s.name = NavShapeName(kind);
  Border(s);
  const int32_t n = side, mid = side / 2, quarter = side / 4;
  s.start = {2, mid};
  s.goal = {n - 3, mid};
  switch (kind) {
    case NavShapeKind::OpenField: s.start = {2, 2}, s.goal = {n - 3, n - 3}; break;
    case NavShapeKind::OneWall: WallRect(s, mid, quarter, mid, n - 1 - quarter); break;
    case NavShapeKind::UTrap:
      // A cup open away from the goal, the start at the inside of its bottom.
      s.start = {mid, mid};
      // With side 20 this wall is column 11, rows 5 to 15, and the arms reach back to column 5, so
      // a path from (10, 10) has to go left to column 4 before it can turn to the goal.
      WallRect(s, mid + 1, mid - quarter, mid + 1, mid + quarter);
      WallRect(s, mid - quarter, mid - quarter, mid + 1, mid - quarter);
      WallRect(s, mid - quarter, mid + quarter, mid + 1, mid + quarter);
      break;
    case NavShapeKind::Serpentine: Serpentine(s); break;
    case NavShapeKind::Unreachable: WalledRoom(s, {n - 4, mid}), s.goal = {n - 4, mid}; break;
    case NavShapeKind::SameCell: s.goal = s.start; break;
  }
  return s;
}

NavSightTest WallSight(const NavShape& shape) {
  return [&shape](WorldPoint from, WorldPoint to) {
    constexpr float kStepPixels = 1;
    const float length = std::hypot(to.x - from.x, to.y - from.y);
    // A length of 10.5 gives 10 steps of 1.05 pixels. The minimum of 1 keeps the division below
    // valid when both points coincide.
    const int steps = std::max(1, static_cast<int>(length / kStepPixels));
    for (int k = 0; k <= steps; ++k) {
      const float t = static_cast<float>(k) / static_cast<float>(steps);
      const NavCell c{static_cast<int32_t>((from.x + (to.x - from.x) * t) / kNavCellPixels),
                      static_cast<int32_t>((from.y + (to.y - from.y) * t) / kNavCellPixels)};
      if (shape.At(c) == kNavWall) return false;
    }
    return true;
  };
}

bool LoadShape(NavGrid& grid, const NavShape& shape) {
  constexpr int8_t kLinkRangeCells = 3;
  return grid.Load(kLinkRangeCells, shape.width, shape.height, shape.cells);
}
