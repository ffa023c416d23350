#include "frontend/splash.h"

#include "base/frame_clock.h"

namespace {
// The two logos' fades and holds together.
constexpr double kSplashSeconds = 15.2;
}  // namespace

// Does the least its callers need until the splash piece lands: no logos to load.
Splash::Splash(VELDRAKON&) {}

// Does the least its callers need until the splash piece lands: no logos, but it lasts as
// long as the logos will, counted in game time.
int Splash::Run() {
  if (startTime_ < 0) startTime_ = GameTime;
  return GameTime - startTime_ >= kSplashSeconds ? 1 : 0;
}
