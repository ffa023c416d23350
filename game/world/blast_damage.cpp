#include "game/world/blast_damage.h"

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
  events.OnPushed(mech);
  if (mech.TakeHit(static_cast<int>(hurt), blast.killerId, blast.team)) KillMech(mech, blast.killerId, blast.kind, events);
}

}  // namespace

void KillMech(GameObject& victim, uint32_t killerId, uint32_t kind, KillEvents& events) {
  events.OnKill(victim, killerId, kind);
  victim.Die(kKilledInPlay);
  events.OnDied(victim, killerId, kind);
}

void ApplyAreaDamage(SectorLists& sectors, float mapWidth, float mapHeight, const Blast& blast, bool hurtsMechs,
                     KillEvents& events) {
  const auto targets = AreaDamageTargets(sectors, mapWidth, mapHeight, blast.centre, blast.radius, HasBlastFlag);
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
