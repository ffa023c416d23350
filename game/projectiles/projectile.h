// The base of the shots of weapons and drones: owner, team, damage, arming and life end, the
// launch from the shooter, the hit on a mech and the end against blocks.
#pragma once
#include <cstdint>

#include "game/objects/moving_object.h"
#include "game/world/world_geometry.h"

class Block;
class Game;
class Mech;

// ProjectileKind: also the DamageKind of the kills each causes.
enum ProjectileKind : uint32_t {
  kBoltShot = 0,
  kNfbBall = 1,
  kPellet = 2,
  kPhangShot = 3,
  kRmpBeam = 4,
  kHornetMissile = 5,
  kRepeaterMissile = 6,
  kSpassBall = 7,
};

class Projectile : public MovingObject {
public:
  Projectile(uint32_t kind, uint32_t subtype, const SpriteRecord* sprite);

  void Update() override;
  bool OnCollide(GameObject* other) override;
  // Ends the projectile once: a projectile already ended (or ending) is left alone, so a
  // second kill in the same frame never doubles its blast or its burst.
  void Kill() final;

  virtual void Launch(uint32_t ownerIdValue, uint32_t teamValue, WorldPoint position, WorldPoint direction,
                      float launchSpeed, float extra, double lifetimeSeconds, uint8_t damageValue,
                      const WorldPoint* target);
  // The damage rule of mechs, then the end of the shot.
  virtual void HitMech(Mech* mech);
  void DrawRotated();

  uint8_t armed = 0;
  int8_t damage = 0;
  double lifeEnd = 0;
  double armTime = 0;
  uint32_t ownerId = 0;
  uint32_t team = 0;

protected:
  // What the kind does when it ends; the base only asks to be removed.
  virtual void Explode() { remove = 1; }
  // The block's one-way rule and box test; true when the shot ends against it.
  bool StoppedBy(const Block& block) const;
  // Arms once the arming time has passed.
  void Arm();
  // Velocity = direction x speed; a shot with no velocity would never end, so it is removed.
  void SetVelocity(float launchSpeed);
  void AdvanceFrame(double intervalSeconds, int first, int last);
  // The heading of the direction plus the offset, in degrees 0-359.
  void HeadAlong(int offsetDegrees);
  void Knockback(Mech& mech, float projectileMass) const;
  // Zero velocity removes a shot that has no life end.
  void RemoveIfStill();
  // The frames of the sprite; 0 without one.
  long FrameCount() const;
  static Game* World();
  static double Now();

private:
  uint8_t exploding_ = 0;
};

// A projectile of the kind from the match's pool, in its object list, not yet launched; null
// when the pool has none left.
Projectile* TakeProjectile(Game& game, uint32_t kind);

// The edge of a block a shot came through: its outward normal and the axis it lies on.
struct BlockEdge {
  WorldPoint normal;
  bool found = false;
};
// The first edge (top, right, bottom, left) crossed by the segment from the shot's previous
// position to the block's centre.
BlockEdge FindBlockEdge(const MovingObject& shot, const Block& block);
// Moves the shot to just outside the edge on the edge's axis.
void MoveOutOfBlock(MovingObject& shot, const Block& block, WorldPoint normal);
// The direction reflected about the normal.
WorldPoint Reflect(WorldPoint direction, WorldPoint normal);
// Hosted and practice matches decide the damage the host corrects its clients with.
bool DecidesDamage(const Game& game);
// A wrapped frame step; a sprite without frames keeps frame 0.
int8_t WrapFrame(int frame, long frameCount);
