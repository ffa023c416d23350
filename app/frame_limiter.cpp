#include "app/frame_limiter.h"

#include "app/shell_state.h"
#include "game/game.h"
#include "platform/time.h"

uint32_t FrameLimiterIntervalMs(uint32_t rate) { return 1000 / (rate ? rate : 1); }

void WaitFrameInterval(uint32_t rate) {
  uint32_t interval = FrameLimiterIntervalMs(rate);
  // Sleeps rather than yields, so a window with nothing to do leaves the processor idle; it
  // wakes as the tick turns, so the frames come at the rate yields gave. Unsigned difference:
  // correct across the tick count's wrap.
  while (plat::TickCount() - LastFrameStamp < interval) plat::SleepUntilTick(LastFrameStamp + interval);
  LastFrameStamp = plat::TickCount();
}

void LimitFrameRate(Game& game, uint32_t rate) {
  if (game.engine.IsWindowedMode()) WaitFrameInterval(rate);
}
