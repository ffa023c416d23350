/*
 * Moves an object by its velocity each frame, then has the current world check it against the
 * map's edges and file it by its new position.
 */
#include "game/objects/moving_object.h"

#include "base/frame_clock.h"

namespace {
ObjectWorld* world = nullptr;
}

void SetObjectWorld(ObjectWorld* w) { world = w; }
ObjectWorld* CurrentObjectWorld() { return world; }

MovingObject::MovingObject(uint32_t kindValue, uint32_t subtypeValue, const SpriteRecord* sprite)
    : GameObject(kindValue, subtypeValue, sprite) {}

void MovingObject::Move() {
  previousX = x;
  previousY = y;
  const double scale = static_cast<double>(GameSpeedPercent) / FrameRate;
  x = static_cast<float>(x + velocityX * scale);
  y = static_cast<float>(y + velocityY * scale);
  // Without a world the object still moves, but it is neither checked against the edges nor filed.
  if (world == nullptr) return;
  if (x < 0 || x >= world->MapWidth() || y < 0 || y >= world->MapHeight()) {
    remove = 1;
    return;
  }
  world->InsertInSector(this);
}
