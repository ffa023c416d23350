// One running effect: it starts particles from its group's pool, updates them and gives the
// dead ones back, and ends once it has none left. The base class emits nothing, so an effect
// of the default group ends at its first update.
#pragma once
#include <cstdint>
#include <span>

#include "game/effects/effect_groups.h"
#include "game/objects/sprite_record.h"
#include "game/world/world_geometry.h"

class EffectPools;
class GameObject;
class Particle;

class ParticleEmitter {
public:
  explicit ParticleEmitter(std::span<const SpriteRecord> sprites) : sprites_(sprites) {}
  virtual ~ParticleEmitter() = default;
  ParticleEmitter(const ParticleEmitter&) = delete;
  ParticleEmitter& operator=(const ParticleEmitter&) = delete;

  virtual void Start(WorldPoint position, WorldPoint velocity, WorldPoint acceleration, uint32_t type);
  virtual void Update();
  virtual bool Emit();

  // What a trail follows, set before it starts; each is followed while it is the same object
  // it was when given (its generation unchanged) and still in play.
  void Follow(GameObject* object);
  void Link(Particle* particle);
  // Every particle back to its pool, and the effect over.
  void StopParticles();

  float x = 0, y = 0;
  float velocityX = 0, velocityY = 0;
  float accelerationX = 0, accelerationY = 0;
  GameObject* followed = nullptr;
  Particle* linked = nullptr;
  const SpriteRecord* particleSprite = nullptr;
  uint32_t type = 0;
  ParticleEmitter* next = nullptr;
  ParticleEmitter* previous = nullptr;
  EffectPools* pools = nullptr;
  Particle* particles = nullptr;
  int32_t particleCount = 0;
  int32_t toEmit = 0;
  double nextEmit = 0;
  double emitInterval = 0.1;
  uint8_t alive = 0;
  uint8_t following = 0;
  EffectGroup group = EffectGroup::Default;  // the free list it goes back to

protected:
  void Begin(WorldPoint position, WorldPoint velocity, WorldPoint acceleration, uint32_t typeValue);
  // The start of every update: the particles step, and the dead ones go back to the pool.
  void UpdateParticles();
  // A particle of the group's pool on this emitter's list, or null when the pool is empty.
  Particle* Take();
  void Add(Particle* particle);
  // A particle started here with the motion given; false when the pool is empty.
  bool EmitWith(WorldPoint position, WorldPoint velocity, WorldPoint acceleration);
  bool FollowedIsLive() const;
  bool LinkedIsLive() const;
  // The row of the particle sprite table, or null past its end.
  const SpriteRecord* Row(size_t row) const { return row < sprites_.size() ? &sprites_[row] : nullptr; }

private:
  std::span<const SpriteRecord> sprites_;
  uint32_t followedGeneration_ = 0;
  uint32_t linkedGeneration_ = 0;
};
