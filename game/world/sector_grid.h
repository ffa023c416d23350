// The sectors of a map: 630-pixel squares, each knowing its rectangle and its 8 neighbours.
// The objects filed in each sector are kept by the object list code.
#pragma once
#include <cstdint>
#include <vector>

#include "game/world/world_geometry.h"

struct SectorCell {
  uint8_t id = 0;
  WorldBox rect;  // rows counted upward from y = 0, like the sector index
  // (c, r-1), (c-1, r-1), (c-1, r), (c-1, r+1), (c, r+1), (c+1, r+1), (c+1, r), (c+1, r-1); -1 off the grid
  int8_t neighbours[8] = {};
};

class SectorGrid {
public:
  // False (and an empty grid) unless 1 <= across, down <= 10.
  bool Create(int across, int down);
  void Free() {
    cells_.clear();
    across_ = down_ = 0;
  }

  int Across() const { return across_; }
  int Down() const { return down_; }
  int Count() const { return static_cast<int>(cells_.size()); }
  // Null for an index outside the grid.
  const SectorCell* At(int index) const;
  int SectorOf(WorldPoint p) const { return SectorOfPoint(p.x, p.y, across_, down_); }

private:
  int across_ = 0, down_ = 0;
  std::vector<SectorCell> cells_;
};
