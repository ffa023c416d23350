/*
 * Picks a skin by screen width and turns its pixels that differ from the key into a window region.
 */
#include "pregame/skin_shape.h"

namespace {
constexpr int kSmallScreenWidth = 640;
constexpr int kMediumScreenWidth = 800;
}  // namespace

SkinChoice ChooseSkin(int screenWidth) {
  if (screenWidth <= kSmallScreenWidth) return {"mech3.bmp", 5, 5};
  if (screenWidth <= kMediumScreenWidth) return {"mech.bmp", 132, 199};
  return {"mech2.bmp", 173, 249};
}

HRGN SkinRegion(const Bitmap& skin, uint32_t key) {
  HRGN region = plat::CreateRectRgn(0, 0, 0, 0);
  for (uint32_t y = 0; y < skin.Height(); ++y) {
    const uint32_t* row = skin.Row(y);
    uint32_t x = 0;
    while (x < skin.Width()) {
      while (x < skin.Width() && row[x] == key) ++x;
      // Each run covers start up to but not including x: key, key, A, B, key gives 2 to 4.
      const uint32_t start = x;
      while (x < skin.Width() && row[x] != key) ++x;
      // Key pixels at the end of a row leave an empty run.
      if (x == start) continue;
      HRGN run = plat::CreateRectRgn(start, y, x, y + 1);
      plat::CombineRgn(region, region, run, RGN_OR);
      plat::DeleteObject(run);
    }
  }
  return region;
}
