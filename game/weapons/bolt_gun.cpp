/*
 * Fires one bolt per primary shot, with its effect and sound, then clears the fire bits.
 */
#include "game/projectiles/projectile.h"
#include "game/weapons/weapons.h"
#include "sound/sound_ids.h"

namespace {
constexpr double kBoltLifetimeSeconds = 4;
constexpr int32_t kEffectBolt = 0;
}  // namespace

BoltGun::BoltGun(Mech* owner) : Weapon(owner, 0, 8.5f, 0.33f, 40, 80, 5) {}

void BoltGun::Give(uint32_t ownedValue, int8_t ammoValue) {
  Weapon::Give(ownedValue, ammoValue);
  --ammo;
}

void BoltGun::PrimaryFire() {
  if (!SpendShot(refire)) return;
  Projectile* shot = Shoot(kBoltShot, speed, 0, kBoltLifetimeSeconds, damage);
  // Without a projectile there is no effect or sound, and the fire bits stay set.
  if (shot == nullptr) return;
  EffectWith(*shot, kEffectBolt);
  SoundAtOwner(kSoundBoltFire2);
  ClearFireBits();
}
