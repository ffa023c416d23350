// The particle classes of the effect groups: explosions played once in place, puffs and
// smoke that ping-pong their frames, flashes, trail marks, debris, spray and scorch marks.
#pragma once
#include "game/effects/particle.h"

class BlastParticle : public Particle {
public:
  void Start(WorldPoint position, WorldPoint velocity, WorldPoint acceleration, uint32_t type,
             const SpriteRecord* sprite) override;
};

class FlashParticle : public Particle {
public:
  void Start(WorldPoint position, WorldPoint velocity, WorldPoint acceleration, uint32_t type,
             const SpriteRecord* sprite) override;
};

class MarkParticle : public Particle {
public:
  void Start(WorldPoint position, WorldPoint velocity, WorldPoint acceleration, uint32_t type,
             const SpriteRecord* sprite) override;
};

class PuffParticle : public Particle {
public:
  void Start(WorldPoint position, WorldPoint velocity, WorldPoint acceleration, uint32_t type,
             const SpriteRecord* sprite) override;
  void Update() override;
  void Draw() override;

  uint32_t pingPongForwards = 1;
  int16_t rotation = 0;

private:
  void PingPong();
};

class TrailParticle : public Particle {
public:
  // The beam trail: the value is the beam's damage, which sets how long the mark glows.
  void StartValued(WorldPoint position, int32_t value, int32_t mode, const SpriteRecord* sprite) override;
  void Start(WorldPoint position, WorldPoint velocity, WorldPoint acceleration, uint32_t type,
             const SpriteRecord* sprite) override;
  void Update() override;
};

class DebrisParticle : public Particle {
public:
  void Start(WorldPoint position, WorldPoint velocity, WorldPoint acceleration, uint32_t type,
             const SpriteRecord* sprite) override;
  // Flies, and ends in a small explosion.
  void Update() override;
};

class SprayParticle : public Particle {
public:
  void Start(WorldPoint position, WorldPoint velocity, WorldPoint acceleration, uint32_t type,
             const SpriteRecord* sprite) override;
  void Update() override;
};
