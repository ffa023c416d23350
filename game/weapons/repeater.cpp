/*
 * Fires missiles that can be given a fixed point on the map to home on. SecondaryFire switches
 * that lock on or off, PrimaryFire uses it up, and Update draws a marker on it, but only for the
 * local player's mech. The three share locked, lockX and lockY.
 */
#include "engine/veldrakon.h"
#include "game/game.h"
#include "game/mechs/mech.h"
#include "game/projectiles/projectile.h"
#include "game/weapons/weapons.h"
#include "sound/sound_ids.h"

namespace {

constexpr float kRecoil = 3.5f;
constexpr float kSpeedOverOwner = 0.8f;
constexpr float kMissileAcceleration = 12.2f;
constexpr double kMissileLifetimeSeconds = 4;
constexpr uint8_t kHomingDamage = 30;
constexpr int32_t kEffectMissile = 14;
constexpr double kLockToggleSeconds = 0.25;
constexpr size_t kLockMarkerRow = 3;
constexpr float kLockMarkerHalfPixels = 7.5f;

}  // namespace

RepeaterGun::RepeaterGun(Mech* owner) : Weapon(owner, 5, 7.0f, 1.35f, 15, 30, 50) {}

void RepeaterGun::Give(uint32_t ownedValue, int8_t ammoValue) {
  Weapon::Give(ownedValue, ammoValue);
  locked = 0;
  lockToggleTime = 0;
}

void RepeaterGun::PrimaryFire() {
  if (!SpendShot(refire)) return;
  Recoil(kRecoil);
  const WorldPoint lock{lockX, lockY};
  // Read before locked is cleared, since both the damage and the target passed to Shoot depend on
  // it.
  const bool homing = locked != 0;
  // The lock serves the next shot only.
  locked = 0;
  // The launch speed follows the owner: a mech moving at 3 fires at 3.8, so the missile starts out
  // faster than its mech.
  Projectile* missile = Shoot(kRepeaterMissile, owner->speed + kSpeedOverOwner, kMissileAcceleration,
                              kMissileLifetimeSeconds, homing ? kHomingDamage : damage, homing ? &lock : nullptr);
  if (missile == nullptr) return;
  EffectWith(*missile, kEffectMissile);
  SoundAtOwner(kSoundRepeaterFire);
  ClearFireBits();
}

void RepeaterGun::SecondaryFire() {
  // The toggle has its own timer; without it a held button would flip the lock on every call.
  if (Now() < lockToggleTime || ammo < 1) return;
  lockToggleTime = Now() + kLockToggleSeconds;
  if (locked != 0) {
    locked = 0;
    SoundAtOwner(kSoundRepeaterTargetOff);
    // Dropping a lock delays the next shot by a full refire, while setting one does not.
    nextFire = Now() + refire;
    return;
  }
  // The aim is copied at this moment, so moving it later does not shift the lock.
  lockX = static_cast<float>(owner->aimX);
  lockY = static_cast<float>(owner->aimY);
  locked = 1;
  SoundAtOwner(kSoundRepeaterTargetOn);
  ClearFireBits();
}

bool RepeaterGun::Update() {
  Game* game = World();
  if (game == nullptr || locked == 0 || owner != game->localMech) return true;
  const auto misc = game->SpriteTable(GameSpriteTable::Orb);
  // The half size centres the marker: a lock at x = 100 is drawn from 92.5. A missing table row or
  // sprite just leaves it out.
  if (kLockMarkerRow < misc.size() && misc[kLockMarkerRow].sprite != nullptr)
    misc[kLockMarkerRow].sprite->Blt(lockX - kLockMarkerHalfPixels, lockY + kLockMarkerHalfPixels, 0);
  return true;
}
