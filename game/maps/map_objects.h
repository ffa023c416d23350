// Which map objects a game type keeps and the type each becomes, the per-map counts taken
// from what is kept, and the spawn points among them.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "game/maps/map_records.h"
#include "game/world/world_geometry.h"

inline constexpr uint32_t kGameDeathmatch = 0;
inline constexpr uint32_t kGameLastManStanding = 1;
inline constexpr uint32_t kGameCaptureTheOrbType = 2;

// Map object types that the game treats apart from the pickups.
inline constexpr uint32_t kSpawnTeam1 = 1, kSpawnTeam2 = 2, kSpawnFreeForAll = 3;
inline constexpr uint32_t kOrbBaseTeam2 = 28, kOrbBaseTeam1 = 29, kRepairPad = 30;
// A pickup type with no feature of its own; maps may hold it, and it is counted apart.
inline constexpr uint32_t kUnassignedPickup = 27;

// The type the object has in this game type, or nothing when the game type skips it:
// Last Man Standing keeps only spawn points, all free-for-all; Deathmatch skips the orb bases
// and makes team spawn points free-for-all; Capture The Orb keeps everything as it is.
std::optional<uint32_t> MapObjectTypeFor(uint32_t type, uint32_t gameType);

struct MapObjectCounts {
  uint8_t freeForAllSpawns = 0;   // type 3
  uint8_t team2Spawns = 0;        // type 2
  uint8_t team1Spawns = 0;        // type 1
  uint8_t unassignedPickups = 0;  // type 27
  uint8_t team2OrbBases = 0;      // type 28
  uint8_t drones = 0;             // types 23 and 24: the pool makes a drone for each
};
MapObjectCounts CountMapObjects(const MapData& map, uint32_t gameType);

// The spawn points the game type keeps, in file order, at their cells' centres.
std::vector<SpawnPoint> MapSpawnPoints(const MapData& map, uint32_t gameType);
