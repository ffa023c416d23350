// The records a bot keeps of the match: other mechs, the best drone, the items of each
// sector, the events it hears and the target it fires at.
#pragma once
#include <cstdint>

#include "base/containers/ptr_array.h"
#include "game/world/segment_trace.h"

class GameObject;
class Mech;

inline constexpr uint32_t kEnemyRecords = 15;
inline constexpr uint32_t kPersonalityEntries = 40;
inline constexpr uint32_t kMovementBits = 0xFF;  // movement and dash bits 0-7

struct EnemyRecord {
  Mech* mech = nullptr;  // first, as the record match compares it
  double distance2 = 0;
  int32_t seenCount = 0;
  uint32_t visible = 0;
  TraceResult sightHit;
  int8_t score = 0;
};

struct DroneTarget {
  GameObject* object = nullptr;
  double distance2 = 0;
  uint32_t visible = 0;
  TraceResult sightHit;
  int8_t score = 0;
  float directionX = 0, directionY = 0;
};

// Flags of a sector's items.
inline constexpr uint8_t kItemWeapons = 1;  // subtypes 4-12
inline constexpr uint8_t kItemAmmo = 2;     // 13-21
inline constexpr uint8_t kItemHealth = 4;   // 22 and above, a repair pad
inline constexpr uint8_t kItemBase2 = 8;    // 28
inline constexpr uint8_t kItemBase1 = 16;   // 29

struct SectorItems {
  uint8_t flags = 0;
  int32_t sector = 0;
  PtrArray* items = nullptr;  // pickups of subtype 4 and above, by ascending subtype
};

struct BotEvent {
  uint32_t type = 0;
  Mech* other = nullptr;
  int32_t value = 0;
};

struct FireTarget {
  GameObject* object = nullptr;
  double distance2 = 0;
  uint32_t visible = 0;
  TraceResult sightHit;
};

// Both non-null and a's score greater than b's.
bool RecordCompare(const void* a, const void* b);
// Both non-null with the same mech.
bool RecordMatch(const void* key, const void* record);
