/*
 * Carries what the shots share: launch state, arming, ending, block tests, heading and knockback.
 * A shot is taken from the pool, entered in the object list and then launched, which overwrites
 * the state of its last flight. Hits and blocks lead to Kill, which guards the virtual Explode
 * where a kind puts its own ending. The base Update does not test the life end, so a kind that
 * expires has to do so in its own Update.
 */
#include "game/projectiles/projectile.h"

#include <cmath>

#include "base/frame_clock.h"
#include "engine/veldrakon.h"
#include "game/game.h"
#include "game/match_game.h"
#include "game/mechs/mech.h"
#include "game/world/block.h"

namespace {

constexpr double kArmingSeconds = 0.09;
constexpr double kDegreesPerRadian = 57.2958;

}  // namespace

Projectile::Projectile(uint32_t kindValue, uint32_t subtypeValue, const SpriteRecord* sprite)
    : MovingObject(kindValue, subtypeValue, sprite) {}

Game* Projectile::World() { return MatchGame(); }
double Projectile::Now() { return GameTime; }

// The shot is already in the list when returned, so the caller should launch it at once; until
// then it holds its last flight's values.
Projectile* TakeProjectile(Game& game, uint32_t kind) {
  auto* shot = static_cast<Projectile*>(game.objectPool.Acquire(kKindProjectile, static_cast<int32_t>(kind)));
  if (shot != nullptr) game.objectList.Insert(shot, kMainChain);
  return shot;
}

void Projectile::Launch(uint32_t ownerIdValue, uint32_t teamValue, WorldPoint position, WorldPoint direction,
                        float launchSpeed, float /*extra*/, double lifetimeSeconds, uint8_t damageValue,
                        const WorldPoint* /*target*/) {
  ownerId = ownerIdValue;
  team = teamValue;
  // Both positions start equal, so a block met early does not send the shot back to a place from
  // its last flight.
  x = previousX = position.x;
  y = previousY = position.y;
  directionX = direction.x;
  directionY = direction.y;
  speed = launchSpeed;
  velocityX = launchSpeed * direction.x;
  velocityY = launchSpeed * direction.y;
  lifeEnd = Now() + lifetimeSeconds;
  // Stored in a signed byte, so values must stay within 127.
  damage = static_cast<int8_t>(damageValue);
  frame = 0;
  active = 1;
  collidable = 1;
  remove = 0;
  armed = 0;
  armTime = Now() + kArmingSeconds;
  exploding_ = 0;
}

void Projectile::Arm() {
  if (armed == 0 && Now() >= armTime) armed = 1;
}

void Projectile::Update() {
  Arm();
  Move();
}

void Projectile::RemoveIfStill() {
  // Without a life end such a shot would never leave the map, nor its pool list.
  if (velocityX == 0 && velocityY == 0) remove = 1;
}

void Projectile::Kill() {
  if (remove != 0 || exploding_ != 0) return;
  // Blocks a nested Kill while Explode runs. It is cleared afterwards because an Explode may leave
  // remove at 0 and let the shot be killed again later.
  exploding_ = 1;
  Explode();
  exploding_ = 0;
}

bool Projectile::StoppedBy(const Block& block) const {
  // With pass (1, 0), velocity (5, 0) goes through, while (-5, 0) or (0, 5) still gets the box
  // test.
  if (block.OneWay() && velocityX * block.pass.x + velocityY * block.pass.y > 0) return false;
  return BoxOverlap(block);
}

bool Projectile::OnCollide(GameObject* other) {
  // The collision pass hands over every later object of the sector, not only blocks.
  if (other->kind != kKindBlock || !StoppedBy(static_cast<const Block&>(*other))) return false;
  // Steps back first, so that Explode works from a point before the overlap.
  x = previousX;
  y = previousY;
  Kill();
  return true;
}

void Projectile::HitMech(Mech* mech) {
  mech->TakeHit(damage, ownerId, team);
  Kill();
}

void Projectile::DrawRotated() {
  if (spriteRecord == nullptr || spriteRecord->sprite == nullptr) return;
  const auto frameNumber = static_cast<unsigned short>(static_cast<int16_t>(frame));
  spriteRecord->sprite->RotateBlt(SpriteDrawX(*this), SpriteDrawY(*this), heading, frameNumber);
}

void Projectile::HeadAlong(int offsetDegrees) {
  // Direction (0, -1) with offset 0 gives -90, which the loops bring to 270.
  int degrees = static_cast<int>(std::atan2(directionY, directionX) * kDegreesPerRadian + offsetDegrees);
  while (degrees < 0) degrees += 360;
  while (degrees >= 360) degrees -= 360;
  heading = static_cast<int16_t>(degrees);
}

void Projectile::Knockback(Mech& mech, float projectileMass) const {
  // Mass 0.45 at speed 10 against a mech of mass 5 adds 4.5 along the direction. It reads the
  // launch speed, not the current velocity.
  const float impulse = 0.5f * projectileMass * speed * speed / mech.mass;
  mech.velocityX += directionX * impulse;
  mech.velocityY += directionY * impulse;
}

long Projectile::FrameCount() const {
  return spriteRecord != nullptr && spriteRecord->sprite != nullptr ? spriteRecord->sprite->GetNumFrames() : 0;
}

bool DecidesDamage(const Game& game) { return game.AppState == kAppStateHost || game.AppState == kAppStatePractice; }

int8_t WrapFrame(int frameValue, long frameCount) {
  // Also avoids a remainder by zero.
  if (frameCount <= 0) return 0;
  return static_cast<int8_t>(frameValue % frameCount);
}
