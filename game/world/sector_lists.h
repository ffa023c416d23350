// The sector grid with the object list of each sector: filing objects by position (one
// sector) or by box (up to the four sectors of its corners).
#pragma once
#include <cstdint>
#include <memory>

#include "game/objects/object_list.h"
#include "game/world/sector_grid.h"

class SectorLists {
public:
  bool Create(int across, int down, float mapWidth, float mapHeight);
  void Free();

  const SectorGrid& Grid() const { return grid_; }
  ObjectList* ListOf(int sector);

  // Files the object in the sector of its position, leaving the first sector it was in; an
  // object outside the grid is marked for removal.
  void InsertInSector(GameObject* object);
  // Files a mech in the sectors of its box's four corners. Stale sectors are left first, so
  // the four slots always suffice. False when the box is not inside the map (the mech dies).
  bool UpdateSectors(GameObject* mech);
  // Takes the object out of every sector it is filed in.
  void UnlinkFromSectors(GameObject* object);

private:
  SectorGrid grid_;
  std::unique_ptr<ObjectList[]> lists_;
  float width_ = 0, height_ = 0;
};
