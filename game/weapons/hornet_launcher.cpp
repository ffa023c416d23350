/*
 * Loads missiles while the trigger is held and launches them once it is let go. Load moves rounds
 * one at a time from ammo to loaded; Update waits for the fire bits to clear, then releases two as
 * a pair and any other number singly. nextFire paces the loading and nextLaunch the salvo.
 */
#include "game/input/command_bits.h"
#include "game/mechs/mech.h"
#include "game/projectiles/projectile.h"
#include "game/weapons/weapons.h"
#include "sound/sound_ids.h"

namespace {

constexpr float kPairRecoil = 3.0f;
constexpr float kSalvoRecoil = 1.5f;
constexpr float kMissileSpeed = 8.4f;
constexpr double kMissileLifetimeSeconds = 4.2;
constexpr int32_t kEffectMissile = 13;
constexpr float kWeaveRightFirst = 1, kWeaveLeftFirst = 0;
constexpr uint32_t kFireBits = CommandBits::kPrimaryFire | CommandBits::kSecondaryFire;

}  // namespace

HornetLauncher::HornetLauncher(Mech* owner) : Weapon(owner, 4, kMissileSpeed, 0.75f, 20, 40, 45) {}

void HornetLauncher::Give(uint32_t ownedValue, int8_t ammoValue) {
  Weapon::Give(ownedValue, ammoValue);
  loaded = 0;
  salvo = 0;
  nextLaunch = loadSoundTime = 0;
  loadSoundPending = 1;
}

bool HornetLauncher::CanSwitch() const { return nextFire < Now() && salvo == 0 && loaded == 0; }

void HornetLauncher::Load(bool emptyCountsAsFull) {
  // Clearing the held trigger is what releases the missiles loaded.
  if (salvo != 0) {
    ClearFireBits();
    return;
  }
  if (Waiting()) return;
  // With emptyCountsAsFull, running out of rounds releases what is loaded; without it the player
  // hears a dry click first.
  if (loaded >= maxLoad || (ammo < 1 && emptyCountsAsFull)) {
    ClearFireBits();
    return;
  }
  if (ammo < 1) {
    DryClick(refire);
    ClearFireBits();
    return;
  }
  --ammo;
  ++loaded;
  if (loaded != 1) SoundAtOwner(kSoundHornetLoad02);
  nextFire = Now() + refire;
}

void HornetLauncher::FireMissile(float side) {
  Projectile* missile = Shoot(kHornetMissile, kMissileSpeed, side, kMissileLifetimeSeconds, damage);
  if (missile == nullptr) return;
  EffectWith(*missile, kEffectMissile);
  SoundAtOwner(kSoundHornetFire);
}

void HornetLauncher::EndRelease() {
  nextFire = Now() + refire;
  loadSoundTime = Now() + launchInterval;
  loadSoundPending = 1;
}

bool HornetLauncher::Update() {
  // Plays once after a release, when launchInterval has passed, and only if nothing has been
  // loaded meanwhile.
  if (loadSoundPending != 0 && Now() >= loadSoundTime && loaded == 0) {
    SoundAtOwner(kSoundHornetLoad02);
    loadSoundPending = 0;
  }
  if (loaded == 0 || (owner->commands & kFireBits) != 0) return true;
  // The salvo test keeps a salvo of three, once down to two, from leaving as a pair.
  if (loaded == 2 && salvo == 0) {
    Recoil(kPairRecoil);
    FireMissile(kWeaveRightFirst);
    FireMissile(kWeaveLeftFirst);
    loaded = 0;
    EndRelease();
    ClearFireBits();
    return true;
  }
  if (Now() < nextLaunch) return true;
  Recoil(kSalvoRecoil);
  salvo = 1;
  --loaded;
  // loaded has already been lowered, so three missiles leave with 2, 1 and 0 remaining: left,
  // right, left.
  FireMissile(loaded == 1 ? kWeaveRightFirst : kWeaveLeftFirst);
  if (loaded > 0) {
    nextLaunch = Now() + launchInterval;
    return true;
  }
  salvo = 0;
  nextLaunch = 0;
  EndRelease();
  return true;
}
