// What the orb meets: the bases, where it scores or comes home, and blocks, off which it
// bounces.
#include <cmath>

#include "game/features/orb_base.h"
#include "game/game.h"
#include "game/maps/map_objects.h"
#include "game/match_game.h"
#include "game/mechs/mech.h"
#include "game/projectiles/projectile.h"
#include "game/units/orb.h"
#include "game/world/block.h"

namespace {

constexpr float kBounceSpeed = 2.1f;
constexpr uint32_t kRedTeam = 2;

bool IsOrbBase(const GameObject& o) {
  return o.kind == kKindMapFeature && (o.subtype == kOrbBaseTeam2 || o.subtype == kOrbBaseTeam1);
}

}  // namespace

bool Orb::OnCollide(GameObject* other) {
  // An orb at home meets nothing here; otherwise resting on its own base would call ReachBase
  // again and again.
  if (state == kOrbAtHome || other == nullptr) return false;
  if (IsOrbBase(*other)) {
    if (!BoxOverlap(*other)) return false;
    ReachBase(static_cast<OrbBase&>(*other));
    return true;
  }
  if (other->kind != kKindBlock) return false;
  const auto& block = static_cast<const Block&>(*other);
  // A positive dot product means the orb moves the way the block lets through: with pass (1, 0),
  // velocity (2, 0) goes through and (-2, 0) can bounce.
  if (block.OneWay() && velocityX * block.pass.x + velocityY * block.pass.y > 0) return false;
  if (!BoxOverlap(block)) return false;
  Bounce(block);
  return true;
}

void Orb::ReachBase(OrbBase& base) {
  if (&base != homeBase) {
    if (base.state != kBaseQuiet) return;
    if (Game* game = MatchGame()) {
      // The point goes to the team that owns the base reached, not to the orb's team.
      ++game->teamScore[base.team == kRedTeam ? Game::kRedScore : Game::kBlueScore];
      game->CheckWin();
    }
    ReturnHome();
    return;
  }
  // An enemy carrier crossing the orb's own base keeps it; a loose orb, or one carried by its own
  // team, goes home.
  if (carrier == nullptr || carrier->team == team) ReturnHome();
}

void Orb::Bounce(const Block& block) {
  const BlockEdge edge = FindBlockEdge(*this, block);
  if (!edge.found) return;
  // The push out comes before the speed check, so even a motionless orb does not stay inside the
  // block.
  MoveOutOfBlock(*this, block, edge.normal);
  const float length = std::hypot(velocityX, velocityY);
  if (length <= 0) return;
  // Only the direction is passed on, so the speed before the hit has no effect on the speed after
  // it.
  const WorldPoint reflected = Reflect({velocityX / length, velocityY / length}, edge.normal);
  velocityX = reflected.x * kBounceSpeed;
  velocityY = reflected.y * kBounceSpeed;
}
