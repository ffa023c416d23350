// What a mech does against the other objects of its sectors: it pushes out of mechs and
// drones, takes hits from projectiles, picks up the orb, touches map features and stops at
// blocks.
#include <cmath>

#include "game/game.h"
#include "game/match_game.h"
#include "game/match_items.h"
#include "game/mechs/mech.h"
#include "game/projectiles/projectile.h"
#include "game/world/block.h"

namespace {

constexpr uint32_t kDroneSubtype = 0;
constexpr uint32_t kFirstTouchedFeature = 4;
constexpr float kExchangeFactor = 0.42f;

// Host and practice peers turn lost health into a kill. On a client the projectile still hits, but
// the death is not decided by that hit.
bool DecidesKills(const Game& game) { return game.AppState == kAppStateHost || game.AppState == kAppStatePractice; }

}  // namespace

// True only for a block that was really touched; contacts with other kinds return false even when
// they moved the mech.
bool Mech::OnCollide(GameObject* other) {
  switch (other->kind) {
    case kKindMech:
      if (BoxOverlap(*other)) PushApart(*other);
      return false;
    case kKindUnit:
      if (!BoxOverlap(*other)) return false;
      if (other->subtype == kDroneSubtype)
        PushApart(*other);
      else
        PickUpOrb(*other, *this);
      return false;
    case kKindProjectile: {
      const Game* game = MatchGame();
      HitByProjectile(*other, game != nullptr && DecidesKills(*game));
      return false;
    }
    case kKindMapFeature:
      // Features with a subtype below 4 are never touched from here. The overlap test uses
      // circles, unlike the box tests of the other cases.
      if (CircleOverlap(*other) && other->subtype >= kFirstTouchedFeature) other->Touch(this);
      return false;
    case kKindBlock:
      if (!BoxOverlap(*other)) return false;
      CollideStatic(static_cast<Block&>(*other));
      return true;
    default: return false;
  }
}

void Mech::HitByProjectile(GameObject& object, bool decidesKills) {
  auto& projectile = static_cast<Projectile&>(object);
  // A shot cannot hit its own shooter before it is armed.
  if (projectile.armed == 0 && projectile.ownerId == playerId) return;
  if (!BoxOverlap(projectile)) return;
  // The hit comes first because the test below needs the health it leaves. The active check keeps
  // a mech that is already down from being killed and scored again.
  projectile.HitMech(this);
  Game* game = MatchGame();
  if (game != nullptr && decidesKills && active != 0 && health <= 0)
    game->KillMech(*this, projectile.ownerId, projectile.subtype);
}

void Mech::PushApart(GameObject& other) {
  const float sumWidth = halfWidth + other.halfWidth, sumHeight = halfHeight + other.halfHeight;
  // Objects without a size (a sprite row its texture file left empty) cannot be separated.
  if (sumWidth <= 0 || sumHeight <= 0) return;
  const float dx = x - other.x, dy = y - other.y;
  const float rx = std::fabs(dx) / sumWidth, ry = std::fabs(dy) / sumHeight;
  // The larger ratio marks the axis with less overlap. With both sums 40, dx 10 and dy 30, the
  // ratios are 0.25 and 0.75, so y moves to other.y + 41. The extra 1 leaves a gap between the
  // boxes, and only this mech is moved.
  if (rx <= ry)
    y = dy >= 0 ? other.y + sumHeight + 1 : other.y - (sumHeight + 1);
  else
    x = dx >= 0 ? other.x + sumWidth + 1 : other.x - (sumWidth + 1);
  if (other.kind == kKindMech) ExchangeVelocity(static_cast<Mech&>(other), rx, ry);
}

// The axis choice must match the one in PushApart, whose ratios from before the push are passed
// in.
void Mech::ExchangeVelocity(Mech& other, float rx, float ry) {
  const bool alongY = rx <= ry;
  float& va = alongY ? velocityY : velocityX;
  float& vb = alongY ? other.velocityY : other.velocityX;
  const float ma = mass, mb = other.mass, s = ma + mb;
  const float k = std::fabs(mb * vb) >= std::fabs(ma * va) ? (mb - ma) / s : (ma - mb) / s;
  // Both results are computed before either is stored, because va and vb refer to the live
  // velocities. With equal masses of 5.25, k is 0 and each mech gets 0.42 * 2.625 = 1.1025 times
  // the other's speed: 4 against 0 becomes 0 against 4.41.
  const float newA = kExchangeFactor * (mb * mb / s * vb + k * va);
  const float newB = kExchangeFactor * (ma * ma / s * va + k * vb);
  va = newA;
  vb = newB;
  // Slows the motion across the push axis as well: a ratio of 0.75 leaves both mechs a quarter of
  // it.
  const float keep = 1 - (alongY ? ry : rx);
  float& ua = alongY ? velocityX : velocityY;
  float& ub = alongY ? other.velocityX : other.velocityY;
  ua *= keep;
  ub *= keep;
}

void Mech::CollideStatic(Block& block) {
  const float sumWidth = halfWidth + block.halfWidth, sumHeight = halfHeight + block.halfHeight;
  if (sumWidth <= 0 || sumHeight <= 0) return;
  const float dx = x - block.x, dy = y - block.y;
  const float rx = std::fabs(dx) / sumWidth, ry = std::fabs(dy) / sumHeight;
  // Sets the mech flush with the block's side and stops only the velocity that leads into the
  // block, so it can still move away or slide along it.
  auto outX = [&] {
    if (dx < 0) {
      x = block.x - sumWidth;
      if (velocityX > 0) velocityX = 0;
    } else {
      x = block.x + sumWidth;
      if (velocityX < 0) velocityX = 0;
    }
  };
  auto outY = [&] {
    if (dy >= 0) {
      y = block.y + sumHeight;
      if (velocityY < 0) velocityY = 0;
    } else {
      y = block.y - sumHeight;
      if (velocityY > 0) velocityY = 0;
    }
  };
  if (rx <= ry) {
    if (rx == ry) outX();  // a corner
    outY();
  } else {
    outX();
  }
  // A fast mech may have passed through the block's middle within one step.
  WorldPoint entry;
  // If the path from the previous position to the corrected one crosses the block, the push went
  // out on the far side, so the mech goes back to where it was.
  if (!ClipSegmentToBox({previousX, previousY}, {x, y}, block.Box(), &entry, true)) return;
  x = previousX;
  y = previousY;
  // The previous position may overlap too; then the mech is set to the edge on the side where it
  // stood when the call began, along the axis chosen above.
  if (!BoxOverlap(block)) return;
  if (rx > ry)
    x = dx < 0 ? block.x - sumWidth : block.x + sumWidth;
  else
    y = dy < 0 ? block.y - sumHeight : block.y + sumHeight;
}
