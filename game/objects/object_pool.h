// Every object a match can need, made when it starts and stacked on free lists by kind and
// subtype; play takes from and gives back to them and never allocates.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "game/objects/game_object.h"

inline constexpr int kPoolLists = 12;

class ObjectPool {
public:
  ObjectPool() = default;
  ~ObjectPool() { DeleteAll(); }
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  // Makes the pool for players mechs (the match passes 16), bots and drone pickups.
  // mechSprites row 0 draws the mechs; projectileSprites rows 0-7 the projectiles in the
  // order of the free lists and row 8 the drone (rows missing from a short table leave the
  // objects without a sprite record). The progress callback is called once half way.
  bool Preallocate(uint8_t players, uint8_t bots, uint8_t drones, std::span<const SpriteRecord> mechSprites,
                   std::span<const SpriteRecord> projectileSprites, const std::function<void()>& progress);
  // The top object of the list for kind and subtype, made active, or null.
  GameObject* Acquire(uint32_t kind, int32_t subtype);
  // Clears active and remove and stacks the object; one without a list is left alone.
  void Release(GameObject* object);
  void DeleteAll();

  // The free list of a kind and subtype, or -1 for objects without one.
  static int ListOf(uint32_t kind, int64_t subtype);
  size_t FreeCount(int list) const;

private:
  GameObject* tops_[kPoolLists] = {};
};
