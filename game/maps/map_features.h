// What a map object record becomes in a match: a map feature (spawn point, pickup, repair pad,
// orb base) and, for an orb base, its orb.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "game/maps/map_records.h"
#include "game/objects/game_object.h"

struct MapFeature {
  bool skipped = false;                 // the game type leaves the record out, or it has no feature
  std::unique_ptr<GameObject> feature;  // inactive until its sprite is bound
  std::unique_ptr<GameObject> orb;      // the orb an orb base brings, at the base's cell
  std::string note;                     // why a record is left out or fails the load; empty otherwise
};

// Null feature without skipped: the record makes nothing (a failed load).
MapFeature CreateMapObject(const MapObjectRecord& record, uint32_t gameType);
// False, with "object record <n>: <fault>", when a record of the map would fail the load in the
// game type; checked before anything is made from the map.
bool CheckMapObjects(const MapData& map, uint32_t gameType, std::string* why);
