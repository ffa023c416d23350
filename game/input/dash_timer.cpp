/*
 * Adds dash bits to a command word by comparing it with the previous one and remembering when each
 * direction was released.
 */
#include "game/input/dash_timer.h"

#include "game/input/command_bits.h"

namespace {
constexpr uint32_t kMoveBits[4] = {CommandBits::kMoveUp, CommandBits::kMoveDown, CommandBits::kMoveLeft,
                                   CommandBits::kMoveRight};
constexpr uint32_t kDashBits[4] = {CommandBits::kDashUp, CommandBits::kDashDown, CommandBits::kDashLeft,
                                   CommandBits::kDashRight};
}  // namespace

uint32_t DashTimer::Apply(uint32_t word, uint32_t previous, double gameTime) {
  for (int d = 0; d < 4; ++d) {
    const bool held = (word & kMoveBits[d]) != 0;
    // Released at 10.00 and pressed at 10.10, a key dashes through 10.15. The starting -1e9 keeps
    // a first press from dashing.
    if (!held && (previous & kMoveBits[d]) != 0) released_[d] = gameTime;
    if (held && gameTime - released_[d] <= kDashWindowSeconds) word |= kDashBits[d];
  }
  return word;
}

void DashTimer::Reset() {
  for (double& t : released_) t = -1e9;
}
