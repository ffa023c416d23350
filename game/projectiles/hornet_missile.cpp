/*
 * Flies a missile that weaves about its aim line and ends in a blast. Launch derives a sideways
 * acceleration from the direction, and Update adds or subtracts it as a timed flag flips. Running
 * out of life, hitting a mech and hitting a block all go through Kill, so they share the blast in
 * Explode.
 */
#include "base/frame_clock.h"
#include "game/effect_system.h"
#include "game/game.h"
#include "game/projectiles/projectiles.h"
#include "game/sound_cues.h"
#include "sound/sound_ids.h"

namespace {

constexpr double kArmingSeconds = 0.092;
constexpr float kWeavePerSpeed = 3.75f;
constexpr double kFirstFlipSeconds = 0.21;
constexpr double kFlipSeconds = 0.42;
constexpr double kFrameSeconds = 0.05;
constexpr float kBlastRadius = 64;
constexpr int32_t kEffectBlast = 5;

}  // namespace

void HornetMissile::Launch(uint32_t ownerIdValue, uint32_t teamValue, WorldPoint position, WorldPoint direction,
                           float launchSpeed, float extra, double lifetimeSeconds, uint8_t damageValue,
                           const WorldPoint* target) {
  Projectile::Launch(ownerIdValue, teamValue, position, direction, launchSpeed, extra, lifetimeSeconds, damageValue,
                     target);
  weaveSide = extra != 0 ? 1.0f : 0.0f;
  // A quarter turn from the direction: flying along (1, 0) gives (0, -3.75).
  weaveX = kWeavePerSpeed * direction.y;
  weaveY = -kWeavePerSpeed * direction.x;
  // The first flip comes after half an interval so that the weave stays centred: sideways speed
  // climbs to about 0.79 in 0.21 s, then swings to about -0.79 over the next 0.42 s.
  nextWeaveFlip = Now() + kFirstFlipSeconds;
  // Has to follow the base launch, which writes its own arming time.
  armTime = Now() + kArmingSeconds;
  frameTime = Now() + kFrameSeconds;
  HeadAlong(0);
}

void HornetMissile::Update() {
  Arm();
  if (Now() > lifeEnd) {
    Kill();
    return;
  }
  const float sign = weaveSide != 0 ? 1.0f : -1.0f;
  velocityX = static_cast<float>(velocityX + sign * weaveX / FrameRate);
  velocityY = static_cast<float>(velocityY + sign * weaveY / FrameRate);
  if (Now() >= nextWeaveFlip) {
    weaveSide = weaveSide != 0 ? 0.0f : 1.0f;
    nextWeaveFlip = Now() + kFlipSeconds;
  }
  if (Now() >= frameTime) {
    frame = WrapFrame(frame + 1, FrameCount());
    frameTime = Now() + kFrameSeconds;
  }
  Move();
}

void HornetMissile::HitMech(Mech* mech) {
  // The blast does the damage; the push is felt on every peer.
  Kill();
  Knockback(*mech, missileMass);
}

void HornetMissile::Explode() {
  remove = 1;
  Game* game = World();
  if (game == nullptr) return;
  game->AreaDamage({x, y}, kBlastRadius, damage, ownerId, team, kHornetMissile, this);
  game->effects.SpawnAt(kEffectBlast, {x, y});
  PlayAt(*game, kSoundExplosion01, x, y);
}
