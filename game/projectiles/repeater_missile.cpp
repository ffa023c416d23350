/*
 * Flies an accelerating missile that either explodes once or, when given a target, explodes twice.
 * The first blast of a homing missile turns it towards the lock point stored at launch, and the
 * second removes it. Both stages use the same Kill and Explode, with secondStage telling them
 * apart. The life end is set once at launch and covers both stages.
 */
#include <cmath>

#include "base/frame_clock.h"
#include "game/effect_system.h"
#include "game/game.h"
#include "game/projectiles/projectiles.h"
#include "game/sound_cues.h"
#include "sound/sound_ids.h"

namespace {

constexpr double kArmingSeconds = 0.29;
constexpr float kFreeMass = 1.25f, kHomingMass = 0.65f;
// The square of speed 9, which spares a square root in Update.
constexpr float kFullSpeedSquared = 81;
constexpr int kHeadingOffset = 270;
constexpr double kFirstStageFrameSeconds = 0.05, kSecondStageFrameSeconds = 0.01;
constexpr int kFirstStageFrame = 0, kSecondStageFrame = 3, kFramesPerStage = 3;
constexpr float kFreeBlastRadius = 128;
constexpr float kHomingBlastRadius = 64;
constexpr int8_t kHomingBlastDamage = 60;
constexpr float kSecondStageSpeed = 11;
constexpr int32_t kEffectFreeBlast = 6;
constexpr int32_t kEffectHomingBlast = 3;

}  // namespace

RepeaterMissile::RepeaterMissile(const SpriteRecord* sprite) : Projectile(kKindProjectile, kRepeaterMissile, sprite) {
  blastFlag = 1;
}

void RepeaterMissile::Launch(uint32_t ownerIdValue, uint32_t teamValue, WorldPoint position, WorldPoint direction,
                             float launchSpeed, float extra, double lifetimeSeconds, uint8_t damageValue,
                             const WorldPoint* target) {
  Projectile::Launch(ownerIdValue, teamValue, position, direction, launchSpeed, extra, lifetimeSeconds, damageValue,
                     target);
  // Fixed along the launch direction; the lock point does not bend the first stage.
  accelerationX = extra * direction.x;
  accelerationY = extra * direction.y;
  homing = target != nullptr ? 1 : 0;
  missileMass = homing != 0 ? kHomingMass : kFreeMass;
  if (target != nullptr) {
    lockX = target->x;
    lockY = target->y;
  }
  secondStage = 0;
  fullSpeed = 0;
  armTime = Now() + kArmingSeconds;
  frameTime = Now() + kFirstStageFrameSeconds;
  HeadAlong(kHeadingOffset);
}

void RepeaterMissile::Update() {
  if (Now() > lifeEnd) {
    Kill();
    return;
  }
  Arm();
  // The second stage is left out because Explode gives it a fixed velocity, which the launch
  // acceleration would pull off course.
  if (secondStage == 0 && fullSpeed == 0) {
    velocityX = static_cast<float>(velocityX + accelerationX / FrameRate);
    velocityY = static_cast<float>(velocityY + accelerationY / FrameRate);
    // Tested after the step, so the final speed may lie slightly above 9; it is not cut back.
    if (velocityX * velocityX + velocityY * velocityY > kFullSpeedSquared) fullSpeed = 1;
  }
  Move();
  if (Now() < frameTime) return;
  const int first = secondStage != 0 ? kSecondStageFrame : kFirstStageFrame;
  // Each stage loops over its own three frames: second-stage frame 5 returns to 3.
  frame = static_cast<int8_t>(first + (frame - first + 1) % kFramesPerStage);
  frameTime = Now() + (secondStage != 0 ? kSecondStageFrameSeconds : kFirstStageFrameSeconds);
}

void RepeaterMissile::Draw() {
  if (secondStage != 0)
    GameObject::Draw();
  else
    DrawRotated();
}

void RepeaterMissile::HitMech(Mech* mech) {
  // Must come before Kill: a first-stage Explode rewrites the direction that Knockback pushes
  // along.
  Knockback(*mech, missileMass);
  Kill();
}

void RepeaterMissile::Explode() {
  Game* game = World();
  // Taken before anything changes and used for the damage, while effects and sounds use the
  // current position.
  const WorldPoint at{previousX, previousY};
  if (homing == 0 || secondStage != 0) {
    remove = 1;
    if (game == nullptr) return;
    game->effects.SpawnAt(homing != 0 ? kEffectHomingBlast : kEffectFreeBlast, {x, y});
    PlayAt(*game, homing != 0 ? kSoundExplosion01 : kSoundExplosion03, x, y);
    if (homing != 0)
      game->AreaDamage(at, kHomingBlastRadius, kHomingBlastDamage, ownerId, team, kRepeaterMissile, this);
    else
      game->AreaDamage(at, kFreeBlastRadius, damage, ownerId, team, kRepeaterMissile, this);
    return;
  }
  // The first stage's blast sends the missile on to the lock point.
  secondStage = 1;
  const float dx = lockX - x, dy = lockY - y, length = std::hypot(dx, dy);
  // At the lock point itself the length is 0; the check avoids a division by zero and the missile
  // rests there until something ends it.
  directionX = length > 0 ? dx / length : 0;
  directionY = length > 0 ? dy / length : 0;
  frame = kSecondStageFrame;
  // Replaces the launch damage for the remaining flight; the next Launch sets it afresh.
  damage = kHomingBlastDamage;
  velocityX = directionX * kSecondStageSpeed;
  velocityY = directionY * kSecondStageSpeed;
  if (game == nullptr) return;
  game->effects.SpawnAt(kEffectHomingBlast, {x, y});
  PlayAt(*game, kSoundExplosion04, x, y);
  // Comes last, with the second stage fully set up; a Kill arriving during the blast is stopped by
  // the guard in Kill.
  game->AreaDamage(at, kHomingBlastRadius, kHomingBlastDamage, ownerId, team, kRepeaterMissile, this);
}
