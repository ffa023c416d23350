// Which skin the dialog wears on a screen, and the window shape its pixels give.
#pragma once
#include <cstdint>

#include "platform/region.h"
#include "pregame/skin_bitmap.h"

struct SkinChoice {
  const char* file;
  int originX, originY;  // where the controls' top-left corner goes
};

inline constexpr uint32_t kSkinKeyColour = 0x00FF00;

SkinChoice ChooseSkin(int screenWidth);
// The union of every row's runs of pixels that differ from the key.
HRGN SkinRegion(const Bitmap& skin, uint32_t key);
