// Turning one palette of a texture file into a sprite, the way the match's panels load their
// art, and the scale zone that keeps small interface art sharp.
#pragma once
#include <cstdint>

#include "game/screens.h"

class VELDRAKON;
class ___VKSPRITE___;

// The scale zone of glyphs and panels from one texture's size, on every palette of the group.
void SetInterfaceScaleZone(VELDRAKON& engine, long group, long width, long height);

// Reads the file into a fresh group (calling progress while it reads) and makes a sprite on
// the layer with one frame per texture of the palette, in map mode 4. The new group id; the
// sprite stays null when it cannot be made.
long LoadSpriteFromTextureFile(VELDRAKON& engine, ___VKSPRITE___*& sprite, const char* fileName, long layer,
                               long zOrder, uint8_t palette, uint8_t scaleZone, unsigned long caps,
                               ProgressCallback progress);
