/*
 * Makes the particles and emitters of each effect group up front and lends them out from one free
 * list per group. Fill creates objects and releases them into their lists; taking pops the head
 * and releasing pushes it back, so the last one returned is the next one used. The lists run
 * through the objects' own next pointers, so taking and releasing allocate nothing.
 */
#include "game/effects/effect_pools.h"

#include <new>

#include "game/effects/emitters.h"
#include "game/effects/particles.h"

namespace {

struct GroupCounts {
  EffectGroup group;
  int particlesPerFactor;
  int emittersPerFactor;
};
// Counts are multiplied by Fill's factor: a factor of 2 makes 100 puff particles and 20 puff
// emitters. A factor of 0 or less makes nothing, and Fill still succeeds.
constexpr GroupCounts kGroupCounts[kEffectGroups] = {
    {EffectGroup::Default, 5, 5}, {EffectGroup::Blast, 10, 10}, {EffectGroup::Puff, 50, 10},
    {EffectGroup::Flash, 5, 10},  {EffectGroup::Trail, 30, 10}, {EffectGroup::Debris, 20, 10},
    {EffectGroup::Spray, 20, 10}, {EffectGroup::Mark, 20, 10},
};

Particle* MakeParticle(EffectGroup group) {
  switch (group) {
    // The nothrow form yields null when memory runs out, which Fill tests for.
    case EffectGroup::Blast: return new (std::nothrow) BlastParticle;
    case EffectGroup::Puff: return new (std::nothrow) PuffParticle;
    case EffectGroup::Flash: return new (std::nothrow) FlashParticle;
    case EffectGroup::Trail: return new (std::nothrow) TrailParticle;
    case EffectGroup::Debris: return new (std::nothrow) DebrisParticle;
    case EffectGroup::Spray: return new (std::nothrow) SprayParticle;
    case EffectGroup::Mark: return new (std::nothrow) MarkParticle;
    default: return new (std::nothrow) Particle;
  }
}

ParticleEmitter* MakeEmitter(EffectGroup group, std::span<const SpriteRecord> sprites) {
  switch (group) {
    case EffectGroup::Blast: return new (std::nothrow) BlastEmitter(sprites);
    case EffectGroup::Puff: return new (std::nothrow) PuffEmitter(sprites);
    case EffectGroup::Flash: return new (std::nothrow) FlashEmitter(sprites);
    case EffectGroup::Trail: return new (std::nothrow) TrailEmitter(sprites);
    case EffectGroup::Debris: return new (std::nothrow) DebrisEmitter(sprites);
    case EffectGroup::Spray: return new (std::nothrow) SprayEmitter(sprites);
    case EffectGroup::Mark: return new (std::nothrow) MarkEmitter(sprites);
    default: return new (std::nothrow) ParticleEmitter(sprites);
  }
}

template <typename T>
size_t Length(const T* head) {
  size_t n = 0;
  for (; head != nullptr; head = head->next) ++n;
  return n;
}

// Deletes through the base pointer, so the base classes need virtual destructors. The head ends up
// null, which makes a repeated call harmless.
template <typename T>
void DeleteList(T*& head) {
  while (head != nullptr) {
    T* next = head->next;
    delete head;
    head = next;
  }
}

}  // namespace

bool EffectPools::Fill(int8_t factor, std::span<const SpriteRecord> sprites) {
  for (const GroupCounts& g : kGroupCounts) {
    for (int i = 0; i < factor * g.particlesPerFactor; ++i) {
      Particle* p = MakeParticle(g.group);
      if (p == nullptr) return false;
      // Must be set before the release, which picks the free list by group.
      p->group = g.group;
      p->pools = this;
      ReleaseParticle(p);
    }
  }
  for (const GroupCounts& g : kGroupCounts) {
    for (int i = 0; i < factor * g.emittersPerFactor; ++i) {
      ParticleEmitter* e = MakeEmitter(g.group, sprites);
      if (e == nullptr) return false;
      e->group = g.group;
      e->pools = this;
      ReleaseEmitter(e);
    }
  }
  return true;
}

Particle* EffectPools::TakeParticle(int64_t type) {
  // A reference, so that the assignment below moves the pool's own head. Type 12 maps to Puff, for
  // instance, while 8, 21 and 23 fall to Default.
  Particle*& head = particles_[GroupIndex(GroupOf(type))];
  Particle* p = head;
  if (p == nullptr) return nullptr;
  head = p->next;
  p->next = p->previous = nullptr;
  // Changes with each loan, so a number noted earlier no longer matches once the particle is lent
  // out again.
  ++p->generation;
  return p;
}

ParticleEmitter* EffectPools::TakeEmitter(int64_t type) {
  ParticleEmitter*& head = emitters_[GroupIndex(GroupOf(type))];
  ParticleEmitter* e = head;
  if (e == nullptr) return nullptr;
  head = e->next;
  e->next = e->previous = nullptr;
  return e;
}

// The particle must already be out of its emitter's list, as both links are overwritten, and must
// not be in the free list: releasing the head again would link it to itself.
void EffectPools::ReleaseParticle(Particle* p) {
  Particle*& head = particles_[GroupIndex(p->group)];
  p->alive = 0;
  p->previous = nullptr;
  p->next = head;
  head = p;
}

void EffectPools::ReleaseEmitter(ParticleEmitter* e) {
  ParticleEmitter*& head = emitters_[GroupIndex(e->group)];
  e->alive = 0;
  e->previous = nullptr;
  e->next = head;
  head = e;
}

// Objects still on loan are not in these lists and are not deleted here.
void EffectPools::DeleteAll() {
  for (Particle*& head : particles_) DeleteList(head);
  for (ParticleEmitter*& head : emitters_) DeleteList(head);
}

// Counts by walking the list, so the cost grows with the number of free objects.
size_t EffectPools::FreeParticles(EffectGroup group) const { return Length(particles_[GroupIndex(group)]); }
size_t EffectPools::FreeEmitters(EffectGroup group) const { return Length(emitters_[GroupIndex(group)]); }
