/*
 * Flies one shot in two forms, normal or charged, chosen at launch by the extra value. A normal
 * shot damages the mech it touches, while a charged one leaves the damage to the area blast in
 * Explode. Update tests no life end, so the shot flies until a hit, a block or a zero launch
 * velocity removes it.
 */
#include <limits>

#include "game/effect_system.h"
#include "game/game.h"
#include "game/mechs/mech.h"
#include "game/projectiles/projectiles.h"
#include "game/sound_cues.h"
#include "sound/sound_ids.h"

namespace {

constexpr double kFrameSeconds = 0.06;
constexpr int kNormalFirstFrame = 0, kChargedFirstFrame = 3, kFramesPerShot = 3;
constexpr int32_t kEffectHit = 4;
constexpr float kChargedBlastRadius = 120;

}  // namespace

void PhangShot::Launch(uint32_t ownerIdValue, uint32_t teamValue, WorldPoint position, WorldPoint direction,
                       float launchSpeed, float extra, double lifetimeSeconds, uint8_t damageValue,
                       const WorldPoint* target) {
  Projectile::Launch(ownerIdValue, teamValue, position, direction, launchSpeed, extra, lifetimeSeconds, damageValue,
                     target);
  normalShot = extra != 0 ? 1 : 0;
  // Never armed: it cannot hit its shooter.
  armTime = std::numeric_limits<double>::infinity();
  frame = static_cast<int8_t>(normalShot != 0 ? kNormalFirstFrame : kChargedFirstFrame);
  frameTime = Now() + kFrameSeconds;
  RemoveIfStill();
}

// Arm is left out on purpose of the base's order of work; the shot stays unarmed.
void PhangShot::Update() {
  Move();
  if (Now() < frameTime) return;
  frameTime = Now() + kFrameSeconds;
  const int first = normalShot != 0 ? kNormalFirstFrame : kChargedFirstFrame;
  // Loops within the three frames of its form: charged frame 5 gives 3 + 3 % 3 = 3.
  frame = static_cast<int8_t>(first + (frame - first + 1) % kFramesPerShot);
}

void PhangShot::HitMech(Mech* mech) {
  // In team games the shooter is spared with his team mates; the charged shot hurts by its blast.
  if (normalShot != 0 && (mech->team == 0 || mech->team != team)) mech->TakeHit(damage, ownerId, team);
  Kill();
}

void PhangShot::Explode() {
  remove = 1;
  Game* game = World();
  if (game == nullptr) return;
  game->effects.SpawnAt(kEffectHit, {x, y});
  PlayAt(*game, kSoundRmpHit3, x, y);
  // Centred on the previous position, where OnCollide has also put a shot stopped by a block.
  if (normalShot == 0)
    game->AreaDamage({previousX, previousY}, kChargedBlastRadius, damage, ownerId, team, kPhangShot, this);
}
