// The base of the seven weapons a mech carries: refire interval, ammunition, damage and the
// owner, and the steps every shot shares (the empty click, launching a pooled projectile,
// recoil, sounds and the effect bound to a shot).
#pragma once
#include <cstdint>

#include "game/world/world_geometry.h"
#include "sound/sound_engine.h"

class Game;
class Mech;
class Projectile;

inline constexpr int kWeaponCount = 7;

class Weapon {
public:
  Weapon(Mech* owner, uint32_t index, float speed, float refireSeconds, int8_t ammo, uint8_t maxAmmo, uint8_t damage);
  virtual ~Weapon() = default;
  Weapon(const Weapon&) = delete;
  Weapon& operator=(const Weapon&) = delete;

  virtual void PrimaryFire() = 0;
  virtual void SecondaryFire() = 0;
  virtual bool Update() { return true; }
  // Owned as given, ammunition up to the maximum, ready to fire at once.
  virtual void Give(uint32_t ownedValue, int8_t ammoValue);
  virtual bool CanSwitch() const;

  float speed;
  float refire;
  int8_t ammo;
  uint8_t maxAmmo;
  uint8_t damage;
  uint32_t index;
  double nextFire = 0;
  uint32_t owned = 0;
  Mech* owner;

protected:
  // The match the owner plays in; a weapon only acts while there is one.
  static Game* World();
  static double Now();
  bool Waiting() const { return Now() < nextFire; }
  // The start of every single shot: false while waiting or (with the click) when empty;
  // otherwise one round is spent and the next shot waits the interval.
  bool SpendShot(float refireSeconds);
  // The empty weapon clicks and waits the refire interval, so a held trigger clicks once per
  // interval.
  void DryClick(float refireSeconds);
  // A projectile of the kind from the pool, in the object list and launched from the owner
  // along its aim; null when the pool is empty.
  Projectile* Shoot(uint32_t kind, float shotSpeed, float extra, double lifetimeSeconds, uint8_t shotDamage,
                    const WorldPoint* target = nullptr);
  void Recoil(float force);
  SoundChannel SoundAtOwner(int32_t slot);
  void EffectWith(Projectile& shot, int32_t type);
  // The local player's mech and bots fire once per press: their fire bits are cleared.
  void ClearFireBits();
};
