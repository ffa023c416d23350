/*
 * Starts, steps, draws and ends effects, keeping the running emitters in a doubly linked list with
 * the newest at its head. A spawn takes an emitter through Begin, binds it to an object or
 * particle if asked, and Run starts it and links it in. Update returns finished emitters to the
 * pools, where later spawns reuse them.
 */
#include "game/effect_system.h"

#include "game/effects/particle.h"
#include "game/effects/particle_emitter.h"

bool EffectSystem::Init(int8_t factor, std::span<const SpriteRecord> particleSprites) {
  // Without this, a second Init would add its objects to those already pooled.
  Clear();
  return pools_.Fill(factor, particleSprites);
}

ParticleEmitter* EffectSystem::Begin(int32_t type) {
  ParticleEmitter* emitter = pools_.TakeEmitter(type);
  if (emitter == nullptr) return nullptr;
  emitter->type = static_cast<uint32_t>(type);
  // A pooled emitter may still carry the bindings of its last use; callers that need one set it
  // after Begin.
  emitter->Follow(nullptr);
  emitter->Link(nullptr);
  return emitter;
}

bool EffectSystem::Run(ParticleEmitter* emitter, WorldPoint position, WorldPoint velocity, WorldPoint acceleration) {
  emitter->Start(position, velocity, acceleration, emitter->type);
  emitter->previous = nullptr;
  emitter->next = active_;
  if (active_ != nullptr) active_->previous = emitter;
  active_ = emitter;
  return true;
}

bool EffectSystem::SpawnAt(int32_t type, WorldPoint position) { return Spawn(type, position, {}, {}); }

bool EffectSystem::Spawn(int32_t type, WorldPoint position, WorldPoint velocity, WorldPoint acceleration) {
  ParticleEmitter* emitter = Begin(type);
  return emitter != nullptr && Run(emitter, position, velocity, acceleration);
}

bool EffectSystem::SpawnWithParam(WorldPoint position, WorldPoint velocity, WorldPoint acceleration,
                                  GameObject* followed, int32_t type) {
  ParticleEmitter* emitter = Begin(type);
  if (emitter == nullptr) return false;
  emitter->Follow(followed);
  return Run(emitter, position, velocity, acceleration);
}

bool EffectSystem::SpawnLinked(WorldPoint position, Particle* linked, int32_t type) {
  ParticleEmitter* emitter = Begin(type);
  if (emitter == nullptr) return false;
  emitter->Link(linked);
  return Run(emitter, position, {}, {});
}

void EffectSystem::Update() {
  // Effects started during the walk go in at the head, before it: they first step next frame.
  for (ParticleEmitter* e = active_; e != nullptr; e = e->next) e->Update();
  ParticleEmitter* e = active_;
  while (e != nullptr) {
    // Read before the release, which overwrites next with the free list's link. Releasing only
    // after the stepping loop also keeps that loop from straying into a free list.
    ParticleEmitter* after = e->next;
    if (e->alive == 0) {
      if (e->previous != nullptr)
        e->previous->next = after;
      else
        active_ = after;
      if (after != nullptr) after->previous = e->previous;
      pools_.ReleaseEmitter(e);
    }
    e = after;
  }
}

void EffectSystem::Draw() {
  for (ParticleEmitter* e = active_; e != nullptr; e = e->next)
    for (Particle* p = e->particles; p != nullptr; p = p->next) p->Draw();
}

void EffectSystem::StopAll() {
  while (active_ != nullptr) {
    ParticleEmitter* e = active_;
    // The head moves on first, because ReleaseEmitter reuses e->next.
    active_ = e->next;
    e->StopParticles();
    pools_.ReleaseEmitter(e);
  }
}

void EffectSystem::Clear() {
  // DeleteAll reaches only the free lists, so running emitters must be released into them first.
  StopAll();
  pools_.DeleteAll();
}

size_t EffectSystem::ActiveCount() const {
  size_t n = 0;
  for (const ParticleEmitter* e = active_; e != nullptr; e = e->next) ++n;
  return n;
}
