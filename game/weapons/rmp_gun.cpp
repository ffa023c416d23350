/*
 * Fires a quick beam, or one that gains damage while the secondary button is held. SecondaryFire
 * starts the charge and then adds a step at a time; Update fires the beam on release, and holding
 * past powerDownTime loses it. Both endings, like Give, restore the base damage, set ready, clear
 * charging and stop the charge sound.
 */
#include "game/game.h"
#include "game/input/command_bits.h"
#include "game/mechs/mech.h"
#include "game/projectiles/projectile.h"
#include "game/weapons/weapons.h"
#include "sound/sound_ids.h"

namespace {

constexpr uint8_t kBaseDamage = 20;
constexpr uint8_t kLastChargeStepBelow = 61;
constexpr uint8_t kChargeStepDamage = 10;
constexpr float kBeamSpeed = 25;
constexpr double kQuickBeamSeconds = 0.09;
constexpr double kChargedBeamSeconds = 0.9;
constexpr float kQuickRecoil = 1.0f;
constexpr float kRecoilPerDamage = 0.05f;
constexpr double kPowerDownSeconds = 7.8;
constexpr double kChargeStepSeconds = 1.5;
constexpr double kChargeBonusSeconds = 0.42;
constexpr double kPowerDownPenaltySeconds = 0.84;
constexpr int32_t kEffectBeam = 1;

}  // namespace

RmpGun::RmpGun(Mech* owner) : Weapon(owner, 3, kBeamSpeed, 2.0f, 10, 20, kBaseDamage) {}

void RmpGun::Give(uint32_t ownedValue, int8_t ammoValue) {
  Weapon::Give(ownedValue, ammoValue);
  damage = kBaseDamage;
  powerDownTime = chargeBonus = 0;
  ready = 1;
  charging = 0;
  speed = kBeamSpeed;
  StopChargeSound();
}

bool RmpGun::CanSwitch() const { return nextFire < Now() && charging == 0; }

void RmpGun::StopChargeSound() {
  // The handle names this play only: a channel reaped and reused since is left alone.
  if (Game* game = World()) game->sound.StopChannel(chargeSound, 0);
  chargeSound = {};
}

void RmpGun::FireBeam(double lifetimeSeconds, float recoil) {
  Projectile* beam = Shoot(kRmpBeam, kBeamSpeed, 0, lifetimeSeconds, damage);
  Recoil(recoil);
  if (beam != nullptr) EffectWith(*beam, kEffectBeam);
}

void RmpGun::PrimaryFire() {
  if (!SpendShot(refire)) return;
  // Uses the base damage rather than the damage field, which a running charge may have raised.
  Projectile* beam = Shoot(kRmpBeam, kBeamSpeed, 0, kQuickBeamSeconds, kBaseDamage);
  if (beam == nullptr) return;
  EffectWith(*beam, kEffectBeam);
  Recoil(kQuickRecoil);
  SoundAtOwner(kSoundRmpFire2);
  ClearFireBits();
}

void RmpGun::SecondaryFire() {
  if (Waiting()) return;
  if (ready != 0) {
    if (ammo < 1) {
      DryClick(refire);
      return;
    }
    ready = 0;
    powerDownTime = Now() + kPowerDownSeconds;
    chargeSound = SoundAtOwner(kSoundRmpCharge);
    charging = 1;
    nextFire = Now() + kChargeStepSeconds;
    return;
  }
  if (charging == 0) return;
  // The limit is tested only when a step is due. With steps every 1.5 seconds, the one at 7.5
  // still passes the 7.8-second limit, so the loss comes at about 9.
  if (Now() > powerDownTime) {
    // Held too long: the charge is lost.
    ready = 1;
    damage = kBaseDamage;
    charging = 0;
    nextFire = Now() + refire + chargeBonus + kPowerDownPenaltySeconds;
    chargeBonus = kChargeBonusSeconds;
    StopChargeSound();
    SoundAtOwner(kSoundRmpPowerdown);
    return;
  }
  nextFire = Now() + kChargeStepSeconds;
  // Five steps take the damage from 20 to 70: 60 is still below 61, 70 is not. Each step costs a
  // round.
  if (ammo > 0 && damage < kLastChargeStepBelow) {
    damage = static_cast<uint8_t>(damage + kChargeStepDamage);
    --ammo;
    chargeBonus += kChargeBonusSeconds;
  }
}

bool RmpGun::Update() {
  // The charged beam leaves when the trigger is let go.
  if (charging == 0 || (owner->commands & CommandBits::kSecondaryFire) != 0) return true;
  charging = 0;
  // Has to come before damage is reset below, as the beam and the recoil both use it. Recoil runs
  // from 1.0 at damage 20 to 3.5 at 70.
  FireBeam(kChargedBeamSeconds, static_cast<float>(damage) * kRecoilPerDamage);
  // Each step lengthens the cooldown by 0.42 seconds. The bonus starts at 0 after Give but at 0.42
  // after a charge has ended, so a later charge with two steps adds 1.26.
  nextFire = Now() + refire + chargeBonus;
  chargeBonus = kChargeBonusSeconds;
  damage = kBaseDamage;
  ready = 1;
  StopChargeSound();
  SoundAtOwner(kSoundRmpFire2);
  ClearFireBits();
  return true;
}
