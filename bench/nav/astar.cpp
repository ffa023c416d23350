/*
 * Finds a shortest path by A* over its own copy of the walls. Find resets the per-cell cost,
 * parent and closed arrays on each call, so one object serves many queries, one at a time. Cells
 * leave a priority queue in order of cost so far plus heuristic, and the parent links left behind
 * give the path's length.
 */
#include "bench/nav/astar.h"

#include <algorithm>
#include <cstdlib>
#include <queue>

AStar::AStar(int32_t width, int32_t height, std::span<const uint8_t> cells) : width_(width), height_(height) {
  walls_.resize(static_cast<size_t>(width * height));
  // Input rows lie kNavGridSide cells apart whatever the width, the copy's rows only width apart:
  // at width 14, column 3 of row 2 lands at index 31.
  for (int32_t r = 0; r < height; ++r)
    for (int32_t c = 0; c < width; ++c)
      walls_[static_cast<size_t>(r * width + c)] =
          cells[static_cast<size_t>(r) * kNavGridSide + static_cast<size_t>(c)] == kNavWall;
}

bool AStar::Open(int32_t column, int32_t row) const {
  return column >= 0 && row >= 0 && column < width_ && row < height_ &&
         !walls_[static_cast<size_t>(row * width_ + column)];
}

AStarResult AStar::Find(NavCell start, NavCell goal) {
  const size_t n = walls_.size();
  g_.assign(n, INT32_MAX);
  parent_.assign(n, -1);
  closed_.assign(n, 0);
  auto heuristic = [&](int32_t c, int32_t r) { return std::max(std::abs(c - goal.column), std::abs(r - goal.row)); };
  struct Entry {
    int32_t f, g, index;
    // On equal f the larger g counts as smaller and is taken first, which favours cells nearer the
    // goal.
    bool operator>(const Entry& o) const { return f != o.f ? f > o.f : g < o.g; }
  };
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  const int32_t startIndex = start.row * width_ + start.column, goalIndex = goal.row * width_ + goal.column;
  g_[static_cast<size_t>(startIndex)] = 0;
  open.push({heuristic(start.column, start.row), 0, startIndex});
  AStarResult result;
  while (!open.empty()) {
    const Entry e = open.top();
    open.pop();
    // A cheaper way to a cell pushes a second entry and leaves the old one queued; it is dropped
    // here and not counted as expanded.
    if (closed_[static_cast<size_t>(e.index)]) continue;
    closed_[static_cast<size_t>(e.index)] = 1;
    ++result.expanded;
    if (e.index == goalIndex) {
      result.found = true;
      // The start's parent is -1, which ends the walk; a start that is also the goal counts as 1.
      for (int32_t at = e.index; at >= 0; at = parent_[static_cast<size_t>(at)]) ++result.pathEntries;
      return result;
    }
    const int32_t c = e.index % width_, r = e.index / width_;
    for (int direction = 0; direction < 8; ++direction) {
      int32_t dc = 0, dr = 0;
      NavDirectionStep(direction, &dc, &dr);
      if (!Open(c + dc, r + dr) || (dc != 0 && dr != 0 && !(Open(c + dc, r) && Open(c, r + dr)))) continue;
      const int32_t next = (r + dr) * width_ + c + dc;
      if (e.g + 1 >= g_[static_cast<size_t>(next)]) continue;
      g_[static_cast<size_t>(next)] = e.g + 1;
      parent_[static_cast<size_t>(next)] = e.index;
      open.push({e.g + 1 + heuristic(c + dc, r + dr), e.g + 1, next});
    }
  }
  return result;
}
