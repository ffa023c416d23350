/*
 * Turns mouse counts into cursor pixels: MoveBy adds the counts left over from earlier moves,
 * scales the sum and clamps the result.
 */
#include "game/input/cursor.h"

#include <algorithm>

int GameCursor::Scale(int counts, int* remainder) const {
  switch (speed_) {
    case 0:
    case 1: {
      const int divisor = speed_ == 0 ? 3 : 2;
      *remainder = counts % divisor;  // keeps its sign, so slow motions either way add up
      return counts / divisor;
    }
    case 2: return counts;
    case 3: return counts * 2;
    default: return counts * 3;
  }
}

void GameCursor::MoveBy(int dx, int dy) {
  dx += remainderX_;
  dy += remainderY_;
  // Cleared first because Scale writes a remainder only at speeds 0 and 1. At speed 0, moves of 4
  // and 5 give 1 pixel, then (5 + 1) / 3 = 2.
  remainderX_ = remainderY_ = 0;
  x_ += Scale(dx, &remainderX_);
  y_ += Scale(dy, &remainderY_);
  Clamp();
}

void GameCursor::Clamp() {
  x_ = std::clamp(x_, 0, kMaxX);
  y_ = std::clamp(y_, 0, kMaxY);
}
