// The one place where a tile's texture reaches the palette's blits.
#pragma once

#include <cstdint>

#include "engine/veldrakon.h"

class TEXPAL;

// Draws texture k of the palette with its top left corner at (x, y); widen bit 0 one more column,
// bit 1 one more row; clip null: unclipped. 0 drawn, -1 failed.
long VkTileBlit(TEXPAL& palette, uint32_t k, long x, long y, uint8_t widen, const RECT* clip);
