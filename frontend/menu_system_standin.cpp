#include "frontend/menu_system.h"

#include "base/frame_clock.h"
#include "platform/time.h"

namespace {
// Building the menu takes this many progress steps, so its loading pump runs for a while.
constexpr int kInitProgressSteps = 125;
constexpr uint32_t kInitStepMs = 16;
}  // namespace

// Does the least its callers need until the menu piece lands: a menu with no screens whose
// loading still drives the progress callback, as the real textures will.
int MenuSystem::Init(void (*progress)()) {
  if (progress)
    for (int i = 0; i < kInitProgressSteps; ++i) {
      progress();
      plat::Sleep(kInitStepMs);
    }
  built = true;
  return 1;
}

// Does the least its callers need until the menu piece lands: consumes the click and typing,
// and puts the game speed back to normal as every menu frame does.
void MenuSystem::Frame() {
  GameSpeedPercent = kDefaultGameSpeedPercent;
  click = 0;
  typedChars[0] = 0;
}

// Does the least its callers need until the menu piece lands: nothing was loaded.
void MenuSystem::Shutdown() { built = false; }

MenuSystem TheMenuSystem;
