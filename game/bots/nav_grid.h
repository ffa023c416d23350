// NavGrid: the navigation model of the loaded map. Its cell codes (one per 45 x 45 pixels)
// become a cell graph joining each open cell to its open neighbours and a waypoint graph
// joining the marked waypoint cells along short straight lines; bounded depth-first searches
// over them answer the orb's and the bots' path queries.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "base/containers/value_stack.h"
#include "game/bots/nav_cell.h"
#include "game/bots/nav_path.h"
#include "game/world/world_geometry.h"

struct NavNeighbour {
  uint32_t index = 0;
  NavCell cell;
};

struct NavCellNode {
  uint32_t code = 0;
  std::array<NavNeighbour, 8> neighbours{};  // open neighbours in direction order, packed
  uint8_t neighbourCount = 0;
  std::array<uint32_t, 8> candidates{};  // neighbour indices still to explore, sorted by h
  uint8_t candidateCount = 0;
  int32_t h = 0;  // Manhattan distance in cells to the goal, set when first seen
  // Entries of the node in this search; wide, as a byte would wrap after 255 re-entries and
  // then read as a first entry.
  uint32_t visits = 0;
  uint8_t seen = 0;
};

struct NavWaypoint {
  uint32_t code = 0;
  NavWaypoint* next = nullptr;  // row-major order of the cells
  NavCell cell;
  std::array<NavWaypoint*, 8> links{};  // waypoints in a straight line, in direction order, packed
  uint8_t linkCount = 0;
  std::array<NavWaypoint*, 8> candidates{};
  uint8_t candidateCount = 0;
  int32_t h = 0;
  // Wide: the start's budget grows by one for each cell of the goal's distance, and a byte
  // would wrap after 85 re-entries of another waypoint.
  uint32_t budget = 0;
  uint8_t seen = 0;
};

// True when no block lies on the segment between two world points.
using NavSightTest = std::function<bool(WorldPoint from, WorldPoint to)>;

class NavGrid {
public:
  NavGrid();
  ~NavGrid() { Clear(); }
  NavGrid(const NavGrid&) = delete;
  NavGrid& operator=(const NavGrid&) = delete;

  // Takes width x height codes from rows of kNavGridSide bytes and builds both graphs. False
  // for a size of 0 or above kNavGridSide, a link range below 1 or too few bytes (the grid
  // stays empty), or when the map has no waypoint cells (the cell graph stays built).
  bool Load(int8_t linkRange, int32_t width, int32_t height, std::span<const uint8_t> cells);
  void Clear();
  void FreeWaypoints();
  void FreeNodes();

  // The waypoint search's snapping tests sight between cell centres with this; without one
  // every segment is clear.
  void SetSightTest(NavSightTest test) { sightTest_ = std::move(test); }

  bool FindCellPath(NavCell start, NavCell goal);
  // The start is taken by value: callers keep their own cell; the snapped ends are StartCell()
  // and GoalCell().
  bool FindWaypointPath(NavCell start, NavCell goal, uint8_t strict);
  // The last cell path reversed (goal first) into out; the index of the start's entry.
  int32_t GetCellPath(std::span<uint32_t> out) const;
  // The last waypoint path reversed into out; its length.
  int32_t GetWaypointPath(std::span<uint32_t> out) const;
  // Pushes the first entries of the waypoint path that fit the stack, the start waypoint
  // last, so it ends on top. The last push's result (true when it failed).
  bool PushWaypointPath(ValueStack* stack) const;
  // The open neighbour of the cell nearest to (or farthest from) the point; the cell itself
  // when it has none; (0, 0) for a cell outside the grid.
  NavCell PickNeighbour(NavCell cell, NavCell point, bool farthest) const;
  NavWaypoint* FindWaypoint(NavCell cell) const;

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  uint8_t Cell(NavCell cell) const { return cells_[Offset(cell)]; }
  bool Inside(NavCell cell) const {
    return cell.column >= 0 && cell.row >= 0 && cell.column < width_ && cell.row < height_;
  }
  uint32_t IndexOf(NavCell cell) const { return static_cast<uint32_t>(cell.row * width_ + cell.column); }
  NavCell CellOf(uint32_t index) const {
    if (width_ <= 0) return {0, 0};
    return {static_cast<int32_t>(index % static_cast<uint32_t>(width_)),
            static_cast<int32_t>(index / static_cast<uint32_t>(width_))};
  }
  uint32_t NodeCount() const { return nodeCount_; }
  const NavCellNode* Node(uint32_t index) const { return index < nodeCount_ ? &nodes_[index] : nullptr; }
  NavWaypoint* Waypoints() const { return waypointHead_; }
  uint32_t WaypointCount() const { return waypointCount_; }
  std::span<const uint32_t> CellPath() const { return cellPath_.View(); }
  std::span<const uint32_t> WaypointPath() const { return waypointPath_.View(); }
  NavCell StartCell() const { return start_; }
  NavCell GoalCell() const { return goal_; }
  // Nodes or waypoints the last search entered, the goal included.
  uint64_t SearchEntries() const { return searchEntries_; }

private:
  friend class NavCellSearch;
  friend class NavWaypointSearch;

  static size_t Offset(NavCell cell) {
    return static_cast<size_t>(cell.row) * kNavGridSide + static_cast<size_t>(cell.column);
  }
  bool IsWall(NavCell cell) const { return Cell(cell) == kNavWall; }
  bool BuildCellGraph();
  void AddNeighbours(NavCell cell, NavCellNode* node) const;
  bool BuildWaypointGraph();
  void LinkWaypoint(NavWaypoint* waypoint) const;
  bool SnapEnd(NavCell* end, NavWaypoint** waypoint, bool sightTested) const;
  bool Sees(NavCell from, NavCell to) const;

  std::array<uint8_t, kNavGridSide * kNavGridSide> cells_{};
  int32_t width_ = 0, height_ = 0;
  NavWaypoint* waypointHead_ = nullptr;
  uint32_t waypointCount_ = 0;
  std::unique_ptr<NavCellNode[]> nodes_;
  uint32_t nodeCount_ = 0;
  NavCell start_, goal_;
  uint32_t startIndex_ = 0, goalIndex_ = 0;
  NavWaypoint* goalWaypoint_ = nullptr;
  NavWaypoint* startWaypoint_ = nullptr;
  NavPath cellPath_;
  NavPath waypointPath_;
  int8_t linkRange_ = 0;
  uint8_t waypointFound_ = 0;
  uint8_t cellFound_ = 0;

  std::vector<NavWaypoint> waypoints_;  // the records the list links, in one allocation
  std::vector<int32_t> waypointAt_;     // by cell index: the record of a waypoint cell, or -1
  NavSightTest sightTest_;
  uint64_t searchEntries_ = 0;
};
