/*
 * Feeds a table of placements, scales and views to VkClipRects and compares the returned flag, the
 * destination rectangle and the source rectangle with worked values. The cases cover scaling,
 * truncation, cutting at the view's edges and placements that leave nothing to draw.
 */
#include "engine/clip_rects.h"

#include <gtest/gtest.h>

namespace {

// Used inside EXPECT_TRUE because gtest's own comparison templates would not find an operator in
// an unnamed namespace.
bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(ClipRects, PlacementScaledAndCutToTheView) {
  struct Case {
    const char* name;
    // Position, then size; a size of -1 takes the source's own, while 0 draws nothing.
    VkClipPlacement placement;
    double sx, sy;
    RECT view;
    bool drawn;
    RECT dst, src;
  };
  const RECT full{0, 0, 640, 480};
  const Case cases[] = {
      {"own size at scale 1", {10, 20, -1, -1}, 1, 1, full, true, {10, 20, 330, 260}, {0, 0, 320, 240}},
      // 640 wide from x 20: the 20 beyond the view are 10 source pixels.
      {"own size times the scale", {10, 20, -1, -1}, 2, 0.5, full, true, {20, 10, 640, 130}, {0, 0, 310, 240}},
      {"given size times the scale", {0, 0, 100, 50}, 2, 2, full, true, {0, 0, 200, 100}, {0, 0, 320, 240}},
      {"positions truncate toward zero", {10.9, -0.5, 20, 10}, 1, 1, full, true, {10, 0, 30, 10}, {0, 0, 320, 240}},
      {"width 0 draws nothing", {0, 0, 0, 100}, 1, 1, full, false, {}, {}},
      {"height 0 draws nothing", {0, 0, 100, 0}, 1, 1, full, false, {}, {}},
      {"a size that scales to nothing", {0, 0, 0.4, 10}, 1, 1, full, false, {}, {}},
      // Cut 40 of 640 destination pixels on the left: 40 x 320 / 640 = 20 source pixels.
      {"cut on the left", {-20, 0, 320, 240}, 2, 1, full, true, {0, 0, 600, 240}, {20, 0, 320, 240}},
      // 5 and 30 of 320 cut at the sides; 10 of 260 at the top and the bottom are 9.2 source rows.
      {"cut on every side", {0, -10, -1, 260}, 1, 1, RECT{5, 0, 290, 240}, true, {5, 0, 290, 240}, {5, 9, 290, 231}},
      {"wholly outside", {700, 0, -1, -1}, 1, 1, full, false, {}, {}},
      {"far outside does not overflow", {-1e300, 0, 1e300, -1}, 1, 1, full, false, {}, {}},
  };
  for (const Case& c : cases) {
    RECT dst{}, src{};
    // The source is 320 x 240 throughout. Scale applies to position as well as size: y 20 at 0.5
    // starts at 10, and 240 rows become 120, ending at 130.
    const bool drawn = VkClipRects(c.placement, c.sx, c.sy, 320, 240, c.view, &dst, &src);
    EXPECT_EQ(drawn, c.drawn) << c.name;
    // Undrawn cases list empty rectangles, so only the flag is compared for them.
    if (!drawn || !c.drawn) continue;
    EXPECT_TRUE(dst == c.dst) << c.name << ": " << dst.left << "," << dst.top << "," << dst.right << "," << dst.bottom;
    EXPECT_TRUE(src == c.src) << c.name << ": " << src.left << "," << src.top << "," << src.right << "," << src.bottom;
  }
}

}  // namespace
