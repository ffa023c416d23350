/*
 * Builds a match's objects in advance and lends them out, so play needs no allocation here. Idle
 * objects wait in one stack per sort: Preallocate fills the stacks through Release, and Acquire
 * takes from them. The stacks are chained through the same link pair as the match's main object
 * list, so an object must leave that list before it is released. DeleteAll reaches only idle
 * objects, not those still lent out.
 */
#include "game/objects/object_pool.h"

#include <new>

#include "game/bots/bot_mech.h"
#include "game/features/pickup.h"
#include "game/mechs/mech.h"
#include "game/projectiles/projectiles.h"
#include "game/units/drone.h"

namespace {

constexpr int kFeatureList = 0;
constexpr int kMechList = 1;
constexpr int kBotList = 2;
// Projectile subtypes 0 to 7 take lists 3 to 10, which is why the drones come at 11; another
// projectile kind would need the drone list moved.
constexpr int kFirstProjectileList = 3;
constexpr int kDroneList = 11;
constexpr int kProjectileKinds = 8;

// Projectile kinds in the order they are made, with their count per player and sprite row.
struct ProjectileBatch {
  uint32_t kind;
  int perPlayer;
  size_t spriteRow;
};
// The counts are multiplied by the players: four players get 20 bolt shots and 64 pellets.
constexpr ProjectileBatch kFirstBatches[] = {{kBoltShot, 5, 0}, {kPellet, 16, 1}, {kNfbBall, 2, 2}};
constexpr ProjectileBatch kSecondBatches[] = {
    {kPhangShot, 6, 3}, {kRmpBeam, 3, 4}, {kHornetMissile, 8, 5}, {kRepeaterMissile, 3, 6}, {kSpassBall, 6, 7}};
constexpr size_t kDroneSpriteRow = 8;
constexpr int kPickupsPerPlayer = 4;

GameObject* MakeProjectile(uint32_t kind, const SpriteRecord* row) {
  switch (kind) {
    case kBoltShot: return new (std::nothrow) BoltShot(row);
    case kNfbBall: return new (std::nothrow) NfbBall(row);
    case kPellet: return new (std::nothrow) Pellet(row);
    case kPhangShot: return new (std::nothrow) PhangShot(row);
    case kRmpBeam: return new (std::nothrow) RmpBeam(row);
    case kHornetMissile: return new (std::nothrow) HornetMissile(row);
    case kRepeaterMissile: return new (std::nothrow) RepeaterMissile(row);
    case kSpassBall: return new (std::nothrow) SpassBall(row);
    default: return nullptr;
  }
}

// A table that is too short gives null, and the object is then built without a picture instead of
// reading past the end.
const SpriteRecord* Row(std::span<const SpriteRecord> table, size_t row) {
  return row < table.size() ? &table[row] : nullptr;
}

}  // namespace

// Acquire and Release both choose their stack here, so an object goes back to where it came from
// as long as its kind and subtype stay unchanged. Any mech subtype other than 0 counts as a bot.
int ObjectPool::ListOf(uint32_t kind, int64_t subtype) {
  switch (kind) {
    case kKindMapFeature: return kFeatureList;
    case kKindMech: return subtype == 0 ? kMechList : kBotList;
    case kKindProjectile:
      return subtype >= 0 && subtype < kProjectileKinds ? kFirstProjectileList + static_cast<int>(subtype) : -1;
    case kKindUnit: return subtype == 0 ? kDroneList : -1;
    default: return -1;
  }
}

// Call this once per loan: releasing the object already on top would link it to itself and make
// the stack endless.
void ObjectPool::Release(GameObject* object) {
  const int list = ListOf(object->kind, object->subtype);
  object->active = 0;
  object->remove = 0;
  if (list < 0) return;
  object->list.next = tops_[list];
  object->list.previous = nullptr;
  tops_[list] = object;
}

// Hands out the most recently released object, or null when the stack is empty; it never builds a
// new one. Position, health and the like remain from the last use, so the caller must set them.
GameObject* ObjectPool::Acquire(uint32_t kind, int32_t subtype) {
  const int list = ListOf(kind, subtype);
  if (list < 0 || tops_[list] == nullptr) return nullptr;
  GameObject* object = tops_[list];
  tops_[list] = object->list.next;
  object->active = 1;
  object->list = {};
  ++object->generation;
  return object;
}

bool ObjectPool::Preallocate(uint8_t players, uint8_t bots, uint8_t drones, std::span<const SpriteRecord> mechSprites,
                             std::span<const SpriteRecord> projectileSprites, const std::function<void()>& progress) {
  // A failed allocation is skipped, so the stack just ends up shorter.
  auto make = [&](int count, auto build) {
    for (int i = 0; i < count; ++i)
      if (GameObject* o = build()) Release(o);
  };
  auto mechs = [&](uint32_t subtype) {
    // The subtype is captured by copy because the returned builder runs after this call's
    // parameter is gone.
    return [&, subtype] {
      return static_cast<GameObject*>(new (std::nothrow) Mech(kKindMech, subtype, Row(mechSprites, 0)));
    };
  };
  auto projectiles = [&](std::span<const ProjectileBatch> batches) {
    for (const auto& b : batches)
      make(b.perPlayer * players, [&] { return MakeProjectile(b.kind, Row(projectileSprites, b.spriteRow)); });
  };
  make(players, mechs(kMechSubtypePlayer));
  make(bots, [&] { return static_cast<GameObject*>(new (std::nothrow) BotMech(Row(mechSprites, 0))); });
  make(kPickupsPerPlayer * players, [] { return static_cast<GameObject*>(Pickup::PickupPooled()); });
  projectiles(kFirstBatches);
  // Called once, between the two projectile batches, so a load screen can advance partway through.
  if (progress) progress();
  projectiles(kSecondBatches);
  make(drones,
       [&] { return static_cast<GameObject*>(new (std::nothrow) Drone(Row(projectileSprites, kDroneSpriteRow))); });
  return true;
}

void ObjectPool::DeleteAll() {
  // Taking each top by reference leaves it null once its stack is deleted, so later calls find an
  // empty pool.
  for (GameObject*& top : tops_) {
    while (top != nullptr) {
      GameObject* next = top->list.next;
      delete top;
      top = next;
    }
  }
}

size_t ObjectPool::FreeCount(int list) const {
  if (list < 0 || list >= kPoolLists) return 0;
  size_t n = 0;
  for (GameObject* o = tops_[list]; o != nullptr; o = o->list.next) ++n;
  return n;
}
