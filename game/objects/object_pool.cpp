#include "game/objects/object_pool.h"

#include <new>

#include "game/objects/moving_object.h"

namespace {

constexpr int kFeatureList = 0;
constexpr int kMechList = 1;
constexpr int kBotList = 2;
constexpr int kFirstProjectileList = 3;
constexpr int kDroneList = 11;
constexpr int kProjectileKinds = 8;

// Projectile kinds in the order they are made, with their count per player and sprite row.
struct ProjectileBatch {
  uint32_t kind;
  int perPlayer;
  size_t spriteRow;
};
constexpr ProjectileBatch kFirstBatches[] = {{0, 5, 0}, {2, 16, 1}, {1, 2, 2}};
constexpr ProjectileBatch kSecondBatches[] = {{3, 6, 3}, {4, 3, 4}, {5, 8, 5}, {6, 3, 6}, {7, 6, 7}};
constexpr size_t kDroneSpriteRow = 8;
constexpr int kPickupsPerPlayer = 4;

const SpriteRecord* Row(std::span<const SpriteRecord> table, size_t row) {
  return row < table.size() ? &table[row] : nullptr;
}

}  // namespace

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

void ObjectPool::Release(GameObject* object) {
  const int list = ListOf(object->kind, object->subtype);
  object->active = 0;
  object->remove = 0;
  if (list < 0) return;
  object->list.next = tops_[list];
  object->list.previous = nullptr;
  tops_[list] = object;
}

GameObject* ObjectPool::Acquire(uint32_t kind, int32_t subtype) {
  const int list = ListOf(kind, subtype);
  if (list < 0 || tops_[list] == nullptr) return nullptr;
  GameObject* object = tops_[list];
  tops_[list] = object->list.next;
  object->active = 1;
  object->list = {};
  return object;
}

bool ObjectPool::Preallocate(uint8_t players, uint8_t bots, uint8_t drones, std::span<const SpriteRecord> mechSprites,
                             std::span<const SpriteRecord> projectileSprites, const std::function<void()>& progress) {
  // Kinds with no class of their own are their base classes, with their kind and subtype.
  auto make = [&](int count, auto build) {
    for (int i = 0; i < count; ++i)
      if (GameObject* o = build()) Release(o);
  };
  auto moving = [](uint32_t kind, uint32_t subtype, const SpriteRecord* row) {
    return [=] { return static_cast<GameObject*>(new (std::nothrow) MovingObject(kind, subtype, row)); };
  };
  auto projectiles = [&](std::span<const ProjectileBatch> batches) {
    for (const auto& b : batches)
      make(b.perPlayer * players, moving(kKindProjectile, b.kind, Row(projectileSprites, b.spriteRow)));
  };
  make(players, moving(kKindMech, 0, Row(mechSprites, 0)));
  make(bots, moving(kKindMech, 1, Row(mechSprites, 0)));
  make(kPickupsPerPlayer * players,
       [] { return new (std::nothrow) GameObject(kKindMapFeature, 0, nullptr); });
  projectiles(kFirstBatches);
  if (progress) progress();
  projectiles(kSecondBatches);
  make(drones, moving(kKindUnit, 0, Row(projectileSprites, kDroneSpriteRow)));
  return true;
}

void ObjectPool::DeleteAll() {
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
