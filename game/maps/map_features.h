// What a map object record becomes in a match: a map feature (spawn point, pickup, repair pad,
// orb base) and, for an orb base, its orb. Features with no behaviour of their own are their base class.
#pragma once
#include <cstdint>
#include <memory>

#include "game/maps/map_records.h"
#include "game/objects/game_object.h"

struct MapFeature {
  bool skipped = false;                 // the game type leaves the record out
  std::unique_ptr<GameObject> feature;  // inactive until its sprite is bound
  std::unique_ptr<GameObject> orb;      // the orb an orb base brings, at the base's cell
};

// Null feature without skipped: the record makes nothing (a failed load).
MapFeature CreateMapObject(const MapObjectRecord& record, uint32_t gameType);
