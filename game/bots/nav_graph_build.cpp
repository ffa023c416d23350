// Building the cell graph and the waypoint graph from the grid's codes.
#include <new>

#include "game/bots/nav_grid.h"

bool NavGrid::BuildCellGraph() {
  const uint32_t count = static_cast<uint32_t>(width_ * height_);
  nodes_.reset(new (std::nothrow) NavCellNode[count]);
  if (!nodes_) {
    width_ = height_ = 0;
    nodeCount_ = 0;
    return false;
  }
  nodeCount_ = count;
  for (uint32_t index = 0; index < count; ++index) {
    NavCellNode& node = nodes_[index];
    const NavCell cell = CellOf(index);
    node.code = Cell(cell);
    node.neighbourCount = 0;
    if (!IsWall(cell)) AddNeighbours(cell, &node);
  }
  return true;
}

// A diagonal needs both cells beside it open, so a step never cuts the corner of a wall.
void NavGrid::AddNeighbours(NavCell cell, NavCellNode* node) const {
  auto open = [&](int32_t dc, int32_t dr) {
    const NavCell c{cell.column + dc, cell.row + dr};
    return Inside(c) && !IsWall(c);
  };
  for (int direction = 0; direction < 8; ++direction) {
    int32_t dc = 0, dr = 0;
    NavDirectionStep(direction, &dc, &dr);
    if (!open(dc, dr)) continue;
    if (dc != 0 && dr != 0 && !(open(dc, 0) && open(0, dr))) continue;
    const NavCell c{cell.column + dc, cell.row + dr};
    node->neighbours[node->neighbourCount++] = {IndexOf(c), c};
  }
}

bool NavGrid::BuildWaypointGraph() {
  const uint32_t cellCount = static_cast<uint32_t>(width_ * height_);
  uint32_t count = 0;
  for (uint32_t index = 0; index < cellCount; ++index)
    if (Cell(CellOf(index)) >= kNavFirstWaypoint) ++count;
  if (count == 0) return false;
  try {
    waypoints_.resize(count);
    waypointAt_.assign(cellCount, -1);
  } catch (const std::bad_alloc&) {
    FreeWaypoints();
    return false;
  }
  uint32_t next = 0;
  for (uint32_t index = 0; index < cellCount; ++index) {
    const NavCell cell = CellOf(index);
    if (Cell(cell) < kNavFirstWaypoint) continue;
    NavWaypoint& w = waypoints_[next];
    w.code = Cell(cell);
    w.cell = cell;
    w.next = next + 1 < count ? &waypoints_[next + 1] : nullptr;
    waypointAt_[index] = static_cast<int32_t>(next++);
  }
  waypointHead_ = &waypoints_[0];
  waypointCount_ = count;
  for (NavWaypoint& w : waypoints_) LinkWaypoint(&w);
  return true;
}

// Only the cells on the line itself are tested, so a diagonal link may pass between two
// walls that touch at a corner.
void NavGrid::LinkWaypoint(NavWaypoint* waypoint) const {
  waypoint->linkCount = 0;
  for (int direction = 0; direction < 8; ++direction) {
    int32_t dc = 0, dr = 0;
    NavDirectionStep(direction, &dc, &dr);
    NavCell c = waypoint->cell;
    for (int step = 0; step < linkRange_; ++step) {
      c = {c.column + dc, c.row + dr};
      if (!Inside(c) || IsWall(c)) break;
      if (Cell(c) >= kNavFirstWaypoint) {
        waypoint->links[waypoint->linkCount++] = FindWaypoint(c);
        break;
      }
    }
  }
}
