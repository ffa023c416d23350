/*
 * Supplies the steps the weapons build their shots from. SpendShot comes first, since it alone
 * checks the wait and the ammunition; Shoot, Recoil and the rest act unconditionally on the owner,
 * which must not be null. One time, nextFire, on the GameTime clock holds back firing, the empty
 * click and switching. The match is looked up on each call, and without one launches, effects and
 * sounds are skipped.
 */
#include "game/weapons/weapon.h"

#include <algorithm>

#include "base/frame_clock.h"
#include "game/game.h"
#include "game/input/command_bits.h"
#include "game/match_game.h"
#include "game/mechs/mech.h"
#include "game/projectiles/projectile.h"
#include "game/sound_cues.h"
#include "sound/sound_ids.h"

namespace {
constexpr uint32_t kFireBits = CommandBits::kPrimaryFire | CommandBits::kSecondaryFire;
}  // namespace

Weapon::Weapon(Mech* ownerMech, uint32_t indexValue, float speedValue, float refireSeconds, int8_t ammoValue,
               uint8_t maxAmmoValue, uint8_t damageValue)
    : speed(speedValue),
      refire(refireSeconds),
      ammo(ammoValue),
      maxAmmo(maxAmmoValue),
      damage(damageValue),
      index(indexValue),
      owner(ownerMech) {}

Game* Weapon::World() { return MatchGame(); }
double Weapon::Now() { return GameTime; }

void Weapon::Give(uint32_t ownedValue, int8_t ammoValue) {
  owned = ownedValue;
  // Compared as int because the two counts differ in signedness: giving 40 with a maximum of 30
  // leaves 30. A negative count passes through and later counts as empty. The cast holds as long
  // as maxAmmo is at most 127.
  ammo = static_cast<int8_t>(std::min<int>(ammoValue, maxAmmo));
  nextFire = 0;
}

// Stricter than Waiting: at the exact moment nextFire is reached the weapon may fire but not yet
// be switched.
bool Weapon::CanSwitch() const { return nextFire < Now(); }

bool Weapon::SpendShot(float refireSeconds) {
  // The wait is tested before the ammunition; the other way round, an empty weapon would click and
  // push nextFire on with every call.
  if (Waiting()) return false;
  if (ammo < 1) {
    DryClick(refireSeconds);
    return false;
  }
  // The interval is a parameter because one weapon can have several. At time 100 with 1.5 seconds,
  // the next shot is possible from 101.5.
  nextFire = Now() + refireSeconds;
  --ammo;
  return true;
}

void Weapon::DryClick(float refireSeconds) {
  SoundAtOwner(kSoundDryfire);
  nextFire = Now() + refireSeconds;
}

Projectile* Weapon::Shoot(uint32_t kind, float shotSpeed, float extra, double lifetimeSeconds, uint8_t shotDamage,
                          const WorldPoint* target) {
  Game* game = World();
  if (game == nullptr) return nullptr;
  Projectile* shot = TakeProjectile(*game, kind);
  if (shot == nullptr) return nullptr;
  // The shot starts at the owner's centre and carries the owner's player and team.
  shot->Launch(owner->playerId, owner->team, {owner->x, owner->y}, {owner->aimDirectionX, owner->aimDirectionY},
               shotSpeed, extra, lifetimeSeconds, shotDamage, target);
  return shot;
}

void Weapon::Recoil(float force) { owner->ApplyKnockback(force); }

SoundChannel Weapon::SoundAtOwner(int32_t slot) {
  Game* game = World();
  return game != nullptr ? PlayAt(*game, slot, owner->x, owner->y) : SoundChannel{};
}

// Reads the shot's position, velocity and acceleration as they are now, so it belongs after Shoot
// has launched the projectile.
void Weapon::EffectWith(Projectile& shot, int32_t type) {
  if (Game* game = World())
    game->effects.SpawnWithParam({shot.x, shot.y}, {shot.velocityX, shot.velocityY},
                                 {shot.accelerationX, shot.accelerationY}, &shot, type);
}

void Weapon::ClearFireBits() {
  Game* game = World();
  // A mech that is neither local nor a bot keeps its bits.
  if (game == nullptr || (owner != game->localMech && !owner->IsBot())) return;
  owner->commands &= ~kFireBits;
  game->input.commandWord &= ~kFireBits;
}
