// A textbook A* on the same cells as the navigation grid: 8 neighbours, no corner cutting,
// unit cost per step, Chebyshev heuristic. The yardstick the grid's search is read against.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "game/bots/nav_cell.h"

struct AStarResult {
  bool found = false;
  uint32_t pathEntries = 0;  // cells on the path, both ends included
  uint64_t expanded = 0;     // nodes taken off the open list
};

class AStar {
public:
  AStar(int32_t width, int32_t height, std::span<const uint8_t> cells);
  AStarResult Find(NavCell start, NavCell goal);

private:
  bool Open(int32_t column, int32_t row) const;
  int32_t width_, height_;
  std::vector<uint8_t> walls_;
  std::vector<int32_t> g_;
  std::vector<int32_t> parent_;
  std::vector<uint8_t> closed_;
};
