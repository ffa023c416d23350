/*
 * Decides what a map object counts as in a game type, and derives the object counts and the spawn
 * points from that decision. CountMapObjects and MapSpawnPoints both call MapObjectTypeFor for
 * each record and work on the type it returns, not the one in the file.
 */
#include "game/maps/map_objects.h"

#include <algorithm>

namespace {

constexpr int kMostPerCount = 255;

// The sum is computed as an int, so 255 + 1 is 256 and is held at 255 instead of wrapping to 0.
void Add(uint8_t* count) { *count = static_cast<uint8_t>(std::min(*count + 1, kMostPerCount)); }

}  // namespace

std::optional<uint32_t> MapObjectTypeFor(uint32_t type, uint32_t gameType) {
  if (gameType == kGameLastManStanding) {
    if (type > kSpawnFreeForAll) return std::nullopt;
    return kSpawnFreeForAll;
  }
  // A game type that matches neither branch, Capture The Orb among them, gets the type back
  // unchanged.
  if (gameType == kGameDeathmatch) {
    if (type == kOrbBaseTeam2 || type == kOrbBaseTeam1) return std::nullopt;
    if (type == kSpawnTeam1 || type == kSpawnTeam2) return kSpawnFreeForAll;
  }
  return type;
}

MapObjectCounts CountMapObjects(const MapData& map, uint32_t gameType) {
  MapObjectCounts counts;
  for (const MapObjectRecord& o : map.objects) {
    const auto type = MapObjectTypeFor(o.type, gameType);
    if (!type) continue;
    // In Deathmatch a team spawn has become type 3 by now, so it adds to the free-for-all count
    // and both team counts stay 0.
    switch (*type) {
      case kSpawnFreeForAll: Add(&counts.freeForAllSpawns); break;
      case kSpawnTeam2: Add(&counts.team2Spawns); break;
      case kSpawnTeam1: Add(&counts.team1Spawns); break;
      case kUnassignedPickup: Add(&counts.unassignedPickups); break;
      case kOrbBaseTeam2: Add(&counts.team2OrbBases); break;
      case 23:
      case 24: Add(&counts.drones); break;
      default: break;
    }
  }
  return counts;
}

std::vector<SpawnPoint> MapSpawnPoints(const MapData& map, uint32_t gameType) {
  std::vector<SpawnPoint> points;
  for (const MapObjectRecord& o : map.objects) {
    const auto type = MapObjectTypeFor(o.type, gameType);
    // The range test works because the three spawn types are the consecutive numbers 1, 2 and 3.
    if (!type || *type < kSpawnTeam1 || *type > kSpawnFreeForAll) continue;
    // Half a cell is added to reach the centre: column 0 gives half of kCellPixels, not 0.
    points.push_back({*type,
                      {static_cast<float>(o.column) * kCellPixels + kCellPixels / 2.0f,
                       static_cast<float>(o.row) * kCellPixels + kCellPixels / 2.0f}});
  }
  return points;
}
