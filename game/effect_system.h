// The match's visual effects: puffs, sparks, trails and explosions by effect type, at a place
// or bound to the projectile they follow.
#pragma once
#include <cstdint>

#include "game/world/world_geometry.h"

class GameObject;

class EffectSystem {
public:
  void SpawnAt(int32_t type, WorldPoint position);
  void Spawn(int32_t type, WorldPoint position, WorldPoint velocity, WorldPoint acceleration);
  // An effect that follows the object while it lives.
  void SpawnWithParam(WorldPoint position, WorldPoint velocity, WorldPoint acceleration, GameObject* bound,
                      int32_t type);
  // Once a frame: the effects move and fade, then they are drawn.
  void Update();
  void Draw();
};
