/*
 * Collects what a blast can hit, in steps of rising cost. The corners of the square around the
 * blast pick the sectors, each sector's list is walked, and objects are dropped by state, then by
 * distance, and last by a trace towards the blast's centre. The corners find every sector touched
 * only while twice the radius is no more than a sector's side.
 */
#include "game/world/area_damage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "game/world/segment_trace.h"

namespace {

// The first sector the object is filed in, or -1.
int FirstSector(const GameObject& o) {
  for (uint8_t id : o.sectorIds)
    if (id != kFreeSlot) return id;
  return -1;
}

// Adds the squares of the two radii, not the radii themselves: a blast of 100 against an object of
// radius 30 reaches about 104.4, not 130. Exactly at the limit is out of reach.
bool Reachable(const GameObject& o, WorldPoint centre, float radius) {
  const float dx = o.x - centre.x, dy = o.y - centre.y;
  return dx * dx + dy * dy < radius * radius + o.radius * o.radius;
}

}  // namespace

std::vector<BlastTarget> AreaDamageTargets(SectorLists& sectors, float mapWidth, float mapHeight, WorldPoint centre,
                                           float radius, const std::function<bool(const GameObject&)>& hasBlastFlag) {
  std::vector<BlastTarget> targets;
  AreaDamageTargets(sectors, mapWidth, mapHeight, centre, radius, hasBlastFlag, targets);
  return targets;
}

void AreaDamageTargets(SectorLists& sectors, float mapWidth, float mapHeight, WorldPoint centre, float radius,
                       const std::function<bool(const GameObject&)>& hasBlastFlag, std::vector<BlastTarget>& targets) {
  // The zeros are filler, and 0 is also a real sector, so searches must stop at count.
  std::array<int, 4> searched{};
  size_t count = 0;
  for (WorldPoint corner :
       {WorldPoint{centre.x + radius, centre.y + radius}, WorldPoint{centre.x - radius, centre.y + radius},
        WorldPoint{centre.x - radius, centre.y - radius}, WorldPoint{centre.x + radius, centre.y - radius}}) {
    const int id = sectors.Grid().SectorOf(corner);
    // A small blast has all four corners in one sector; without this test its objects would be
    // listed up to four times.
    if (id >= 0 && std::find(searched.begin(), searched.begin() + count, id) == searched.begin() + count)
      searched[count++] = id;
  }
  targets.clear();
  for (int id : std::span(searched.data(), count)) {
    const uint8_t sectorId = static_cast<uint8_t>(id);
    // Stopping at the first kind beyond projectiles relies on the lists being ordered by kind. The
    // next link must be the one for this sector, as an object can be filed in several.
    for (GameObject* o = sectors.ListOf(id)->Head(); o != nullptr && o->kind <= kKindProjectile;
         o = ObjectList::LinksOf(o, sectorId)->next) {
      if (o->active == 0) continue;
      // A mech filed in sectors 4 and 5, in that slot order, is taken in 4 and passed over in 5.
      // Other kinds must not be marked for removal and must take blasts.
      if (o->kind == kKindMech ? FirstSector(*o) != id : o->remove != 0 || !hasBlastFlag(*o)) continue;
      if (!Reachable(*o, centre, radius)) continue;
      WorldPoint end{o->x, o->y};
      TraceResult r;
      if (!TraceSegment(sectors, mapWidth, mapHeight, centre, &end, {o->x - centre.x, o->y - centre.y},
                        kTraceStopAtFirst, &r))
        continue;
      // Measured from the object itself, not from end, which the trace receives by pointer.
      targets.push_back({o, std::hypot(o->x - centre.x, o->y - centre.y)});
    }
  }
}
