// The emitters that follow something: puffs behind missiles, balls and debris, and the marks
// bolt shots and beams leave.
#include <cmath>
#include <cstdlib>

#include "base/frame_clock.h"
#include "game/effects/effect_types.h"
#include "game/effects/emitters.h"
#include "game/effects/particle.h"
#include "game/projectiles/projectile.h"

namespace {

constexpr size_t kSmokeRow = 11, kSmokeRowOdd = 12, kBoltTrailRow = 15, kBeamTrailRow = 16, kSparkRow = 20;
constexpr double kExhaustSeconds = 0.03, kDebrisTrailSeconds = 0.1, kLaunchTrailSeconds = 0.2;
constexpr double kBoltTrailSeconds = 0.02, kBeamTrailSeconds = 0.01;
constexpr float kSparkVelocity = 0.9f, kSmokeVelocity = 0.7f, kSlowTrailVelocity = 0.1f, kLaunchVelocity = 0.6f;
constexpr float kBeamMarkPixels = 10;
constexpr int32_t kBeamMode = 1;

}  // namespace

void PuffEmitter::Start(WorldPoint position, WorldPoint velocity, WorldPoint acceleration, uint32_t typeValue) {
  Begin(position, velocity, acceleration, typeValue);
  velocityFactor_ = 1;
  switch (typeValue) {
    case kEffectRepairSparks:
      particleSprite = Row(kSparkRow);
      velocityFactor_ = kSparkVelocity;
      break;
    case kEffectSmokePuff:
      particleSprite = Row(std::rand() % 2 != 0 ? kSmokeRowOdd : kSmokeRow);
      velocityFactor_ = kSmokeVelocity;
      break;
    case kEffectRepeaterTrail: particleSprite = Row(kSmokeRowOdd); break;
    case kEffectSlowTrail:
      particleSprite = Row(kBeamTrailRow);
      velocityFactor_ = kSlowTrailVelocity;
      break;
    case kEffectLaunchTrail:
      particleSprite = Row(kSmokeRow);
      velocityFactor_ = kLaunchVelocity;
      // Must be set before KeepFollowing below, which compares it with the current time.
      followEnd = GameTime + kLaunchTrailSeconds;
      break;
    default: particleSprite = Row(kSmokeRow); break;
  }
  if (!IsTrail()) {
    toEmit = 1;
    return;
  }
  emitInterval = typeValue == kEffectDebrisTrail ? kDebrisTrailSeconds : kExhaustSeconds;
  // Moves the emitter onto its target already at the start, which works only if Follow or Link was
  // called before.
  KeepFollowing();
}

bool PuffEmitter::IsTrail() const { return type >= kEffectMissileTrail && type <= kEffectLaunchTrail; }

// The place is copied only while the target is live, so the pointers are not read for a position
// after that and the emitter stays at the last place it reached.
void PuffEmitter::KeepFollowing() {
  if (type == kEffectDebrisTrail) {
    following = LinkedIsLive() ? 1 : 0;
    if (following != 0) x = linked->x, y = linked->y;
    return;
  }
  following = FollowedIsLive() && (type != kEffectLaunchTrail || GameTime < followEnd) ? 1 : 0;
  if (following != 0) x = followed->x, y = followed->y;
}

bool PuffEmitter::Emit() {
  // Only the particle gets the scaled velocity: a smoke puff given 10 drifts at 7, while the
  // emitter's own value stays.
  return EmitWith({x, y}, {velocityX * velocityFactor_, velocityY * velocityFactor_}, {accelerationX, accelerationY});
}

void PuffEmitter::Update() {
  UpdateParticles();
  if (!IsTrail()) {
    if (toEmit > 0) Emit();
    // A puff gets one try; if the pool was empty, the effect ends here without a particle.
    toEmit = 0;
    if (particleCount == 0) alive = 0;
    return;
  }
  KeepFollowing();
  if (following != 0 && GameTime >= nextEmit) {
    Emit();
    nextEmit = GameTime + emitInterval;
  }
  // The trail outlives its target until the last puff has died, since this emitter still has to
  // release them.
  if (particleCount > 0 || following != 0) return;
  alive = 0;
  if (type != kEffectMissileTrail) followed = nullptr, linked = nullptr;
}

void TrailEmitter::Start(WorldPoint position, WorldPoint velocity, WorldPoint acceleration, uint32_t typeValue) {
  Begin(position, velocity, acceleration, typeValue);
  const bool beam = typeValue == kEffectBeamTrail;
  particleSprite = Row(beam ? kBeamTrailRow : kBoltTrailRow);
  emitInterval = beam ? kBeamTrailSeconds : kBoltTrailSeconds;
  following = FollowedIsLive() ? 1 : 0;
}

// Reads followed without a test, so it may be called only while following is set, as Update does.
bool TrailEmitter::Emit() {
  if (type == kEffectBeamTrail) return LayBeam();
  return EmitWith({followed->x, followed->y}, {}, {});
}

// Spreads marks over the stretch the beam covered in its last step. A followed object of another
// kind has no previous place or damage to read, so it gets one mark where it stands.
bool TrailEmitter::LayBeam() {
  const auto* beam = followed->kind == kKindProjectile ? static_cast<const Projectile*>(followed) : nullptr;
  const WorldPoint from =
      beam != nullptr ? WorldPoint{beam->previousX, beam->previousY} : WorldPoint{followed->x, followed->y};
  const float dx = followed->x - from.x, dy = followed->y - from.y, length = std::hypot(dx, dy);
  const int32_t damage = beam != nullptr ? beam->damage : 0;
  bool laid = false;
  // A length of 25 gives marks at 0, 10 and 20. The test for 0 lets a beam that has not moved
  // still leave one mark.
  for (float along = 0; along == 0 || along < length; along += kBeamMarkPixels) {
    Particle* p = Take();
    if (p == nullptr) break;  // the pool is empty: no later mark can be taken either
    // A zero length would otherwise divide 0 by 0 and give the mark no valid place.
    const float t = length > 0 ? along / length : 0;
    // StartValued takes the damage, which sets the mark's life; EmitWith has no way to pass it, so
    // the mark is taken and added by hand.
    p->StartValued({from.x + dx * t, from.y + dy * t}, damage, kBeamMode, particleSprite);
    Add(p);
    laid = true;
  }
  return laid;
}

// While the target is live the emitter stays alive even with no particles, so an empty pool only
// costs marks and the next interval tries again.
void TrailEmitter::Update() {
  UpdateParticles();
  following = FollowedIsLive() ? 1 : 0;
  if (following != 0) {
    x = followed->x, y = followed->y;
    if (GameTime >= nextEmit) {
      Emit();
      nextEmit = GameTime + emitInterval;
    }
  }
  if (particleCount > 0 || following != 0) return;
  alive = 0;
  followed = nullptr;
}
