// Puts a loaded map's blocks into the world: each into the main object list (which owns
// them) and into the list of the sector its record names.
#pragma once
#include "game/maps/map_records.h"
#include "game/objects/object_list.h"
#include "game/world/sector_lists.h"
#include "game/world/world_geometry.h"

// False at the first block that cannot be made or filed; those placed before stay in the
// lists until the match ends.
bool PlaceMapBlocks(const MapData& map, SectorLists& sectors, ObjectList& objects);

// The centre of a map object's cell.
inline WorldPoint MapObjectPosition(const MapObjectRecord& record) {
  return {static_cast<float>(record.column) * kCellPixels + kCellPixels / 2.0f,
          static_cast<float>(record.row) * kCellPixels + kCellPixels / 2.0f};
}
