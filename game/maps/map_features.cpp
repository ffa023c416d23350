#include "game/maps/map_features.h"

#include <new>

#include "game/maps/map_objects.h"
#include "game/world/map_blocks.h"

namespace {

constexpr uint32_t kFirstNonPickupType = 26;

bool MakesFeature(uint32_t type) {
  return type < kFirstNonPickupType || type == kOrbBaseTeam2 || type == kOrbBaseTeam1 || type == kRepairPad;
}

std::unique_ptr<GameObject> PlacedObject(uint32_t kind, uint32_t subtype, WorldPoint at) {
  std::unique_ptr<GameObject> o(new (std::nothrow) GameObject(kind, subtype, nullptr));
  if (o) {
    o->x = at.x;
    o->y = at.y;
  }
  return o;
}

}  // namespace

MapFeature CreateMapObject(const MapObjectRecord& record, uint32_t gameType) {
  MapFeature made;
  const auto type = MapObjectTypeFor(record.type, gameType);
  if (!type) {
    made.skipped = true;
    return made;
  }
  if (!MakesFeature(*type)) return made;
  const WorldPoint at = MapObjectPosition(record);
  made.feature = PlacedObject(kKindMapFeature, *type, at);
  if (made.feature && (*type == kOrbBaseTeam2 || *type == kOrbBaseTeam1)) {
    made.orb = PlacedObject(kKindUnit, kOrbSubtype, at);
    if (!made.orb) made.feature.reset();
  }
  return made;
}
