// The match's visual effects: puffs, sparks, trails and explosions by effect type, at a place
// or bound to the projectile or particle they follow. Every particle and emitter comes from
// pools filled when the match starts; an empty pool means the effect is simply not shown.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

#include "game/effects/effect_pools.h"
#include "game/objects/sprite_record.h"
#include "game/world/world_geometry.h"

class GameObject;
class Particle;
class ParticleEmitter;

class EffectSystem {
public:
  EffectSystem() { pools_.system = this; }
  ~EffectSystem() { Shutdown(); }
  EffectSystem(const EffectSystem&) = delete;
  EffectSystem& operator=(const EffectSystem&) = delete;

  // Fills the pools with factor x each group's counts; the emitters draw from the rows of the
  // particle sprite table. False when an object cannot be made (the pools hold what was made).
  bool Init(int8_t factor, std::span<const SpriteRecord> particleSprites);
  // Each false (and nothing shown) when the type's emitter pool is empty.
  bool SpawnAt(int32_t type, WorldPoint position);
  bool Spawn(int32_t type, WorldPoint position, WorldPoint velocity, WorldPoint acceleration);
  // An effect that follows the object while it is in play.
  bool SpawnWithParam(WorldPoint position, WorldPoint velocity, WorldPoint acceleration, GameObject* followed,
                      int32_t type);
  // An effect that follows the particle while it lives.
  bool SpawnLinked(WorldPoint position, Particle* linked, int32_t type);
  // Once a frame: the effects step and the finished ones go back to their pools; then they
  // are drawn, newest first.
  void Update();
  void Draw();
  // Every running effect ends at once.
  void StopAll();
  // Every effect ends and the pools are emptied (the end of a match).
  void Clear();
  void Shutdown() { Clear(); }

  size_t ActiveCount() const;
  const ParticleEmitter* FirstActive() const { return active_; }
  EffectPools& Pools() { return pools_; }
  const EffectPools& Pools() const { return pools_; }

private:
  ParticleEmitter* Begin(int32_t type);
  bool Run(ParticleEmitter* emitter, WorldPoint position, WorldPoint velocity, WorldPoint acceleration);

  ParticleEmitter* active_ = nullptr;
  EffectPools pools_;
};
