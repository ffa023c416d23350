#include "app/frame_limiter.h"

#include "game/game.h"
#include "app/shell_state.h"
#include "platform/time.h"

uint32_t FrameLimiterIntervalMs(uint32_t rate) { return 1000 / (rate ? rate : 1); }

void WaitFrameInterval(uint32_t rate) {
  uint32_t interval = FrameLimiterIntervalMs(rate);
  // Sleeps rather than yields, so a window with nothing to do leaves the processor idle; the
  // frame is due at the same tick either way. Unsigned difference: correct across the wrap.
  for (uint32_t waited = plat::TickCount() - LastFrameStamp; waited < interval;
       waited = plat::TickCount() - LastFrameStamp) {
    plat::Sleep(interval - waited);
  }
  LastFrameStamp = plat::TickCount();
}

void LimitFrameRate(Game& game, uint32_t rate) {
  if (game.engine.IsWindowedMode()) WaitFrameInterval(rate);
}
