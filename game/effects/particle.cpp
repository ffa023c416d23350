/*
 * Keeps a particle's motion, frame and remaining life, and steps them by game time. The Start
 * methods fill the state through Begin; Update then does nothing until StepDue allows a step. Life
 * counts steps, not seconds, and when it runs out the particle just clears alive, leaving its
 * emitter to unlink and release it.
 */
#include "game/effects/particle.h"

#include "base/frame_clock.h"
#include "engine/veldrakon.h"

void Particle::Begin(WorldPoint position, WorldPoint velocity, WorldPoint acceleration, uint32_t typeValue,
                     const SpriteRecord* sprite) {
  x = position.x;
  y = position.y;
  velocityX = velocity.x;
  velocityY = velocity.y;
  accelerationX = acceleration.x;
  accelerationY = acceleration.y;
  type = typeValue;
  spriteRecord = sprite;
  lifeStep = 1;
  frame = 0;
  nextStep = 0;
  alive = 1;
}

void Particle::StartValued(WorldPoint position, int32_t value, int32_t /*mode*/, const SpriteRecord* sprite) {
  Begin(position, {}, {}, type, sprite);
  life = value;
}

void Particle::Start(WorldPoint position, WorldPoint velocity, WorldPoint acceleration, uint32_t typeValue,
                     const SpriteRecord* sprite) {
  Begin(position, velocity, acceleration, typeValue, sprite);
  // One step per frame of the sprite; without a sprite life is 0 and the first step ends the
  // particle.
  life = static_cast<int32_t>(FrameCount());
}

bool Particle::StepDue() {
  if (GameTime < nextStep) return false;
  // Counted from now, not from the missed time, so a long pause costs one step instead of a burst
  // of them.
  nextStep = GameTime + stepInterval;
  return true;
}

void Particle::Age() {
  life -= lifeStep;
  if (life < 1) alive = 0;
}

void Particle::StepInPlace() {
  const long count = FrameCount();
  frame = count > 0 ? static_cast<int32_t>((frame + 1) % count) : 0;
  Age();
}

void Particle::Update() {
  if (StepDue()) StepInPlace();
}

// Velocity changes first, so the acceleration already counts in this step's move.
void Particle::Move() {
  velocityX += accelerationX;
  velocityY += accelerationY;
  x += velocityX;
  y += velocityY;
}

void Particle::DrawAt(float drawX, float drawY) const {
  if (spriteRecord == nullptr || spriteRecord->sprite == nullptr) return;
  spriteRecord->sprite->Blt(drawX, drawY, static_cast<unsigned short>(frame));
}

void Particle::Draw() {
  if (spriteRecord == nullptr) return;
  DrawAt(x - spriteRecord->offsetX, y + spriteRecord->offsetY);
}

long Particle::FrameCount() const {
  return spriteRecord != nullptr && spriteRecord->sprite != nullptr ? spriteRecord->sprite->GetNumFrames() : 0;
}
