/*
 * Gives the particle kinds their step times, lifetimes and motion. A Start uses Particle::Start
 * when life is simply the frame count, or Begin when it works out its own frame and life. Values
 * that differ from the common start are set after that call, which would overwrite them. The
 * Update overrides keep the base rule that nothing changes until StepDue says so.
 */
#include "game/effects/particles.h"

#include <algorithm>
#include <cstdlib>

#include "base/frame_clock.h"
#include "engine/veldrakon.h"
#include "game/effect_system.h"
#include "game/effects/effect_pools.h"
#include "game/effects/effect_types.h"

namespace {

constexpr double kBlastStepSeconds = 0.03;
constexpr double kSpawnFlashStepSeconds = 0.05, kItemFlashStepSeconds = 0.035;
constexpr double kMarkFirstStepSeconds = 10, kMarkStepSeconds = 20;
constexpr double kTrailStepSeconds = 0.02;
constexpr double kBeamStepSeconds = 0.042;
constexpr int32_t kBeamLastFrame = 19, kBeamLongestLife = 20, kBeamDamagePerStep = 9, kBeamStepsPerLevel = 4;
constexpr double kDebrisStepSeconds = 0.07;
constexpr int kDebrisStartFrames = 5;
constexpr double kSprayStepSeconds = 0.15;
constexpr float kSprayGrowth = 2;

}  // namespace

void BlastParticle::Start(WorldPoint position, WorldPoint velocity, WorldPoint acceleration, uint32_t typeValue,
                          const SpriteRecord* sprite) {
  Particle::Start(position, velocity, acceleration, typeValue, sprite);
  stepInterval = kBlastStepSeconds;
}

void FlashParticle::Start(WorldPoint position, WorldPoint velocity, WorldPoint acceleration, uint32_t typeValue,
                          const SpriteRecord* sprite) {
  Particle::Start(position, velocity, acceleration, typeValue, sprite);
  stepInterval = typeValue == kEffectItemFlash ? kItemFlashStepSeconds : kSpawnFlashStepSeconds;
}

void MarkParticle::Start(WorldPoint position, WorldPoint velocity, WorldPoint acceleration, uint32_t typeValue,
                         const SpriteRecord* sprite) {
  Begin(position, velocity, acceleration, typeValue, sprite);
  frame = 1;
  life = 1;
  // Begin makes the first step due at once; putting it off keeps the mark in place for ten
  // seconds, and that step then takes its single life.
  nextStep = GameTime + kMarkFirstStepSeconds;
  stepInterval = kMarkStepSeconds;
}

void TrailParticle::Start(WorldPoint position, WorldPoint velocity, WorldPoint acceleration, uint32_t typeValue,
                          const SpriteRecord* sprite) {
  Begin(position, velocity, acceleration, typeValue, sprite);
  const auto count = static_cast<int32_t>(FrameCount());
  // Starting on the last frame makes the first step wrap to frame 0: with 8 frames the trail
  // begins at frame 7 with 7 steps to live.
  frame = std::max(0, count - 1);
  life = count - 1;
  stepInterval = kTrailStepSeconds;
}

void TrailParticle::StartValued(WorldPoint position, int32_t value, int32_t /*mode*/, const SpriteRecord* sprite) {
  Begin(position, {}, {}, kEffectBeamTrail, sprite);
  // More damage means a longer glow from an earlier frame: damage 20 gives (2 + 1) * 4 = 12 steps
  // from frame 8, while 36 and above reach the limit of 20 steps from frame 0.
  life = std::min(kBeamLongestLife, (value / kBeamDamagePerStep + 1) * kBeamStepsPerLevel);
  frame = kBeamLongestLife - life;
  stepInterval = kBeamStepSeconds;
}

void TrailParticle::Update() {
  if (!StepDue()) return;
  if (type != kEffectBeamTrail) {
    StepInPlace();
    return;
  }
  // The beam's frames stop at the last one instead of wrapping, so the glow does not start over.
  frame = std::min(frame + 1, kBeamLastFrame);
  Age();
}

void DebrisParticle::Start(WorldPoint position, WorldPoint velocity, WorldPoint acceleration, uint32_t typeValue,
                           const SpriteRecord* sprite) {
  Begin(position, velocity, acceleration, typeValue, sprite);
  frame = std::rand() % kDebrisStartFrames;
  // Only the frames still ahead are played: with 12 frames and a start at 3, the piece lives 9
  // steps.
  life = static_cast<int32_t>(FrameCount()) - frame;
  stepInterval = kDebrisStepSeconds;
}

void DebrisParticle::Update() {
  if (!StepDue()) return;
  StepInPlace();
  Move();
  // Checked after the move, so the blast starts where the piece ended. The emitter removes the
  // dead piece in the same update, so there is just one blast.
  if (alive == 0 && pools != nullptr && pools->system != nullptr) pools->system->SpawnAt(kEffectSmallBlast, {x, y});
}

void SprayParticle::Start(WorldPoint position, WorldPoint velocity, WorldPoint acceleration, uint32_t typeValue,
                          const SpriteRecord* sprite) {
  Particle::Start(position, velocity, acceleration, typeValue, sprite);
  stepInterval = kSprayStepSeconds;
}

void SprayParticle::Update() {
  if (!StepDue()) return;
  StepInPlace();
  // The speed doubles at each step: from 1 the drop moves 2, then 4, then 8.
  velocityX *= kSprayGrowth;
  velocityY *= kSprayGrowth;
  x += velocityX;
  y += velocityY;
}
