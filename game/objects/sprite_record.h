// One row of a sprite table: where a sprite is drawn from an object's centre, the object's
// collision half sizes, and the engine sprite base that draws its frames.
#pragma once

class ___VKSPRITE___;

struct SpriteRecord {
  float offsetX = 0;  // subtracted from the object's x
  float offsetY = 0;  // added to the object's y
  float halfWidth = 0;
  float halfHeight = 0;
  ___VKSPRITE___* sprite = nullptr;
};
