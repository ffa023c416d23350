/*
 * Looks up unit steps in clockwise order, so odd directions are diagonals and (d + 4) % 8 reverses
 * d.
 */
#include "game/bots/nav_cell.h"

void NavDirectionStep(int direction, int32_t* columnStep, int32_t* rowStep) {
  static constexpr int8_t kSteps[8][2] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};
  if (direction < 0 || direction > 7) return;
  *columnStep = kSteps[direction][0];
  *rowStep = kSteps[direction][1];
}
