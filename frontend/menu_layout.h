// The menus' layout: button rectangles made from a text, centring, line spacing and the eased
// slide of an item toward its place. Ideal-screen pixels, x right, y down.
#pragma once
#include "platform/win_types.h"

constexpr float kMenuIdealWidth = 1024;
constexpr float kMenuIdealHeight = 768;

// The rectangle a text's button takes at (x, y) in a style, truncated to whole pixels; false
// (and the rectangle unchanged) for a style outside 1-4.
bool TextButtonRect(const char* text, float x, float y, short style, RECT& rect);
// An arrow button's rectangle at (x, y).
RECT ArrowButtonRect(long x, long y);

// The x that centres a text in a style on the ideal screen; 0 for other styles.
float CenterTextX(const char* text, short style);
// The y of a line: the large style steps 45 px up or down from the previous line (or starts on
// the centre line when first); the other styles give their centre line.
float LayoutTextY(float previous, short style, int first, int upward);

// How a sliding value comes toward its target: down (modes 1 and 4) or up (2 and 3).
enum SlideMode : long {
  kSlideFromBelow = 1,
  kSlideFromAbove = 2,
  kSlideFromLeft = 3,
  kSlideFromRight = 4,
};
// The next value of a coordinate sliding at speed px/s toward target; it snaps onto the target
// over the last 8 px.
float SlideToward(float target, float current, long speed, long mode);
