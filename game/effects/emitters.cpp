/*
 * Sets up short effects that emit a fixed number of particles and then wait for them to die. Start
 * calls Begin first, because Begin zeroes the emit count, and then picks the sprite row and the
 * count. The single-particle emitters leave the rest to ParticleEmitter::Update; debris and spray
 * bring their own Update, which sends out the whole burst in its first call. What the pool cannot
 * supply then is dropped, and the effect ends once its particle list is empty.
 */
#include "game/effects/emitters.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/frame_clock.h"
#include "game/effect_system.h"
#include "game/effects/effect_pools.h"
#include "game/effects/effect_types.h"
#include "game/effects/particle.h"

namespace {

// Rows of the particle sprite table.
constexpr size_t kBlastRow = 0, kBlastRowOdd = 1, kLargeBlastRow = 2, kBurstRow = 3, kBeamImpactRow = 4;
constexpr size_t kImpactRow = 9, kSpawnFlashRow = 13, kItemFlashRow = 14, kDebrisRow = 17, kSprayRow = 18,
                 kMarkRow = 19;

constexpr int kMostDebris = 10;
constexpr int kDebrisQuadrantDegrees = 90;
constexpr int kDebrisSpeedSpread = 15, kDebrisSlowest = 2;
constexpr double kRadiansPerDegree = 0.017453277777777776;
constexpr int kSprayFirst = 5, kSpraySpread = 3;
constexpr int kSprayBendSpread = 12, kSprayBendHalf = 6;

}  // namespace

void BlastEmitter::Start(WorldPoint position, WorldPoint velocity, WorldPoint acceleration, uint32_t typeValue) {
  Begin(position, velocity, acceleration, typeValue);
  switch (typeValue) {
    case 3: particleSprite = Row(kBurstRow); break;
    case 4: particleSprite = Row(kImpactRow); break;
    case 6: particleSprite = Row(kLargeBlastRow); break;
    case 7: particleSprite = Row(kBeamImpactRow); break;
    default: particleSprite = Row(std::rand() % 2 != 0 ? kBlastRowOdd : kBlastRow); break;
  }
  toEmit = 1;
}

void FlashEmitter::Start(WorldPoint position, WorldPoint velocity, WorldPoint acceleration, uint32_t typeValue) {
  Begin(position, velocity, acceleration, typeValue);
  particleSprite = Row(typeValue == kEffectItemFlash ? kItemFlashRow : kSpawnFlashRow);
  toEmit = 1;
}

void MarkEmitter::Start(WorldPoint position, WorldPoint velocity, WorldPoint acceleration, uint32_t typeValue) {
  Begin(position, velocity, acceleration, typeValue);
  particleSprite = Row(kMarkRow);
  toEmit = 1;
}

void DebrisEmitter::Start(WorldPoint position, WorldPoint velocity, WorldPoint acceleration, uint32_t typeValue) {
  Begin(position, velocity, acceleration, typeValue);
  particleSprite = Row(kDebrisRow);
  // The caller passes the number of pieces in velocity.x: 25 is cut to 10, and -3 becomes 0, which
  // ends the effect at its first update.
  toEmit = std::clamp(static_cast<int>(velocity.x), 0, kMostDebris);
}

bool DebrisEmitter::Emit() {
  const int piece = particleCount;
  // The count read before the piece is added turns the quadrant: piece 0 leaves at 0-89 degrees,
  // piece 1 at 90-179, and piece 4 shares the first quadrant again.
  const double degrees = std::rand() % kDebrisQuadrantDegrees + kDebrisQuadrantDegrees * piece;
  const double radians = degrees * kRadiansPerDegree;
  const auto speedX = static_cast<float>(std::rand() % kDebrisSpeedSpread + kDebrisSlowest);
  const auto speedY = static_cast<float>(std::rand() % kDebrisSpeedSpread + kDebrisSlowest);
  // The pieces fly on their own: the emitter's motion (the piece count) is no acceleration.
  if (!EmitWith({x, y},
                {static_cast<float>(std::cos(radians)) * speedX, static_cast<float>(std::sin(radians)) * speedY}, {}))
    return false;
  // Add puts new particles at the head of the list, so particles is the piece just emitted.
  if (pools != nullptr && pools->system != nullptr) pools->system->SpawnLinked({x, y}, particles, kEffectDebrisTrail);
  return true;
}

void DebrisEmitter::Update() {
  UpdateParticles();
  while (toEmit > 0 && Emit()) {
  }
  toEmit = 0;
  if (particleCount == 0) alive = 0;
}

void SprayEmitter::Start(WorldPoint position, WorldPoint velocity, WorldPoint acceleration, uint32_t typeValue) {
  Begin(position, velocity, acceleration, typeValue);
  particleSprite = Row(kSprayRow);
  toEmit = kSprayFirst + std::rand() % kSpraySpread;
}

void SprayEmitter::Update() {
  UpdateParticles();
  const WorldPoint v{velocityX, velocityY};
  while (toEmit > 0) {
    int bend = std::rand() % kSprayBendSpread - kSprayBendHalf;
    // A bend of 0 would send both drops of a pair along the same path.
    if (bend == 0) bend = 1;
    const auto b = static_cast<float>(bend);
    // With v = (4, 0) and b = 2 the pair leaves at (4, -8) and (4, 8).
    if (!EmitWith({x, y}, {v.x - b * v.y, v.y - b * v.x}, {accelerationX, accelerationY})) break;
    // EmitWith has already lowered toEmit, so an odd count such as 5 ends with a single drop.
    if (toEmit > 0 && !EmitWith({x, y}, {v.x + b * v.y, v.y + b * v.x}, {accelerationX, accelerationY})) break;
  }
  toEmit = 0;
  if (particleCount == 0) alive = 0;
}
