// The seven weapons, by weapon index 0-6.
#pragma once
#include "game/weapons/weapon.h"

// Both triggers fire the same shot.
class BoltGun : public Weapon {
public:
  explicit BoltGun(Mech* owner);
  void PrimaryFire() override;
  void SecondaryFire() override { PrimaryFire(); }
  // One less than given is held: giving 40 leaves 39, giving 0 leaves an empty -1.
  void Give(uint32_t ownedValue, int8_t ammoValue) override;
  // The base holds the weapon until nextFire has passed; this one can be put away during its
  // refire wait.
  bool CanSwitch() const override { return true; }
};

// Keeps the base's Give and CanSwitch, so a switch has to wait out the refire interval of either
// shot.
class Shotgun : public Weapon {
public:
  explicit Shotgun(Mech* owner);
  void PrimaryFire() override;
  void SecondaryFire() override;
};

// The base Give resets only owned, ammo and nextFire. The charge fields here are unknown to it, so
// any reset of them has to be done in this class's own override.
class PhangGun : public Weapon {
public:
  explicit PhangGun(Mech* owner);
  void PrimaryFire() override;
  void SecondaryFire() override;
  bool Update() override;
  void Give(uint32_t ownedValue, int8_t ammoValue) override;
  bool CanSwitch() const override;

  // Held beside the inherited damage and refire, which keep their own values.
  uint8_t chargedDamage = 60;
  uint8_t charging = 0;
  float chargedRefire = 1.2f;
};

// As with the other charging weapon, the state below lies outside what the base resets or tests in
// Give and CanSwitch.
class RmpGun : public Weapon {
public:
  explicit RmpGun(Mech* owner);
  void PrimaryFire() override;
  void SecondaryFire() override;
  bool Update() override;
  void Give(uint32_t ownedValue, int8_t ammoValue) override;
  bool CanSwitch() const override;

  double powerDownTime = 0;
  double chargeBonus = 0;
  uint8_t charging = 0;
  uint8_t ready = 1;
  SoundChannel chargeSound;

private:
  void FireBeam(double lifetimeSeconds, float recoil);
  void StopChargeSound();
};

// Both triggers end in Load and differ only in how an empty launcher is treated. Loading and
// launching have their own state, apart from the base's nextFire.
class HornetLauncher : public Weapon {
public:
  explicit HornetLauncher(Mech* owner);
  void PrimaryFire() override { Load(false); }
  // An empty launcher loads as if it were full, without the click.
  void SecondaryFire() override { Load(true); }
  bool Update() override;
  void Give(uint32_t ownedValue, int8_t ammoValue) override;
  bool CanSwitch() const override;

  uint8_t maxLoad = 3;
  uint8_t loaded = 0;
  double launchInterval = 0.205;
  // A double like the GameTime clock; a float would lose fractions of a second as the clock grows.
  double nextLaunch = 0;
  float salvo = 0;
  double loadSoundTime = 0;
  uint8_t loadSoundPending = 0;

private:
  void Load(bool emptyCountsAsFull);
  void FireMissile(float side);
  void EndRelease();
};

// CanSwitch is not overridden, so only nextFire holds back a switch; the lock fields have no say
// in it.
class RepeaterGun : public Weapon {
public:
  explicit RepeaterGun(Mech* owner);
  void PrimaryFire() override;
  void SecondaryFire() override;
  bool Update() override;
  void Give(uint32_t ownedValue, int8_t ammoValue) override;

  uint8_t locked = 0;
  float lockX = 0, lockY = 0;
  double lockToggleTime = 0;
};

class SpassGun : public Weapon {
public:
  explicit SpassGun(Mech* owner);
  void PrimaryFire() override;
  void SecondaryFire() override;

private:
  // Used for lobs in place of the inherited refire of 1.15, but written to the same nextFire:
  // after a lob at 10.0 either shot is possible from about 10.9.
  float lobRefire = 0.9f;
};
