// Puffs: repair sparks, smoke and the trails of missiles and debris. Each plays its frames
// forwards and back; the moving ones drift, the sparks also spin.
#include "base/frame_clock.h"
#include "engine/veldrakon.h"
#include "game/effects/effect_types.h"
#include "game/effects/particles.h"

namespace {

constexpr double kSparkStepSeconds = 0.03, kPuffStepSeconds = 0.02;
constexpr int16_t kSparkTurnDegrees = 15;

// The types left out stay where they were laid but keep their velocity, which Draw needs for those
// drawn behind their place.
bool Moves(uint32_t type) {
  return type == kEffectRepairSparks || type == kEffectSmokePuff || type == kEffectSlowTrail ||
         type == kEffectLaunchTrail;
}

// Exhaust trails are drawn one velocity behind the place they were laid.
bool DrawnBehind(uint32_t type) { return type == kEffectMissileTrail || type == kEffectRepeaterTrail; }

}  // namespace

void PuffParticle::Start(WorldPoint position, WorldPoint velocity, WorldPoint acceleration, uint32_t typeValue,
                         const SpriteRecord* sprite) {
  Particle::Start(position, velocity, acceleration, typeValue, sprite);
  pingPongForwards = 1;
  rotation = 0;
  if (typeValue == kEffectRepairSparks) {
    // Twice the steps give the sparks time to play back again. With 8 frames another puff reaches
    // frame 7 at step 7 and dies at step 8, while sparks go on to step 16.
    life *= 2;
    stepInterval = kSparkStepSeconds;
  } else {
    stepInterval = kPuffStepSeconds;
  }
}

// Turns at both ends without showing an end frame twice: 4 frames run 0, 1, 2, 3, 2, 1, 0, 1.
void PuffParticle::PingPong() {
  const long count = FrameCount();
  // With a single frame the turn at the bottom would step to frame 1, which does not exist.
  if (count <= 1) {
    frame = 0;
    return;
  }
  if (pingPongForwards != 0) {
    if (frame + 1 < count) {
      ++frame;
      return;
    }
    pingPongForwards = 0;
  }
  if (frame > 0) {
    --frame;
    return;
  }
  pingPongForwards = 1;
  ++frame;
}

void PuffParticle::Update() {
  if (!StepDue()) return;
  PingPong();
  Age();
  if (!Moves(type)) return;
  velocityX += accelerationX;
  velocityY += accelerationY;
  // The remainder keeps the angle below 360: 345 + 15 becomes 0.
  if (type == kEffectRepairSparks) rotation = static_cast<int16_t>((rotation + kSparkTurnDegrees) % 360);
  x += velocityX;
  y += velocityY;
}

void PuffParticle::Draw() {
  if (spriteRecord == nullptr || spriteRecord->sprite == nullptr) return;
  const float ox = spriteRecord->offsetX, oy = spriteRecord->offsetY;
  if (type == kEffectRepairSparks) {
    spriteRecord->sprite->RotateBlt(x - ox, y - oy, rotation, static_cast<unsigned short>(frame));
  } else if (DrawnBehind(type)) {
    DrawAt(x - velocityX - ox, y - velocityY + oy);
  } else {
    DrawAt(x - ox, y + oy);
  }
}
