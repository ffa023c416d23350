/*
 * Holds the loaded map's cell codes, starts the building of both graphs and answers lookups on
 * them and on the last paths found. Load sets the size and copies the codes before the builds,
 * since Inside, IndexOf and Cell depend on them. A failed size or byte check leaves the size at
 * zero, so Inside rejects every cell. The path getters only read what the latest search stored.
 */
#include "game/bots/nav_grid.h"

#include <algorithm>

#include "game/bots/bot_path_stack.h"

namespace {

// Last entry first; an out array shorter than the path takes the entries nearest the end.
int32_t CopyReversed(std::span<const uint32_t> path, std::span<uint32_t> out) {
  // With a path of 5 entries and room for 3, entries 4, 3 and 2 are copied, yet 5 is returned: the
  // result can exceed the size of out.
  const size_t n = std::min(path.size(), out.size());
  for (size_t k = 0; k < n; ++k) out[k] = path[path.size() - 1 - k];
  return static_cast<int32_t>(path.size());
}

}  // namespace

NavGrid::NavGrid() = default;

bool NavGrid::Load(int8_t linkRange, int32_t width, int32_t height, std::span<const uint8_t> cells) {
  Clear();
  width_ = height_ = 0;
  const bool sized = width > 0 && height > 0 && width <= kNavGridSide && height <= kNavGridSide;
  if (!sized || linkRange < 1) return false;
  // The last row needs only width bytes, not a full stride of kNavGridSide.
  const size_t needed = static_cast<size_t>(height - 1) * kNavGridSide + static_cast<size_t>(width);
  if (cells.size() < needed) return false;
  linkRange_ = linkRange;
  width_ = width;
  height_ = height;
  cells_.fill(0);
  for (int32_t row = 0; row < height; ++row) {
    const size_t offset = static_cast<size_t>(row) * kNavGridSide;
    std::copy_n(cells.begin() + static_cast<std::ptrdiff_t>(offset), width,
                cells_.begin() + static_cast<std::ptrdiff_t>(offset));
  }
  return BuildCellGraph() && BuildWaypointGraph();
}

void NavGrid::Clear() {
  FreeWaypoints();
  FreeNodes();
}

void NavGrid::FreeWaypoints() {
  waypoints_ = {};
  waypointAt_ = {};
  // These point into waypoints_, so they must not outlive its records.
  waypointHead_ = startWaypoint_ = goalWaypoint_ = nullptr;
  waypointCount_ = 0;
}

void NavGrid::FreeNodes() {
  nodes_.reset();
  nodeCount_ = 0;
}

NavWaypoint* NavGrid::FindWaypoint(NavCell cell) const {
  if (!Inside(cell) || waypointAt_.empty()) return nullptr;
  const int32_t at = waypointAt_[IndexOf(cell)];
  return at < 0 ? nullptr : const_cast<NavWaypoint*>(&waypoints_[static_cast<size_t>(at)]);
}

int32_t NavGrid::GetCellPath(std::span<uint32_t> out) const { return CopyReversed(cellPath_.View(), out) - 1; }

int32_t NavGrid::GetWaypointPath(std::span<uint32_t> out) const { return CopyReversed(waypointPath_.View(), out); }

bool NavGrid::PushWaypointPath(ValueStack* stack) const { return PushPathStartOnTop(stack, waypointPath_.View()); }

NavCell NavGrid::PickNeighbour(NavCell cell, NavCell point, bool farthest) const {
  const int64_t index = int64_t{cell.row} * width_ + cell.column;
  if (index < 0 || index >= nodeCount_) return {0, 0};
  const NavCellNode& node = nodes_[static_cast<size_t>(index)];
  if (node.neighbourCount == 0) return cell;
  constexpr int32_t kNearestStart = 9999;
  int32_t best = farthest ? 0 : kNearestStart;
  NavCell kept = node.neighbours[0].cell;
  for (uint8_t k = 0; k < node.neighbourCount; ++k) {
    const NavCell c = node.neighbours[k].cell;
    const int32_t d = NavManhattan(c, point);
    // The strict comparison keeps the earliest neighbour on a tie: for the nearest, distances 5,
    // 3, 3 keep the second.
    if (farthest ? d > best : d < best) {
      best = d;
      kept = c;
    }
  }
  return kept;
}
