// A turret a mech deploys from its drone item: it stands still, turns towards the nearest
// visible mech other than its owner within 600 pixels and fires hornet missiles at it until
// its shots, health or life run out, then explodes.
#pragma once
#include <cstdint>

#include "game/projectiles/projectile.h"

inline constexpr uint32_t kDroneSubtype = 0;

class Drone : public Projectile {
public:
  explicit Drone(const SpriteRecord* sprite);

  // Strong 0 is the drone of item kind 1, 1 the strong drone of item kind 2.
  void Init(WorldPoint position, uint32_t ownerIdValue, uint32_t teamValue, uint32_t strongValue);
  void Update() override;
  void Draw() override;
  bool OnCollide(GameObject* other) override;

  bool FindTarget();
  void Steer();
  void Fire();

  uint32_t strong = 0;
  double fireInterval = 0;
  double nextFire = 0;
  int8_t shots = 0;
  // Wider than the hits it takes, so a big one cannot wrap it back above 0.
  int32_t health = 0;
  float goalX = 0, goalY = 0;
  float turnStepX = 0, turnStepY = 0;
  Mech* target = nullptr;

protected:
  void Explode() override;

private:
  bool Sees(const Mech& mech, WorldPoint* towards) const;
  void TurnTowards(WorldPoint towards);
  WorldPoint toTarget_;
};
