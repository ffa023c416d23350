/*
 * Sizes and draws an object, keeps track of the sectors it is filed in and tests it against
 * others. The half sizes from the sprite record feed both overlap tests, so a new record changes
 * collisions as well as the picture. Each entry of sectorIds names the sector whose chain runs
 * through the link pair at the same index, so the two must change together.
 */
#include "game/objects/game_object.h"

#include <cmath>

#include "engine/veldrakon.h"

GameObject::GameObject(uint32_t kindValue, uint32_t subtypeValue, const SpriteRecord* sprite)
    : kind(kindValue), subtype(subtypeValue) {
  SetSpriteRecord(sprite);
}

void GameObject::SetSpriteRecord(const SpriteRecord* sprite) {
  spriteRecord = sprite;
  // A null record stops the drawing but leaves the last sizes in force for collisions.
  if (sprite == nullptr) return;
  halfWidth = sprite->halfWidth;
  halfHeight = sprite->halfHeight;
  radius = (halfWidth + halfHeight) / 2;
}

void GameObject::Draw() {
  if (spriteRecord == nullptr || spriteRecord->sprite == nullptr) return;
  // The frame is a signed byte drawn as the 16-bit frame number it extends to.
  const auto frameNumber = static_cast<unsigned short>(static_cast<int16_t>(frame));
  spriteRecord->sprite->Blt(SpriteDrawX(*this), SpriteDrawY(*this), frameNumber);
}

void GameObject::ResetLinks() {
  list = {};
  for (int i = 0; i < kSectorSlots; ++i) {
    sectorLinks[i] = {};
    sectorIds[i] = kFreeSlot;
  }
}

int8_t GameObject::FreeCellSlot() const {
  for (int8_t i = 0; i < kSectorSlots; ++i)
    if (sectorIds[i] == kFreeSlot) return i;
  return -1;
}

int8_t GameObject::FindCellSlot(uint8_t sectorId) const {
  for (int8_t i = 0; i < kSectorSlots; ++i)
    if (sectorIds[i] == sectorId) return i;
  return -1;
}

// The cursor lives in the object, so a walk must run until -1; one left early makes the next walk
// start partway.
int GameObject::NextCellSlot() {
  while (slotCursor >= 0 && slotCursor < kSectorSlots) {
    const uint8_t id = sectorIds[slotCursor++];
    if (id != kFreeSlot) return id;
  }
  slotCursor = 0;
  return -1;
}

bool GameObject::BoxOverlap(const GameObject& o) const {
  return std::fabs(x - o.x) <= halfWidth + o.halfWidth && std::fabs(y - o.y) <= halfHeight + o.halfHeight;
}

// Circles that just touch do not overlap, while boxes that just touch do.
bool GameObject::CircleOverlap(const GameObject& o) const {
  const float dx = x - o.x, dy = y - o.y, r = radius + o.radius;
  return dx * dx + dy * dy < r * r;
}
