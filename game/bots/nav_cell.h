// The cells of the navigation grid: their codes, addresses, directions and the search results
// the depth-first searches pass up their chain.
#pragma once
#include <cstdint>

inline constexpr int32_t kNavGridSide = 150;  // rows of the cell buffer are this long whatever the map width
inline constexpr uint8_t kNavWall = 24;
inline constexpr uint8_t kNavFirstWaypoint = 31;  // this code and above: a waypoint cell (also open floor)
inline constexpr float kNavCellPixels = 45;

struct NavCell {
  int32_t column = 0;
  int32_t row = 0;
  friend bool operator==(NavCell, NavCell) = default;
};

inline int32_t NavManhattan(NavCell a, NavCell b) {
  const int32_t dc = a.column - b.column, dr = a.row - b.row;
  return (dc < 0 ? -dc : dc) + (dr < 0 ? -dr : dr);
}

enum class NavSearchResult : uint8_t { DeadEnd = 0, Open = 1, CutOff = 2, Found = 4 };

// The step of a direction 0-7 (up, up-right, right, down-right, down, down-left, left, up-left,
// with rows counting upward); outside 0-7 the outputs stay as they were.
void NavDirectionStep(int direction, int32_t* columnStep, int32_t* rowStep);
