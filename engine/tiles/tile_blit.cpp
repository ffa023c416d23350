// Tiles draw nothing until the palettes' blits exist; this is the one function that changes
// when they do.
#include "engine/tiles/tile_blit.h"

long VkTileBlit(TEXPAL&, uint32_t, long, long, uint8_t, const RECT*) { return 0; }
