// The eight kinds of projectile.
#pragma once
#include "game/projectiles/projectile.h"

// Uses the base launch, block test and mech hit. It has its own Update because the base one does
// not test the life end.
class BoltShot : public Projectile {
public:
  explicit BoltShot(const SpriteRecord* sprite) : Projectile(kKindProjectile, kBoltShot, sprite) {}
  void Update() override;
  void Draw() override {}

protected:
  void Explode() override;
};

// Replaces the base block handling, under which the first block would end the shot.
class NfbBall : public Projectile {
public:
  explicit NfbBall(const SpriteRecord* sprite);
  void Launch(uint32_t ownerIdValue, uint32_t teamValue, WorldPoint position, WorldPoint direction, float launchSpeed,
              float extra, double lifetimeSeconds, uint8_t damageValue, const WorldPoint* target) override;
  void Update() override;
  void Draw() override;
  bool OnCollide(GameObject* other) override;
  void HitMech(Mech* mech) override;

  // Launch does not set it, so a value written here stays with the pooled object through later
  // flights.
  float ballMass = 0.45f;
  // The direction the pellets leave in, set at launch and renewed by a bounce. It also stands in
  // as the normal when no block edge is found.
  float burstX = 0, burstY = 0;
  // Cleared in Launch alone, so a ball reused from the pool depends on that call to move again.
  uint8_t stuck = 0;

protected:
  void Explode() override;

private:
  void Bounce(const Block& block);
};

// Keeps the base Explode, so it disappears without sound or effect of its own.
class Pellet : public Projectile {
public:
  explicit Pellet(const SpriteRecord* sprite) : Projectile(kKindProjectile, kPellet, sprite) {}
  // The extra value is the spread, the lifetime the arming delay; a pellet ends with its
  // animation.
  void Launch(uint32_t ownerIdValue, uint32_t teamValue, WorldPoint position, WorldPoint direction, float launchSpeed,
              float extra, double lifetimeSeconds, uint8_t damageValue, const WorldPoint* target) override;
  void Update() override;
};

// Inherits the block handling, so a charged shot also blasts when a wall stops it.
class PhangShot : public Projectile {
public:
  explicit PhangShot(const SpriteRecord* sprite) : Projectile(kKindProjectile, kPhangShot, sprite) {}
  void Launch(uint32_t ownerIdValue, uint32_t teamValue, WorldPoint position, WorldPoint direction, float launchSpeed,
              float extra, double lifetimeSeconds, uint8_t damageValue, const WorldPoint* target) override;
  void Update() override;
  void HitMech(Mech* mech) override;

  // Nonzero picks frames 0-2 and damage by touch; zero picks frames 3-5 and damage by blast.
  // Launch sets it from the extra value.
  uint8_t normalShot = 1;

protected:
  void Explode() override;
};

// Declares no Explode, so Kill merely marks it for removal. With an empty Draw it puts no sprite
// of its own on screen.
class RmpBeam : public Projectile {
public:
  explicit RmpBeam(const SpriteRecord* sprite) : Projectile(kKindProjectile, kRmpBeam, sprite) {}
  void Launch(uint32_t ownerIdValue, uint32_t teamValue, WorldPoint position, WorldPoint direction, float launchSpeed,
              float extra, double lifetimeSeconds, uint8_t damageValue, const WorldPoint* target) override;
  void Update() override;
  void Draw() override {}
  bool OnCollide(GameObject* other) override;
  void HitMech(Mech* mech) override;

  float beamMass = 0;
  uint8_t hitDone = 0;

private:
  void Trace(const Block& block);
  void LoseDamage(int loss);
  void Mirror(WorldPoint normal);
};

// Adds no block handling: the base steps it back and calls Kill, which sets off the blast.
class HornetMissile : public Projectile {
public:
  explicit HornetMissile(const SpriteRecord* sprite) : Projectile(kKindProjectile, kHornetMissile, sprite) {}
  void Launch(uint32_t ownerIdValue, uint32_t teamValue, WorldPoint position, WorldPoint direction, float launchSpeed,
              float extra, double lifetimeSeconds, uint8_t damageValue, const WorldPoint* target) override;
  void Update() override;
  void Draw() override { DrawRotated(); }
  void HitMech(Mech* mech) override;

  float missileMass = 0.45f;
  // Sideways velocity change, divided by FrameRate at each update. Fixed at launch; only the sign
  // applied changes.
  float weaveX = 0, weaveY = 0;
  double nextWeaveFlip = 0;
  // Used as a flag: nonzero adds the weave, zero subtracts it.
  float weaveSide = 0;

protected:
  void Explode() override;
};

// A homing missile survives its first Kill, since Explode then starts the second stage instead of
// setting remove. Code that kills one must not assume it is gone.
class RepeaterMissile : public Projectile {
public:
  explicit RepeaterMissile(const SpriteRecord* sprite);
  // The extra value is the acceleration; a target makes the missile home on it.
  void Launch(uint32_t ownerIdValue, uint32_t teamValue, WorldPoint position, WorldPoint direction, float launchSpeed,
              float extra, double lifetimeSeconds, uint8_t damageValue, const WorldPoint* target) override;
  void Update() override;
  void Draw() override;
  void HitMech(Mech* mech) override;

  // Set at each launch: 0.65 when homing, 1.25 when not.
  float missileMass = 0;
  uint8_t homing = 0;
  // Set by the first blast of a homing missile and cleared at launch. It switches drawing, frames
  // and acceleration together.
  uint8_t secondStage = 0;
  // Written only when a target is given, so it may hold an old point unless homing is set.
  float lockX = 0, lockY = 0;
  // Stays set for the rest of the flight and ends the acceleration.
  uint8_t fullSpeed = 0;

protected:
  void Explode() override;
};

// Has its own launch, movement, collision and ending, but Kill is final in the base, so an end
// requested through it still reaches Explode under the same guard.
class SpassBall : public Projectile {
public:
  explicit SpassBall(const SpriteRecord* sprite);
  // A target makes the lobbed shot, which flies over walls and mechs to it.
  void Launch(uint32_t ownerIdValue, uint32_t teamValue, WorldPoint position, WorldPoint direction, float launchSpeed,
              float extra, double lifetimeSeconds, uint8_t damageValue, const WorldPoint* target) override;
  void Update() override;
  // Uses the heading even while stuck, unlike NfbBall.
  void Draw() override { DrawRotated(); }
  bool OnCollide(GameObject* other) override;
  void HitMech(Mech* mech) override;

  uint8_t stuck = 0;
  uint8_t lobbed = 0;
  uint32_t blinkState = 0;
  float offsetX = 0, offsetY = 0;  // the target of a lobbed ball, the offset from a carrier
  uint8_t riding = 0;
  GameObject* carrier = nullptr;
  float carrierHeading = 0;
  float headingDifference = 0;
  double nextFrameTime = 0;
  double frameInterval = 0;

protected:
  void Explode() override;

private:
  void Ride();
  void Blink();
};
