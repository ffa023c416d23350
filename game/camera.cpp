/*
 * Moves the camera toward a target once per Follow call and passes the resulting view to the
 * engine's map layers. Follow updates the position, derives the view origin from it, and takes the
 * difference from the previous origin as the movement that Apply feeds to the parallax layers. The
 * three globals report the state of the easing to other code.
 */
#include "game/camera.h"

#include <cmath>

#include "base/frame_clock.h"
#include "engine/veldrakon.h"

uint32_t CameraOnTarget = 0;
uint32_t CameraMoving = 0;
uint32_t CameraSkipArrival = 0;

namespace {

constexpr float kHalfViewWidth = 512, kHalfViewHeight = 384;
constexpr float kFullSpeedDistance = 230;
constexpr float kDriftFactor = 0.1f;
constexpr float kParallaxFactor = 0.2f;

// The target moved so that a view centred on it stays inside the map.
WorldPoint ClampTarget(WorldPoint t, float width, float height) {
  // On a map 2000 wide, x 100 becomes 512 and x 1900 becomes 1488.
  if (t.x < kHalfViewWidth)
    t.x = kHalfViewWidth;
  else if (t.x + kHalfViewWidth > width)
    t.x = width - kHalfViewWidth;
  if (t.y <= kHalfViewHeight)
    t.y = kHalfViewHeight;
  else if (t.y + kHalfViewHeight > height)
    t.y = height - kHalfViewHeight;
  return t;
}

}  // namespace

void Camera::Reset(float x, float y) {
  position = previousPosition = {x, y};
  // With the origin at zero, the next Follow counts the whole new view origin as movement for the
  // parallax layers.
  viewOrigin = viewDelta = previousViewOrigin = {};
  speed = 0;
  flags = kCameraClamp;
}

void Camera::Follow(WorldPoint target, VELDRAKON& engine, long mainLayer) {
  previousPosition = position;
  CameraOnTarget = 0;
  const float width = static_cast<float>(engine.GetTileMapWidthInPixels(mainLayer));
  const float height = static_cast<float>(engine.GetTileMapHeightInPixels(mainLayer));
  if ((flags & kCameraEase) == 0) {
    position = target;
    CameraOnTarget = 1;
  } else {
    const WorldPoint aim = ClampTarget(target, width, height);
    const float dx = aim.x - position.x, dy = aim.y - position.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    // Also keeps the divisions by d below away from zero.
    if (d > 1) {
      // The speed falls in proportion inside 230 pixels: at 115 with followSpeed 15 it is 7.5.
      speed = d >= kFullSpeedDistance ? followSpeed : d / kFullSpeedDistance * followSpeed;
      const float step = static_cast<float>(speed * GameSpeedPercent / FrameRate);
      position.x += dx / d * step;
      position.y += dy / d * step;
      CameraMoving = 1;
    } else {
      position = target;
      if (CameraSkipArrival != 0) {
        CameraSkipArrival = 0;
      } else {
        CameraOnTarget = 1;
        CameraMoving = 0;
      }
    }
  }
  previousViewOrigin = viewOrigin;
  viewOrigin = ViewOrigin(position, width, height, (flags & kCameraClamp) != 0);
  viewDelta = {previousViewOrigin.x - viewOrigin.x, previousViewOrigin.y - viewOrigin.y};
  Apply(engine);
}

void Camera::Apply(VELDRAKON& engine) {
  long k = 0;
  for (MapLayerRecord& layer : layers) {
    if (layer.mainLayer != 0) {
      engine.SetCameraPos(k, viewOrigin.x, viewOrigin.y);
    } else {
      // viewDelta is old minus new, so a view moving 10 right adds 2 here. Each call adds drift
      // and movement again, so Apply belongs once after each view update.
      layer.cameraX += layer.driftX * kDriftFactor - viewDelta.x * kParallaxFactor;
      layer.cameraY += layer.driftY * kDriftFactor - viewDelta.y * kParallaxFactor;
      engine.SetCameraPos(k, layer.cameraX, layer.cameraY);
    }
    ++k;
  }
}
