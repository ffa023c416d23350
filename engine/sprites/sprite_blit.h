// The one place where a queued sprite entry reaches the palette's blits.
#pragma once

#include "engine/veldrakon.h"

// One entry ready to draw: target pixel, texture, and the entry's own data.
struct VkSpriteDraw {
  const ___VKSPRITE___* sprite;
  TEXPAL* palette;
  long texture;
  long x, y;
  const ___VKSPRITE___::Entry* entry;
  unsigned long caps;
  const RECT* view;
  double scaleX, scaleY;
  // Without hardware stretching a stretched entry's palette is moved to system memory first.
  bool hardwareStretch = true;
};

// 0 drawn, -1 failed.
using VkSpriteBlitter = long (*)(const VkSpriteDraw& draw);
// Replaces the drawing of entries (tests and benchmarks record them); null restores the palettes.
VELDRAKON_API void VkSetSpriteBlitter(VkSpriteBlitter blitter);
long VkSpriteBlit(const VkSpriteDraw& draw);
