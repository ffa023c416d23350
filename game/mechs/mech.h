// The walking combat robot of a player: command bits become steering, dashes, fire and item
// use; it collides with blocks, mechs, drones, projectiles and map features, takes damage
// through its shield, dies with a blast and comes back at a spawn point.
#pragma once
#include <array>
#include <cstdint>

#include "game/mechs/mech_item_slot.h"
#include "game/mechs/radar_marker.h"
#include "game/objects/moving_object.h"
#include "game/weapons/weapons.h"
#include "game/world/world_geometry.h"

class Block;
class Game;

inline constexpr uint32_t kMechSubtypePlayer = 0;
inline constexpr uint32_t kMechSubtypeBot = 1;
inline constexpr int16_t kMechFullHealth = 90;

// Why a mech dies.
inline constexpr int8_t kDeathKilled = 1;
inline constexpr int8_t kDeathLeft = 3;
inline constexpr int8_t kDeathReported = 4;

class Mech : public MovingObject {
public:
  Mech(uint32_t kind, uint32_t subtype, const SpriteRecord* sprite);

  void Update() override;
  void Draw() override;
  bool OnCollide(GameObject* other) override;
  uint32_t Team() const override { return team; }
  // The damage rule of every hit on a mech; true when the mech is left without health.
  bool TakeHit(int damage, uint32_t ownerId, uint32_t hitTeam) override;
  void Die(int8_t reason) override;

  // Ready to join a match, inactive until SpawnIn.
  void Spawn();
  void SpawnIn();
  // Velocity -= aim direction x force, for the mechs this peer moves.
  void ApplyKnockback(float force);
  void SetAimPoint(const int32_t point[2]);

  Weapon* CurrentWeapon() const { return WeaponAt(currentWeapon); }
  Weapon* WeaponAt(int32_t weaponIndex) const;
  // The weapon of a weapon (4-10) or ammunition (13-19) pickup type.
  Weapon* WeaponForCode(int32_t code) const;
  bool SelectWeapon(int32_t weaponIndex);
  void NextWeapon() { CycleWeapon(+1); }
  void PreviousWeapon() { CycleWeapon(-1); }

  bool IsBot() const { return subtype == kMechSubtypeBot; }

  float walkSpeed = 3.25f;
  float mass = 5.25f;
  float accelerationLimit = 0.62f;
  MechItemSlot item{this};
  BoltGun boltGun{this};
  Shotgun shotgun{this};
  PhangGun phangGun{this};
  RmpGun rmpGun{this};
  HornetLauncher hornetLauncher{this};
  RepeaterGun repeaterGun{this};
  SpassGun spassGun{this};
  uint8_t spawned = 0;
  uint8_t eliminated = 0;
  uint32_t commands = 0;
  uint32_t previousCommands = 0;
  double respawnTime = 0;
  RadarMarker radarMarker;
  char name[14] = {};
  uint8_t model = 0;
  uint8_t nameLength = 0;
  int16_t aimHeading = 0;
  uint8_t botState = 0;
  uint32_t playerId = 0;
  int32_t currentWeapon = 0;
  uint8_t directionGroup = 0;
  int16_t score = 0;
  int16_t health = 0;
  double dashReadyTime = 0;
  uint32_t team = 0;
  double weaponSwitchTime = 0;
  double nextSmokeTime = 0;
  double smokeInterval = 0;
  double itemUseTime = 0;
  float aimDistance = 0;
  int32_t aimX = 0, aimY = 0;
  float aimDirectionX = 0, aimDirectionY = 0;
  int32_t cellColumn = 0, cellRow = 0, cellIndex = 0;

  // Moves out of another mech or a drone along the axis of least overlap.
  void PushApart(GameObject& other);
  void ExchangeVelocity(Mech& other, float rx, float ry);
  void CollideStatic(Block& block);

protected:
  // The steps of the mech's frame, which a bot's own frame reorders.
  void EmitSmoke();
  void FireAndUseItem();
  void Steer();
  // A dash waits this long before the next.
  void Dash(double cooldownSeconds = kDashCooldownSeconds);
  void Travel();
  void TravelInSteps(Game& game, int steps, double scale);
  void PlaceBox();
  void Face();
  // With decidesKills a hit that leaves the mech without health is scored and kills it.
  void HitByProjectile(GameObject& projectile, bool decidesKills);

  static constexpr double kDashCooldownSeconds = 2;

private:
  std::array<Weapon*, kWeaponCount> weapons_;

  void DropWeaponAndWait(int8_t reason);
  void CycleWeapon(int step);
};
