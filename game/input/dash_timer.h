// Double-tap dashes: a movement key pressed again within 0.15 s of its release sets its dash
// bit in every frame until 0.15 s after that release.
#pragma once
#include <cstdint>

class DashTimer {
public:
  static constexpr double kDashWindowSeconds = 0.15;

  // The word with its dash bits, from this frame's word, the mech's previous word and the
  // game time in seconds.
  uint32_t Apply(uint32_t word, uint32_t previous, double gameTime);
  void Reset();

private:
  // Release time of up, down, left, right; far in the past until a first release.
  double released_[4] = {-1e9, -1e9, -1e9, -1e9};
};
