/*
 * Computes the menus' geometry from a text's length and style. TextButtonRect and CenterTextX
 * share one metrics table, so a centred text and its button agree in width. Widths are character
 * count times a fixed advance, spaces included. Nothing is kept between calls; callers store the
 * positions and pass them back in.
 */
#include "frontend/menu_layout.h"

#include <cstring>

#include "base/frame_clock.h"

namespace {

struct StyleMetrics {
  float advance;  // the button's width per character
  float height;
};
constexpr StyleMetrics kStyleMetrics[] = {{40, 30}, {22, 20}, {14, 12}, {7, 9}};

const StyleMetrics* Metrics(short style) { return style >= 1 && style <= 4 ? &kStyleMetrics[style - 1] : nullptr; }

float Length(const char* text) { return text ? static_cast<float>(std::strlen(text)) : 0; }

constexpr float kLargeLineStep = 45;
constexpr float kCentreLineOffset[] = {15, 10, 6, 4};
constexpr float kSlideSnap = 8;

}  // namespace

bool TextButtonRect(const char* text, float x, float y, short style, RECT& rect) {
  const StyleMetrics* m = Metrics(style);
  if (!m) return false;
  rect.left = static_cast<int32_t>(x);
  rect.top = static_cast<int32_t>(y);
  rect.right = static_cast<int32_t>(x + Length(text) * m->advance);
  rect.bottom = static_cast<int32_t>(y + m->height);
  return true;
}

RECT ArrowButtonRect(long x, long y) {
  constexpr long kArrowWidth = 18, kArrowHeight = 12;
  return RECT{x, y, x + kArrowWidth, y + kArrowHeight};
}

float CenterTextX(const char* text, short style) {
  const StyleMetrics* m = Metrics(style);
  if (!m) return 0;
  // Four large characters are 4 * 40 = 160 px wide, so they start at 512 - 80 = 432.
  return kMenuIdealWidth * 0.5f - Length(text) * m->advance * 0.5f;
}

float LayoutTextY(float previous, short style, int first, int upward) {
  if (style < 1 || style > 4) return 0;
  const float centre = kMenuIdealHeight * 0.5f - kCentreLineOffset[style - 1];
  if (style != 1 || first) return centre;
  return upward ? previous - kLargeLineStep : previous + kLargeLineStep;
}

float SlideToward(float target, float current, long speed, long mode) {
  // The test is one-sided: with a target of 100 in mode 1, anything under 108 snaps. A step that
  // overshoots on a slow frame therefore lands on the target at the next call.
  if ((mode == kSlideFromBelow || mode == kSlideFromRight) && current < target + kSlideSnap) return target;
  if ((mode == kSlideFromAbove || mode == kSlideFromLeft) && current > target - kSlideSnap) return target;
  const float step = static_cast<float>(speed / FrameRate);
  if (current > target) return current - step;
  if (current < target) return current + step;
  return target;
}
