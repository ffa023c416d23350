/*
 * Fires the same projectile kind in two ways: straight along the aim, or lobbed with the aimed
 * point as its target. Both draw on the same ammunition and the same next-fire time, but each
 * passes its own refire interval to SpendShot. The launch must succeed before the sound plays.
 */
#include "game/mechs/mech.h"
#include "game/projectiles/projectile.h"
#include "game/weapons/weapons.h"
#include "sound/sound_ids.h"

namespace {

constexpr float kRecoil = 1.0f;
constexpr double kBallLifetimeSeconds = 3.5;
constexpr float kLobSpeed = 5.2f;
constexpr float kLobbed = 1;
constexpr double kLobLifetimeSeconds = 3.2;
constexpr uint8_t kLobDamage = 50;
constexpr int32_t kEffectLob = 17;

}  // namespace

SpassGun::SpassGun(Mech* owner) : Weapon(owner, 6, 8.0f, 1.15f, 15, 30, 40) {}

void SpassGun::PrimaryFire() {
  if (!SpendShot(refire)) return;
  Recoil(kRecoil);
  if (Shoot(kSpassBall, speed, 0, kBallLifetimeSeconds, damage) == nullptr) return;
  SoundAtOwner(kSoundSpassFire);
  ClearFireBits();
}

void SpassGun::SecondaryFire() {
  // The round is spent and the wait begins here, before the launch, so a shot that gets no
  // projectile still costs both.
  if (!SpendShot(lobRefire)) return;
  Recoil(kRecoil);
  // The direct shot passes no target; the lob hands over the owner's aim position, turned into
  // floats. It takes its own speed and damage instead of the weapon's fields.
  const WorldPoint target{static_cast<float>(owner->aimX), static_cast<float>(owner->aimY)};
  Projectile* ball = Shoot(kSpassBall, kLobSpeed, kLobbed, kLobLifetimeSeconds, kLobDamage, &target);
  if (ball == nullptr) return;
  EffectWith(*ball, kEffectLob);
  SoundAtOwner(kSoundSpassFire);
  ClearFireBits();
}
