/*
 * Runs an effect's list of particles from start to end. Follow and Link come before Start, which
 * resets the running state through Begin; Update then steps the particles, releases the dead ones
 * and emits new ones through EmitWith. The list is doubly linked through the particles themselves,
 * and particleCount must match it, since a count of 0 is what ends the effect.
 */
#include "game/effects/particle_emitter.h"

#include "base/frame_clock.h"
#include "game/effects/effect_pools.h"
#include "game/effects/particle.h"
#include "game/objects/game_object.h"

void ParticleEmitter::Follow(GameObject* object) {
  followed = object;
  followedGeneration_ = object != nullptr ? object->generation : 0;
}

void ParticleEmitter::Link(Particle* particle) {
  linked = particle;
  linkedGeneration_ = particle != nullptr ? particle->generation : 0;
}

bool ParticleEmitter::FollowedIsLive() const {
  // A shot marked for removal and given back within the same walk has its flag cleared, and
  // may already fly again for another shooter: only its generation tells.
  return followed != nullptr && followed->active != 0 && followed->remove == 0 &&
         followed->generation == followedGeneration_;
}

bool ParticleEmitter::LinkedIsLive() const {
  return linked != nullptr && linked->alive != 0 && linked->generation == linkedGeneration_;
}

// Leaves followed and linked alone, as they are set before the start. Counts and intervals are
// cleared, so a derived Start must set its own after this call.
void ParticleEmitter::Begin(WorldPoint position, WorldPoint velocity, WorldPoint acceleration, uint32_t typeValue) {
  x = position.x;
  y = position.y;
  velocityX = velocity.x;
  velocityY = velocity.y;
  accelerationX = acceleration.x;
  accelerationY = acceleration.y;
  type = typeValue;
  toEmit = 0;
  nextEmit = 0;
  emitInterval = 0;
  particles = nullptr;
  particleCount = 0;
  following = 0;
  alive = 1;
}

void ParticleEmitter::Start(WorldPoint position, WorldPoint velocity, WorldPoint acceleration, uint32_t typeValue) {
  Begin(position, velocity, acceleration, typeValue);
}

// All particles step before any is unlinked. The successor is read before the release, because
// from then on the links of p belong to the pool.
void ParticleEmitter::UpdateParticles() {
  for (Particle* p = particles; p != nullptr; p = p->next) p->Update();
  Particle* p = particles;
  while (p != nullptr) {
    Particle* after = p->next;
    if (p->alive == 0) {
      if (p->previous != nullptr)
        p->previous->next = after;
      else
        particles = after;
      if (after != nullptr) after->previous = p->previous;
      pools->ReleaseParticle(p);
      --particleCount;
    }
    p = after;
  }
}

// The emitter moves before it emits: started at x = 100 with velocityX = 5, it puts its first
// particle at 105.
void ParticleEmitter::Update() {
  UpdateParticles();
  x += velocityX;
  y += velocityY;
  velocityX += accelerationX;
  velocityY += accelerationY;
  if (toEmit > 0 && GameTime >= nextEmit) {
    Emit();
    nextEmit = GameTime + emitInterval;
  }
  if (particleCount == 0) alive = 0;
}

// The caller must hand the particle to Add; otherwise no list holds it and it never returns to the
// pool.
Particle* ParticleEmitter::Take() {
  if (pools == nullptr) return nullptr;
  return pools->TakeParticle(type);
}

void ParticleEmitter::Add(Particle* p) {
  p->previous = nullptr;
  p->next = particles;
  if (particles != nullptr) particles->previous = p;
  particles = p;
  ++particleCount;
}

bool ParticleEmitter::EmitWith(WorldPoint position, WorldPoint velocity, WorldPoint acceleration) {
  Particle* p = Take();
  if (p == nullptr) return false;
  p->Start(position, velocity, acceleration, type, particleSprite);
  Add(p);
  // Trails emit without a count, so theirs runs below 0; their updates do not read it.
  --toEmit;
  return true;
}

bool ParticleEmitter::Emit() { return EmitWith({x, y}, {velocityX, velocityY}, {accelerationX, accelerationY}); }

void ParticleEmitter::StopParticles() {
  while (particles != nullptr) {
    Particle* p = particles;
    particles = p->next;
    pools->ReleaseParticle(p);
  }
  particleCount = 0;
  alive = 0;
}
