#include "game/world/blast_damage.h"

#include <deque>
#include <vector>

#include "game/objects/moving_object.h"
#include "game/world/area_damage.h"
#include "game/world/telefrag.h"

namespace {

constexpr int8_t kKilledInPlay = 1;

bool HasBlastFlag(const GameObject& o) {
  const auto* moving = dynamic_cast<const MovingObject*>(&o);
  return moving != nullptr && moving->blastFlag != 0;
}

void HurtMech(GameObject& mech, float distance, const Blast& blast, KillEvents& events) {
  const float hurt = AreaDamageHurt(distance, blast.radius, static_cast<float>(blast.damage));
  if (auto* moving = dynamic_cast<MovingObject*>(&mech)) {
    const WorldPoint push = AreaDamagePush(hurt, {mech.x - blast.centre.x, mech.y - blast.centre.y});
    moving->velocityX += push.x;
    moving->velocityY += push.y;
  }
  // The push is told once the health has changed, so the correction carries the damage too.
  const bool killed = mech.TakeHit(static_cast<int>(hurt), blast.killerId, blast.team);
  events.OnPushed(mech);
  if (killed) KillMech(mech, blast.killerId, blast.kind, events);
}

// Blasts set off blasts; each depth of such a chain keeps its own target list (a deque keeps
// the outer lists in place as deeper ones are added), so after the first explosions of a match
// none allocates. Main thread only.
class TargetLists {
public:
  // The list of the next depth, held until the guard leaves.
  class Held {
  public:
    explicit Held(TargetLists& lists) : lists_(lists) {
      if (lists.lists_.size() <= lists.depth_) lists.lists_.emplace_back();
      list = &lists.lists_[lists.depth_++];
    }
    ~Held() { --lists_.depth_; }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    std::vector<BlastTarget>* list;

  private:
    TargetLists& lists_;
  };

private:
  std::deque<std::vector<BlastTarget>> lists_;
  size_t depth_ = 0;
};

TargetLists targetLists;

}  // namespace

void KillMech(GameObject& victim, uint32_t killerId, uint32_t kind, KillEvents& events) {
  events.OnKill(victim, killerId, kind);
  victim.Die(kKilledInPlay);
  events.OnDied(victim, killerId, kind);
}

void ApplyAreaDamage(SectorLists& sectors, float mapWidth, float mapHeight, const Blast& blast, bool hurtsMechs,
                     KillEvents& events) {
  const TargetLists::Held held(targetLists);
  std::vector<BlastTarget>& targets = *held.list;
  AreaDamageTargets(sectors, mapWidth, mapHeight, blast.centre, blast.radius, HasBlastFlag, targets);
  for (const BlastTarget& t : targets) {
    GameObject& o = *t.object;
    // An exploding object that flies on (a homing missile) would otherwise set itself off.
    if (&o == blast.source) continue;
    // A kill before this one may have set off another blast that already ended this object.
    if (o.active == 0) continue;
    if (o.kind != kKindMech) {
      if (o.remove == 0) o.Kill();
    } else if (hurtsMechs) {
      HurtMech(o, t.distance, blast, events);
    }
  }
}

void ApplyTelefrag(SectorLists& sectors, WorldPoint position, uint32_t killerId, KillEvents& events) {
  for (GameObject* victim : TelefragVictims(sectors, position))
    if (victim->active != 0) KillMech(*victim, killerId, kTelefragKind, events);
}
