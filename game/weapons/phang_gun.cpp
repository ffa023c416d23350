/*
 * Fires single shots, or a charged shot that costs 4 rounds. SecondaryFire only starts the charge
 * and sets a half-second delay; Update launches the shot once Waiting() is over, whether or not
 * the button is still held. Until then charging blocks PrimaryFire and switching weapons.
 */
#include "game/projectiles/projectile.h"
#include "game/weapons/weapons.h"
#include "sound/sound_ids.h"

namespace {

constexpr double kShotLifetimeSeconds = 4;
constexpr int kChargeAmmo = 4;
constexpr double kChargeSeconds = 0.5;
constexpr float kChargedRecoil = 3.0f;
constexpr float kChargedSpeed = 10.7f;
constexpr float kNormalShot = 1, kChargedShot = 0;

}  // namespace

PhangGun::PhangGun(Mech* owner) : Weapon(owner, 2, 8.7f, 0.35f, 20, 60, 10) {}

void PhangGun::Give(uint32_t ownedValue, int8_t ammoValue) {
  Weapon::Give(ownedValue, ammoValue);
  charging = 0;
}

bool PhangGun::CanSwitch() const { return nextFire < Now() && charging == 0; }

void PhangGun::PrimaryFire() {
  // The charged shot has to leave first.
  if (charging != 0 || !SpendShot(refire)) return;
  if (Shoot(kPhangShot, speed, kNormalShot, kShotLifetimeSeconds, damage) == nullptr) return;
  SoundAtOwner(kSoundPhangFire);
  ClearFireBits();
}

void PhangGun::SecondaryFire() {
  if (Waiting()) return;
  // Needs at least 5 rounds: 5 - 4 leaves 1 and passes, while 4 - 4 gives 0 and clicks dry.
  if (ammo - kChargeAmmo < 1) {
    DryClick(refire);
    return;
  }
  if (charging != 0) {
    ClearFireBits();
    return;
  }
  // The ammunition is taken when the charged shot leaves.
  charging = 1;
  nextFire = Now() + kChargeSeconds;
  SoundAtOwner(kSoundPhangCharge01);
}

bool PhangGun::Update() {
  if (charging == 0 || Waiting() || ammo <= 0) return true;
  Recoil(kChargedRecoil);
  charging = 0;
  ammo = static_cast<int8_t>(ammo - kChargeAmmo);
  // The result is not checked: the rounds, sound and cooldown are spent even if no projectile is
  // launched.
  Shoot(kPhangShot, kChargedSpeed, kChargedShot, kShotLifetimeSeconds, chargedDamage);
  SoundAtOwner(kSoundPhangFireB);
  nextFire = Now() + chargedRefire;
  return true;
}
