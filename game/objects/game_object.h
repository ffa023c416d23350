// The base of every world object: kind and subtype, position, sprite record, the flags the
// match frame reads, and the links of the object list and of up to four sector lists.
#pragma once
#include <cstdint>

#include "game/objects/sprite_record.h"

class Mech;

// ObjectType values.
inline constexpr uint32_t kKindMech = 0;
inline constexpr uint32_t kKindUnit = 1;
inline constexpr uint32_t kKindProjectile = 2;
inline constexpr uint32_t kKindMapFeature = 3;
inline constexpr uint32_t kKindBlock = 4;

// The unit subtype of the orb.
inline constexpr uint32_t kOrbSubtype = 1;

inline constexpr int kSectorSlots = 4;
inline constexpr uint8_t kFreeSlot = 255;
// The sector id that names an object list's main chain.
inline constexpr uint8_t kMainChain = 255;

class GameObject {
public:
  GameObject(uint32_t kind, uint32_t subtype, const SpriteRecord* sprite);
  virtual ~GameObject() = default;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  virtual void Update() {}
  // Queues the current frame at (x - offset x, y + offset y); an object without a sprite
  // record or sprite base draws nothing.
  virtual void Draw();
  // The other object has the same or a greater kind; true when it stopped this one.
  virtual bool OnCollide(GameObject* other) { return false; }

  // Hooks of the classes that have a team, health or more pictures (mechs, the orb, map
  // features); the base objects have none of these.
  virtual uint32_t Team() const { return 0; }
  // A hit by the damage rule of mechs (negative damage heals) from the owner of that team; true
  // when it leaves the object without health. Objects without health ignore hits.
  virtual bool TakeHit(int /*damage*/, uint32_t /*ownerId*/, uint32_t /*team*/) { return false; }
  // The death of a mech; reason 1 is a kill in play.
  virtual void Die(int8_t /*reason*/) {}
  // The end of a unit or projectile that an explosion reaches.
  virtual void Kill() { remove = 1; }
  // A mech stands on this map feature.
  virtual void Touch(Mech* /*mech*/) {}
  // The rings and markers a map feature draws besides its own picture; null keeps a record.
  virtual void SetExtraSpriteRecords(const SpriteRecord* /*second*/, const SpriteRecord* /*third*/) {}

  void SetSpriteRecord(const SpriteRecord* sprite);
  void ResetLinks();

  // The first slot not filed in a sector, or -1.
  int8_t FreeCellSlot() const;
  // The slot filed under the sector id, or -1.
  int8_t FindCellSlot(uint8_t sectorId) const;
  // The sector id of the next filed slot from the cursor on, or -1 (and the cursor back at 0).
  int NextCellSlot();

  bool BoxOverlap(const GameObject& other) const;
  bool CircleOverlap(const GameObject& other) const;

  struct Links {
    GameObject* next = nullptr;
    GameObject* previous = nullptr;
  };

  const SpriteRecord* spriteRecord = nullptr;
  int8_t frame = 0;
  double frameTime = 0;
  int8_t slotCursor = 0;
  uint8_t active = 0;
  uint8_t collidable = 1;
  uint8_t remove = 0;
  float x = 0, y = 0;
  Links list;
  Links sectorLinks[kSectorSlots];
  uint8_t sectorIds[kSectorSlots] = {kFreeSlot, kFreeSlot, kFreeSlot, kFreeSlot};
  float top = 0, left = 0, bottom = 0, right = 0;
  float halfWidth = 0, halfHeight = 0;
  float radius = 0;
  uint32_t kind = 0;
  uint32_t subtype = 0;
  // Bumped each time the pool hands the object out, so a holder of a pointer (a trail) can
  // tell a reused object from the one it followed.
  uint32_t generation = 0;
};

// The drawing position of an object's sprite (sprite record set).
inline float SpriteDrawX(const GameObject& o) { return o.x - o.spriteRecord->offsetX; }
inline float SpriteDrawY(const GameObject& o) { return o.y + o.spriteRecord->offsetY; }
