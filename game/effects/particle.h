// One particle of an effect: a sprite's frames played in steps of game time at a place, moving
// or not, until its steps run out. The base class steps through the frames in place.
#pragma once
#include <cstdint>

#include "game/effects/effect_groups.h"
#include "game/objects/sprite_record.h"
#include "game/world/world_geometry.h"

class EffectPools;

class Particle {
public:
  Particle() = default;
  virtual ~Particle() = default;
  Particle(const Particle&) = delete;
  Particle& operator=(const Particle&) = delete;

  // A start from a value (a beam's damage) and a mode instead of a motion.
  virtual void StartValued(WorldPoint position, int32_t value, int32_t mode, const SpriteRecord* sprite);
  virtual void Start(WorldPoint position, WorldPoint velocity, WorldPoint acceleration, uint32_t type,
                     const SpriteRecord* sprite);
  virtual void Update();
  virtual void Draw();

  float x = 0, y = 0;
  float velocityX = 0, velocityY = 0;
  float accelerationX = 0, accelerationY = 0;
  int32_t life = 0;
  int32_t lifeStep = 1;
  int32_t frame = 0;
  uint8_t alive = 0;
  double nextStep = 0;
  double stepInterval = 0;
  Particle* next = nullptr;
  Particle* previous = nullptr;
  const SpriteRecord* spriteRecord = nullptr;
  uint32_t type = 0;
  // Bumped each time the pool hands the particle out, so a trail linked to it can tell.
  uint32_t generation = 0;
  EffectPools* pools = nullptr;
  EffectGroup group = EffectGroup::Default;  // the free list it goes back to

protected:
  // Common start: position, motion, type and picture, alive, the first step at once.
  void Begin(WorldPoint position, WorldPoint velocity, WorldPoint acceleration, uint32_t typeValue,
             const SpriteRecord* sprite);
  // True when the step time has passed; the next one is set.
  bool StepDue();
  // One step of life; the particle dies below 1.
  void Age();
  // The stepping of the base: frame + 1 (wrapping), life − 1.
  void StepInPlace();
  void Move();
  void DrawAt(float drawX, float drawY) const;
  long FrameCount() const;
};
