#include "base/frame_clock.h"
#include "frontend/splash.h"

namespace {
// The two logos' fades and holds together.
constexpr double kSplashSeconds = 15.2;
}  // namespace

// There are no logos to load.
Splash::Splash(VELDRAKON&) {}

// No logos are drawn, but the splash lasts as long as its two logos' fades and holds, counted in
// game time.
int Splash::Run() {
  if (startTime_ < 0) startTime_ = GameTime;
  return GameTime - startTime_ >= kSplashSeconds ? 1 : 0;
}
