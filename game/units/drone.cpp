/*
 * Runs a stationary turret from deployment until it is spent. Each Update checks the end
 * conditions, looks for a target, turns one step towards it and fires once it faces closely
 * enough. The aim is kept as a goal point 42 pixels away: TurnTowards or the idle branch sets a
 * sideways step, and Steer turns that into direction and heading. FindTarget leaves the unit
 * vector to the target in toTarget_, which is current only when it returned true.
 */
#include "game/units/drone.h"

#include <cmath>

#include "base/frame_clock.h"
#include "engine/veldrakon.h"
#include "game/game.h"
#include "game/match_game.h"
#include "game/mechs/mech.h"
#include "game/sound_cues.h"
#include "game/world/segment_trace.h"
#include "sound/sound_ids.h"

namespace {

struct Variant {
  double fireIntervalSeconds;
  int8_t shots;
  int8_t damage;
  int8_t turretFrame;
};
// Row 0 is the plain drone, row 1 the strong one: 60 shots of damage 2 against 42 of damage 10, so
// 120 against 420 if all of them hit.
constexpr Variant kVariants[] = {{0.2, 60, 2, 1}, {0.4, 42, 10, 2}};

constexpr double kLifeSeconds = 42;
constexpr int32_t kStartHealth = 120;
constexpr float kGoalPixels = 42;
// A sideways step of 2 on a 42-pixel arm turns the drone by about 2.7 degrees per Steer call.
constexpr float kTurnStep = 2;
constexpr float kRangeSquared = 600 * 600;
// Allows fire within about 26 degrees either side of the target.
constexpr float kFacingCosine = 0.9f;
constexpr double kIdleAfterTargetSeconds = 5;
constexpr double kIdleTurnSeconds = 0.01;
constexpr double kDegreesPerRadian = 57.2958;
constexpr int kHeadingOffsetDegrees = 270;
constexpr float kMissileSpeed = 8.2f;
constexpr float kMissileExtra = 1;
constexpr double kMissileLifetimeSeconds = 4.2;
constexpr int32_t kEffectMissileTrail = 13;
constexpr int32_t kEffectBlast = 6;
constexpr float kBlastRadius = 84;
constexpr int kBlastDamage = 42;
constexpr uint32_t kBlastKind = 17;

}  // namespace

Drone::Drone(const SpriteRecord* sprite) : Projectile(kKindUnit, kDroneSubtype, sprite) {
  collidable = 1;
  blastFlag = 1;
}

void Drone::Init(WorldPoint position, uint32_t ownerIdValue, uint32_t teamValue, uint32_t strongValue) {
  const Variant& v = kVariants[strongValue != 0 ? 1 : 0];
  active = 1;
  remove = 0;
  collidable = 1;
  x = previousX = position.x;
  y = previousY = position.y;
  ownerId = ownerIdValue;
  team = teamValue;
  strong = strongValue != 0 ? 1 : 0;
  fireInterval = v.fireIntervalSeconds;
  shots = v.shots;
  damage = v.damage;
  frame = v.turretFrame;
  // The first shot waits only for a target and the right facing, not for a fire interval.
  nextFire = 0;
  target = nullptr;
  lifeEnd = Now() + kLifeSeconds;
  heading = 0;
  directionX = 1;
  directionY = 0;
  turnStepX = 0;
  turnStepY = 1;
  health = kStartHealth;
  // The goal starts 42 pixels along the initial direction (1, 0), the relation that Steer restores
  // after every turn.
  goalX = x + kGoalPixels;
  goalY = y;
  frameTime = 0;
  top = y + halfHeight, left = x - halfWidth, bottom = y - halfHeight, right = x + halfWidth;
}

void Drone::Update() {
  if (Now() > lifeEnd || health < 1 || shots < 1) Kill();
  if (FindTarget()) {
    TurnTowards(toTarget_);
    if (Now() > nextFire && toTarget_.x * directionX + toTarget_.y * directionY > kFacingCosine) Fire();
    // While a target is seen, frameTime is pushed 5 seconds ahead; after losing it the drone holds
    // its aim that long, then idles round in steps at least 0.01 seconds apart.
    frameTime = Now() + kIdleAfterTargetSeconds;
  } else if (Now() > frameTime) {
    turnStepX = -kTurnStep * directionY;
    turnStepY = kTurnStep * directionX;
    Steer();
    frameTime = Now() + kIdleTurnSeconds;
  }
}

void Drone::TurnTowards(WorldPoint t) {
  const float dx = directionX, dy = directionY;
  // The sign of the cross product tells the side. Facing (1, 0) with the target at (0, 1) gives 1,
  // so the step is (0, 2), counterclockwise. Zero, straight ahead or behind, takes the clockwise
  // branch, so an aligned drone still swings slightly, well inside the firing cone.
  if (t.y * dx - t.x * dy <= 0) {
    turnStepX = kTurnStep * dy;
    turnStepY = -kTurnStep * dx;
  } else {
    turnStepX = -kTurnStep * dy;
    turnStepY = kTurnStep * dx;
  }
  Steer();
}

void Drone::Steer() {
  goalX += turnStepX;
  goalY += turnStepY;
  const float dx = goalX - x, dy = goalY - y, length = std::hypot(dx, dy);
  if (length > 0) {
    directionX = dx / length;
    directionY = dy / length;
  }
  // A sideways step lengthens the arm, from 42 to about 42.05, so the goal is pulled back to 42 to
  // keep the turn rate constant.
  goalX = x + directionX * kGoalPixels;
  goalY = y + directionY * kGoalPixels;
  // The offset makes up (0, 1) heading 0 and right (1, 0) heading 270. The sum runs from about 90
  // to 450 before it is wrapped into 0 to 359.
  int degrees = static_cast<int>(std::atan2(directionY, directionX) * kDegreesPerRadian + kHeadingOffsetDegrees);
  if (degrees >= 360) degrees -= 360;
  if (degrees < 0) degrees += 360;
  heading = static_cast<int16_t>(degrees);
}

// Range is tested before the trace, on squared distances to avoid a root. *towards is written only
// when the mech is seen; a mech exactly on the drone's position yields the current direction
// instead of a division by zero.
bool Drone::Sees(const Mech& mech, WorldPoint* towards) const {
  const float dx = mech.x - x, dy = mech.y - y, squared = dx * dx + dy * dy;
  if (squared >= kRangeSquared) return false;
  Game* game = World();
  if (game == nullptr) return false;
  WorldPoint end{mech.x, mech.y};
  TraceResult result;
  if (!game->TraceSegment({x, y}, &end, {dx, dy}, kTraceStopAtFirst, &result)) return false;
  const float length = std::sqrt(squared);
  *towards = length > 0 ? WorldPoint{dx / length, dy / length} : WorldPoint{directionX, directionY};
  return true;
}

bool Drone::FindTarget() {
  // A target is kept while it stays active and visible, even if another mech comes closer.
  if (target != nullptr && target->active != 0 && Sees(*target, &toTarget_)) return true;
  target = nullptr;
  Game* game = World();
  if (game == nullptr) return false;
  // The walk ends at the first object that is not a mech, so it relies on mechs standing together
  // at the front of the list. The first visible one is taken, without comparing distances, and
  // only the owner is excluded, not teammates.
  for (GameObject* o = game->objectList.Head(); o != nullptr && o->kind == kKindMech; o = o->list.next) {
    auto* mech = static_cast<Mech*>(o);
    if (mech->playerId == ownerId || !Sees(*mech, &toTarget_)) continue;
    target = mech;
    return true;
  }
  return false;
}

void Drone::Fire() {
  // The shot and the interval are spent before a missile is obtained, so a failed TakeProjectile
  // still costs both.
  --shots;
  nextFire = Now() + fireInterval;
  Game* game = World();
  if (game == nullptr) return;
  Projectile* missile = TakeProjectile(*game, kHornetMissile);
  if (missile == nullptr) return;
  missile->Launch(ownerId, team, {x, y}, {directionX, directionY}, kMissileSpeed, kMissileExtra,
                  kMissileLifetimeSeconds, static_cast<uint8_t>(damage), nullptr);
  game->effects.SpawnWithParam({missile->x, missile->y}, {missile->velocityX, missile->velocityY},
                               {missile->accelerationX, missile->accelerationY}, missile, kEffectMissileTrail);
  PlayAt(*game, kSoundHornetFire, x, y);
}

bool Drone::OnCollide(GameObject* other) {
  if (other == nullptr || other->kind != kKindProjectile) return false;
  auto& shot = static_cast<Projectile&>(*other);
  if (shot.ownerId == ownerId || !BoxOverlap(shot)) return false;
  // Health may fall below zero here; the next Update acts on it. A hit still returns false, like
  // every other path.
  health -= shot.damage;
  shot.Kill();
  return false;
}

void Drone::Explode() {
  // Set before the game is looked up, so the drone is marked for removal even when there is no
  // game to show a blast in.
  remove = 1;
  Game* game = World();
  if (game == nullptr) return;
  game->effects.SpawnAt(kEffectBlast, {x, y});
  // The blast is where the drone stands: it never moves, so its previous position says nothing.
  game->AreaDamage({x, y}, kBlastRadius, kBlastDamage, ownerId, team, kBlastKind, this);
}

void Drone::Draw() {
  if (active == 0 || spriteRecord == nullptr || spriteRecord->sprite == nullptr) return;
  // Frame 0 is the fixed base; the turret frame is drawn over it, rotated to the heading.
  spriteRecord->sprite->Blt(SpriteDrawX(*this), SpriteDrawY(*this), static_cast<unsigned short>(0));
  spriteRecord->sprite->RotateBlt(SpriteDrawX(*this), SpriteDrawY(*this), heading,
                                  static_cast<unsigned short>(static_cast<int16_t>(frame)));
}
