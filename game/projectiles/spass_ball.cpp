/*
 * Runs a ball that is in one of four states: lobbed at a target, flying free, stuck to a block or
 * riding a mech. Launch chooses lobbed or free by whether a target is given; OnCollide bounces a
 * free ball or sticks it, HitMech makes it ride, and Update moves or blinks it by state until its
 * life ends. offsetX and offsetY serve two states, as the target point of a lobbed ball and as the
 * way to the mech's centre for a riding one, so a ball must not be both.
 */
#include <algorithm>
#include <cmath>

#include "base/frame_clock.h"
#include "game/effect_system.h"
#include "game/game.h"
#include "game/mechs/mech.h"
#include "game/projectiles/projectiles.h"
#include "game/sound_cues.h"
#include "game/world/block.h"
#include "sound/sound_ids.h"

namespace {

constexpr int8_t kLobFirstFrame = 4;
constexpr double kLobFrameFactor = 0.0625;
constexpr int kLaunchHeadingOffset = 90;
constexpr int kBounceHeadingOffset = 270;
constexpr double kDegreesPerRadian = 57.2958;
constexpr double kBounceLifeSeconds = 1;
constexpr uint32_t kStickyMaterial = 1;
constexpr uint32_t kLowWallSubtype = 1;
constexpr float kBounceSpeed = 8;
constexpr float kRideInsetPixels = 5;
constexpr double kBlinkFactor = 0.2857142857 * 0.21;
constexpr double kLastBlinkSeconds = 0.05;
constexpr int8_t kBlinkFrameA = 1, kBlinkFrameB = 2, kLastBlinkFrame = 3;
constexpr float kBlastRadius = 64, kLobBlastRadius = 84;
constexpr int32_t kEffectBlast = 2;

// Mends one turn at most: -90 gives 270 and 360 gives 0, but 720 would give 360. Callers must pass
// degrees from -360 to 719 to get 0 to 359.
int WrapOnce(int degrees) {
  if (degrees < 0) return degrees + 360;
  if (degrees >= 360) return degrees - 360;
  return degrees;
}

}  // namespace

SpassBall::SpassBall(const SpriteRecord* sprite) : Projectile(kKindProjectile, kSpassBall, sprite) { blastFlag = 1; }

void SpassBall::Launch(uint32_t ownerIdValue, uint32_t teamValue, WorldPoint position, WorldPoint direction,
                       float launchSpeed, float extra, double lifetimeSeconds, uint8_t damageValue,
                       const WorldPoint* target) {
  Projectile::Launch(ownerIdValue, teamValue, position, direction, launchSpeed, extra, lifetimeSeconds, damageValue,
                     target);
  lobbed = target != nullptr ? 1 : 0;
  frame = lobbed != 0 ? kLobFirstFrame : 0;
  frameInterval = 0;
  if (target != nullptr) {
    offsetX = target->x;
    offsetY = target->y;
    const double distance = std::hypot(target->x - position.x, target->y - position.y);
    const double pace = static_cast<double>(GameSpeedPercent) * launchSpeed;
    // At 100 percent and speed 8, a target 400 pixels away gives 400 / 800 * 0.0625 = 0.03125
    // seconds a frame. A pace of zero must not divide, and leaves a frame step at each update.
    frameInterval = pace > 0 ? distance / pace * kLobFrameFactor : 0;
  }
  nextFrameTime = Now() + frameInterval;
  stuck = riding = 0;
  blinkState = 0;
  carrier = nullptr;
  HeadAlong(kLaunchHeadingOffset);
}

void SpassBall::Update() {
  Arm();
  if (Now() > lifeEnd) {
    Kill();
    return;
  }
  if (lobbed != 0) {
    if (Now() >= nextFrameTime) {
      if (frame + 1 < FrameCount()) ++frame;
      nextFrameTime = Now() + frameInterval;
    }
    // Past its target the lobbed ball lands.
    if ((offsetX - x) * directionX + (offsetY - y) * directionY < 0) {
      // The way left to the target, projected on the direction, turns negative once the target is
      // behind, so the ball need not meet the point exactly.
      Kill();
      return;
    }
    Move();
  } else if (riding != 0) {
    Ride();
    Blink();
  } else if (stuck != 0) {
    Blink();
  } else {
    Move();
  }
}

void SpassBall::Ride() {
  Game* game = World();
  if (game == nullptr || carrier == nullptr) return;
  const auto& mech = static_cast<const Mech&>(*carrier);
  // The mech's turn since the hit rotates the stored offset. With offset (10, 0) and a turn of 90
  // degrees, the ball goes from 10 left of the centre to 10 less in y.
  const int angle = WrapOnce(static_cast<int>(static_cast<float>(mech.aimHeading) - carrierHeading));
  heading = static_cast<int16_t>(static_cast<float>(angle) - headingDifference);
  const float s = game->sineTable[static_cast<size_t>(angle)], c = game->cosineTable[static_cast<size_t>(angle)];
  x = mech.x - (offsetX * c - offsetY * s);
  y = mech.y - (offsetX * s + offsetY * c);
  // The position was written here without Move, so the ball's sector has to be brought up to date
  // as well.
  game->InsertInSector(this);
}

void SpassBall::Blink() {
  if (Now() < nextFrameTime) return;
  // The factor is 0.06, so blinking quickens as life runs out: 3 seconds left give 0.18 seconds
  // between changes. Below about 0.83 seconds left the interval falls under 0.05 and the last
  // frame stays.
  const double interval = (lifeEnd - Now()) * kBlinkFactor;
  blinkState ^= 1;
  frame = interval < kLastBlinkSeconds ? kLastBlinkFrame : (blinkState != 0 ? kBlinkFrameA : kBlinkFrameB);
  nextFrameTime = Now() + interval;
}

bool SpassBall::OnCollide(GameObject* other) {
  if (other->kind != kKindBlock || stuck != 0 || riding != 0) return false;
  const auto& block = static_cast<const Block&>(*other);
  if (lobbed != 0) {
    // A lobbed ball flies over everything but the high walls.
    if (block.subtype != kLowWallSubtype || !BoxOverlap(block)) return false;
    x = previousX;
    y = previousY;
    Kill();
    return true;
  }
  if (!StoppedBy(block)) return false;
  // Each bounce or sticking costs a second of life; a ball with less than that left is killed at
  // its next Update.
  lifeEnd -= kBounceLifeSeconds;
  const BlockEdge edge = FindBlockEdge(*this, block);
  // A ball already inside the block goes back the way it came.
  const WorldPoint normal = edge.found ? edge.normal : WorldPoint{-directionX, -directionY};
  if (edge.found) MoveOutOfBlock(*this, block, normal);
  if (Game* game = World()) PlayAt(*game, kSoundSpassBounce, x, y);
  if (block.material == kStickyMaterial) {
    stuck = 1;
    velocityX = velocityY = 0;
    // atan2 gives -180 to 180 degrees, hence the wrap: a normal of (0, -1) becomes -90, then 270.
    heading = static_cast<int16_t>(WrapOnce(static_cast<int>(std::atan2(normal.y, normal.x) * kDegreesPerRadian)));
    return true;
  }
  const WorldPoint reflected = Reflect({directionX, directionY}, normal);
  directionX = reflected.x;
  directionY = reflected.y;
  velocityX = directionX * kBounceSpeed;
  velocityY = directionY * kBounceSpeed;
  HeadAlong(kBounceHeadingOffset);
  return true;
}

void SpassBall::HitMech(Mech* mech) {
  // Lobbed balls pass over mechs; the others ride the mech they hit until they blow.
  if (lobbed != 0 || riding != 0) return;
  float dx = mech->x - x, dy = mech->y - y;
  // The offset is shortened to 5 pixels inside the mech's radius: at radius 30, a ball 50 pixels
  // away rides 25 pixels from the centre. A smaller distance is kept as it is.
  const float reach = std::max(0.0f, mech->radius - kRideInsetPixels), length = std::hypot(dx, dy);
  if (length > reach && length > 0) {
    dx *= reach / length;
    dy *= reach / length;
  }
  offsetX = dx;
  offsetY = dy;
  riding = 1;
  carrier = mech;
  collidable = 0;
  carrierHeading = mech->aimHeading;
  headingDifference = static_cast<float>(mech->aimHeading - heading);
  if (Game* game = World()) PlayAt(*game, kSoundSpassBounce, x, y);
}

void SpassBall::Explode() {
  // Marked before the world is looked up, so the ball goes even when there is no game to take the
  // blast.
  remove = 1;
  Game* game = World();
  if (game == nullptr) return;
  game->AreaDamage({x, y}, lobbed != 0 ? kLobBlastRadius : kBlastRadius, damage, ownerId, team, kSpassBall, this);
  game->effects.SpawnAt(kEffectBlast, {x, y});
  PlayAt(*game, kSoundExplosion02, x, y);
}
