// The emitters of the effect groups: one-particle explosions, flashes and marks; puffs and
// the trails that follow a shot or a debris piece; debris bursts and spray.
#pragma once
#include "game/effects/particle_emitter.h"

// One particle at once: explosions 2-7.
class BlastEmitter : public ParticleEmitter {
public:
  using ParticleEmitter::ParticleEmitter;
  void Start(WorldPoint position, WorldPoint velocity, WorldPoint acceleration, uint32_t type) override;
};

// One particle at once: the spawn and item flashes 18 and 19.
class FlashEmitter : public ParticleEmitter {
public:
  using ParticleEmitter::ParticleEmitter;
  void Start(WorldPoint position, WorldPoint velocity, WorldPoint acceleration, uint32_t type) override;
};

// One scorch mark that lies for ten seconds.
class MarkEmitter : public ParticleEmitter {
public:
  using ParticleEmitter::ParticleEmitter;
  void Start(WorldPoint position, WorldPoint velocity, WorldPoint acceleration, uint32_t type) override;
};

// Sparks and smoke (one particle at once), and the exhaust trails of missiles and debris (one
// particle per interval while what they follow is there).
class PuffEmitter : public ParticleEmitter {
public:
  using ParticleEmitter::ParticleEmitter;
  void Start(WorldPoint position, WorldPoint velocity, WorldPoint acceleration, uint32_t type) override;
  void Update() override;
  bool Emit() override;

  double followEnd = 0;  // the launch trail follows its ball this long only

private:
  bool IsTrail() const;
  void KeepFollowing();
  float velocityFactor_ = 1;
};

// The trails of bolt shots (one mark per interval) and of beams (marks every 10 pixels along
// the beam's last step).
class TrailEmitter : public ParticleEmitter {
public:
  using ParticleEmitter::ParticleEmitter;
  void Start(WorldPoint position, WorldPoint velocity, WorldPoint acceleration, uint32_t type) override;
  void Update() override;
  bool Emit() override;

private:
  bool LayBeam();
};

// A mech's debris: all pieces leave at the first update, each trailing smoke.
class DebrisEmitter : public ParticleEmitter {
public:
  using ParticleEmitter::ParticleEmitter;
  void Start(WorldPoint position, WorldPoint velocity, WorldPoint acceleration, uint32_t type) override;
  void Update() override;
  bool Emit() override;
};

// Pairs of drops fanning out across the emitter's velocity.
class SprayEmitter : public ParticleEmitter {
public:
  using ParticleEmitter::ParticleEmitter;
  void Start(WorldPoint position, WorldPoint velocity, WorldPoint acceleration, uint32_t type) override;
  void Update() override;
};
