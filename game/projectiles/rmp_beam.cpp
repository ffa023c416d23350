/*
 * Flies a beam that mirrors off blocks or pierces thin ones, paying damage at each meeting, until
 * it strikes a mech or has no damage left. OnCollide moves the beam to where its last step entered
 * the block, and Trace then picks between mirroring and piercing. hitDone ends it: LoseDamage or
 * HitMech sets it, later collisions and hits are then ignored, and the next Update marks the beam
 * for removal.
 */
#include "game/effect_system.h"
#include "game/game.h"
#include "game/mechs/mech.h"
#include "game/projectiles/projectiles.h"
#include "game/protocol/host_events.h"
#include "game/sound_cues.h"
#include "game/world/block.h"
#include "sound/sound_ids.h"

namespace {

constexpr double kArmingSeconds = 0.02;
constexpr int kHeadingOffset = 270;
constexpr int32_t kEffectSpark = 7;
constexpr uint32_t kMirrorSubtype = 1;
constexpr uint32_t kMirrorMaterial = 1;
constexpr int kMirrorLoss = 10;
constexpr int kPierceLoss = 20;
constexpr int8_t kSpentDamage = 10;
constexpr float kStraightOnAbove = 0.8f;
constexpr int kPierceFromDamage = 21;
constexpr float kPierceReachPixels = 200;
constexpr float kPierceDistanceSquared = 3000;
constexpr float kBeamSpeed = 25;
constexpr float kMassPerDamage = 1.0f / 240;

}  // namespace

void RmpBeam::Launch(uint32_t ownerIdValue, uint32_t teamValue, WorldPoint position, WorldPoint direction,
                     float launchSpeed, float extra, double lifetimeSeconds, uint8_t damageValue,
                     const WorldPoint* target) {
  Projectile::Launch(ownerIdValue, teamValue, position, direction, launchSpeed, extra, lifetimeSeconds, damageValue,
                     target);
  hitDone = 0;
  armTime = Now() + kArmingSeconds;
  HeadAlong(kHeadingOffset);
  RemoveIfStill();
}

void RmpBeam::Update() {
  Arm();
  if (hitDone != 0) {
    remove = 1;
    return;
  }
  Move();
}

bool RmpBeam::OnCollide(GameObject* other) {
  if (other->kind != kKindBlock || hitDone != 0) return false;
  const auto& block = static_cast<const Block&>(*other);
  if (block.OneWay() && velocityX * block.pass.x + velocityY * block.pass.y > 0) return false;
  WorldPoint entry;
  if (!ClipSegmentToBox({previousX, previousY}, {x, y}, block.Box(), &entry, true)) return false;
  x = entry.x;
  y = entry.y;
  Trace(block);
  return true;
}

void RmpBeam::LoseDamage(int loss) {
  damage = static_cast<int8_t>(damage - loss);
  // A spent beam gets 10 back instead of zero or less: 8 less 10 gives -2, so hitDone is set and
  // damage becomes 10.
  if (damage < 1) {
    hitDone = 1;
    damage = kSpentDamage;
  }
}

void RmpBeam::Mirror(WorldPoint normal) {
  const WorldPoint reflected = Reflect({directionX, directionY}, normal);
  directionX = reflected.x;
  directionY = reflected.y;
  velocityX = directionX * kBeamSpeed;
  velocityY = directionY * kBeamSpeed;
  x += directionX;
  y += directionY;
  HeadAlong(kHeadingOffset);
}

void RmpBeam::Trace(const Block& block) {
  if (Game* game = World()) {
    game->effects.SpawnAt(kEffectSpark, {x, y});
    PlayAt(*game, kSoundRmpHit3, x, y);
  }
  const BlockEdge edge = FindBlockEdge(*this, block);
  // A beam already inside the block meets it head-on.
  const WorldPoint normal = edge.found ? edge.normal : WorldPoint{-directionX, -directionY};
  // With unit vectors this is 1 for a head-on hit and 0 for a graze; 0.8 lies about 37 degrees off
  // the normal.
  const float straightOn = -directionX * normal.x - directionY * normal.y;
  const bool mirror = block.subtype == kMirrorSubtype || block.material == kMirrorMaterial;
  if (mirror || straightOn <= kStraightOnAbove || damage < kPierceFromDamage) {
    LoseDamage(kMirrorLoss);
    if (hitDone == 0) Mirror(normal);
    return;
  }
  // The loss is paid before the thickness is known, so a block too thick to pierce mirrors the
  // beam at a cost of 20, not 10.
  LoseDamage(kPierceLoss);
  if (hitDone != 0) return;
  WorldPoint exit;
  const WorldPoint reach{x + directionX * kPierceReachPixels, y + directionY * kPierceReachPixels};
  if (ClipSegmentToBox({x, y}, reach, block.Box(), &exit, false)) {
    const float dx = exit.x - x, dy = exit.y - y;
    // The limit is a squared distance, about 54.8 pixels: a 50-pixel path (2500) is pierced, a
    // 60-pixel one (3600) mirrors.
    if (dx * dx + dy * dy < kPierceDistanceSquared) {
      // Previous and current position both go past the exit, so the next tested step does not
      // start inside this block.
      x = previousX = exit.x + directionX;
      y = previousY = exit.y + directionY;
      return;
    }
  }
  Mirror(normal);
}

void RmpBeam::HitMech(Mech* mech) {
  if (hitDone != 0) return;
  Game* game = World();
  // Only the side that decides damage changes the mech; the beam itself ends on either side.
  if (game != nullptr && DecidesDamage(*game)) {
    mech->TakeHit(damage, ownerId, team);
    beamMass = static_cast<float>(damage) * kMassPerDamage;
    Knockback(*mech, beamMass);
    SendCorrectionToClients(*game, *mech);
  }
  hitDone = 1;
  if (game != nullptr) {
    game->effects.SpawnAt(kEffectSpark, {x, y});
    PlayAt(*game, kSoundRmpHit3, x, y);
  }
}
