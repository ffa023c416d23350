// The game cursor in the 1024 x 768 ideal screen, moved by mouse counts scaled by the mouse
// speed; slow speeds keep the counts they have not yet turned into pixels.
#pragma once
#include <cstdint>

class GameCursor {
public:
  static constexpr int kMaxX = 1024, kMaxY = 768;

  void SetSpeed(uint32_t speed) { speed_ = speed; }
  uint32_t Speed() const { return speed_; }
  void MoveBy(int dx, int dy);
  void Clamp();
  void Centre() { x_ = kMaxX / 2, y_ = kMaxY / 2; }
  void Set(int x, int y) { x_ = x, y_ = y; }
  int X() const { return x_; }
  int Y() const { return y_; }

private:
  // 0: a third, 1: a half (keeping remainders), 2: as is, 3: double, 4 and up: triple.
  int Scale(int counts, int* remainder) const;

  uint32_t speed_ = 4;
  int x_ = 0, y_ = 0;
  int remainderX_ = 0, remainderY_ = 0;
};
