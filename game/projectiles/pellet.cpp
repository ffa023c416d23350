/*
 * Launches a pellet turned aside from the burst direction and plays its animation once, which also
 * sets its lifetime. Blocks and mechs can end it sooner through the base class.
 */
#include <cmath>

#include "game/projectiles/projectiles.h"

namespace {

constexpr float kSpreadFactor = 0.04f;
constexpr double kFirstFrameSeconds = 0.05;
constexpr double kFrameSeconds = 0.065;
constexpr int kLastFrame = 7;

}  // namespace

void Pellet::Launch(uint32_t ownerIdValue, uint32_t teamValue, WorldPoint position, WorldPoint direction,
                    float launchSpeed, float extra, double lifetimeSeconds, uint8_t damageValue,
                    const WorldPoint* target) {
  // Extra -16 along (1, 0) gives k = -0.64 and (1, 0.64), normalised to about (0.84, 0.54), so
  // spread does not alter the speed.
  const float k = kSpreadFactor * extra;
  WorldPoint spread{direction.x + k * direction.y, direction.y - k * direction.x};
  if (const float length = std::hypot(spread.x, spread.y); length > 0) spread = {spread.x / length, spread.y / length};
  Projectile::Launch(ownerIdValue, teamValue, position, spread, launchSpeed, extra, 0, damageValue, target);
  // Set after the base launch, which would overwrite it.
  armTime = Now() + lifetimeSeconds;
  frameTime = Now() + kFirstFrameSeconds;
}

void Pellet::Update() {
  Arm();
  if (Now() >= frameTime) {
    frameTime = Now() + kFrameSeconds;
    // A pellet ends with its animation.
    if (frame >= kLastFrame) {
      frame = kLastFrame;
      remove = 1;
      return;
    }
    ++frame;
  }
  Move();
}
