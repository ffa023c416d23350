/*
 * Turns a map object record into the feature a match places in the world, and for an orb base into
 * its orb as well. CheckMapObjects and CreateMapObject both pass the record's type through
 * MapObjectTypeFor and then WhatTypeMakes, so they agree on which types fail in a game type. The
 * result tells a record left out (skipped set) from one that failed (no feature, skipped still
 * false).
 */
#include "game/maps/map_features.h"

#include <new>

#include "game/features/orb_base.h"
#include "game/features/repair_pad.h"
#include "game/maps/map_objects.h"
#include "game/units/orb.h"
#include "game/world/map_blocks.h"

namespace {

enum class Makes { Pickup, OrbBase, RepairPad, Nothing, Fails };

// Types 0, 11, 12, 20 and 21 have a place in the numbering but no weapon or item; a map that
// holds them plays without them. Types 26, 27 and above 30 are no map object at all.
Makes WhatTypeMakes(uint32_t type) {
  if (type == 0 || type == 11 || type == 12 || type == 20 || type == 21) return Makes::Nothing;
  // Spawn points, types 1 to 3, come out as Pickup too. The test relies on the line above having
  // taken out the types that make nothing.
  if (type < 26) return Makes::Pickup;
  if (type == kOrbBaseTeam2 || type == kOrbBaseTeam1) return Makes::OrbBase;
  if (type == kRepairPad) return Makes::RepairPad;
  return Makes::Fails;
}

// The nothrow new turns a lack of memory into a null pointer, which CreateMapObject passes on as a
// failed record with an empty note.
template <typename T, typename... Args>
std::unique_ptr<GameObject> Placed(WorldPoint at, Args... args) {
  std::unique_ptr<GameObject> o(new (std::nothrow) T(args...));
  if (o) {
    o->x = at.x;
    o->y = at.y;
  }
  return o;
}

// Base and orb point at each other with raw pointers while MapFeature owns each separately, so
// neither link keeps its target alive. The cast relies on the caller having just made an OrbBase.
void AddOrb(MapFeature& made, const MapObjectRecord& record) {
  auto* base = static_cast<OrbBase*>(made.feature.get());
  auto orb = std::unique_ptr<Orb>(new (std::nothrow) Orb(base->team, nullptr));
  if (!orb) {
    // Dropping the base as well makes the whole record fail, so a base without an orb is not
    // handed out.
    made.feature.reset();
    return;
  }
  orb->homeBase = base;
  base->orb = orb.get();
  orb->PlaceAtCell(record.column, record.row);
  made.orb = std::move(orb);
}

}  // namespace

bool CheckMapObjects(const MapData& map, uint32_t gameType, std::string* why) {
  for (size_t i = 0; i < map.objects.size(); ++i) {
    const auto type = MapObjectTypeFor(map.objects[i].type, gameType);
    // Types are judged after the game type's mapping: type 40 is skipped in Last Man Standing and
    // passes, but in Deathmatch it stays 40 and is refused.
    if (!type || WhatTypeMakes(*type) != Makes::Fails) continue;
    *why = "object record " + std::to_string(i) + ": type " + std::to_string(*type) + " is not a map object";
    return false;
  }
  return true;
}

MapFeature CreateMapObject(const MapObjectRecord& record, uint32_t gameType) {
  MapFeature made;
  const auto type = MapObjectTypeFor(record.type, gameType);
  if (!type) {
    // A record the game type leaves out gets no note, unlike a type without a feature below.
    made.skipped = true;
    return made;
  }
  const WorldPoint at = MapObjectPosition(record);
  switch (WhatTypeMakes(*type)) {
    case Makes::Pickup: made.feature = Placed<Pickup>(at, kKindMapFeature, *type, record.column, record.row); break;
    case Makes::OrbBase:
      made.feature = Placed<OrbBase>(at, *type, record.column, record.row);
      if (made.feature) AddOrb(made, record);
      break;
    case Makes::RepairPad: made.feature = Placed<RepairPad>(at, record.column, record.row); break;
    case Makes::Nothing:
      made.skipped = true;
      made.note = "type " + std::to_string(*type) + " has no feature and is left out";
      break;
    case Makes::Fails: made.note = "type " + std::to_string(*type) + " is not a map object"; break;
  }
  return made;
}
