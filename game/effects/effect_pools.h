// The free lists of the effects: one of particles and one of emitters per effect group, all
// made when a match starts, so taking and giving back during play is a list operation.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "game/effects/effect_groups.h"
#include "game/objects/sprite_record.h"

class EffectSystem;
class Particle;
class ParticleEmitter;

class EffectPools {
public:
  EffectPools() = default;
  ~EffectPools() { DeleteAll(); }
  EffectPools(const EffectPools&) = delete;
  EffectPools& operator=(const EffectPools&) = delete;

  // Factor x each group's count of particles, then of emitters, which draw from the rows of
  // the particle sprite table; false at the first object that cannot be made.
  bool Fill(int8_t factor, std::span<const SpriteRecord> sprites);
  // The head of the type's group list, or null when it is empty.
  Particle* TakeParticle(int64_t type);
  ParticleEmitter* TakeEmitter(int64_t type);
  void ReleaseParticle(Particle* particle);
  void ReleaseEmitter(ParticleEmitter* emitter);
  void DeleteAll();

  size_t FreeParticles(EffectGroup group) const;
  size_t FreeEmitters(EffectGroup group) const;

  EffectSystem* system = nullptr;  // what emitters and particles start further effects through

private:
  std::array<Particle*, kEffectGroups> particles_{};
  std::array<ParticleEmitter*, kEffectGroups> emitters_{};
};
