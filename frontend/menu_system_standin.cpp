#include "frontend/menu_system.h"

#include "base/frame_clock.h"
#include "platform/time.h"

namespace {
// The menu's build runs its loading pump for about 2 s, so that what comes in while a menu
// loads (a close, typing) meets a loading pump.
constexpr int kInitProgressSteps = 125;
constexpr uint32_t kInitStepMs = 16;
}  // namespace

// A menu with no screens: it loads nothing, but drives its progress callback for the time a
// menu's build takes.
int MenuSystem::Init(void (*progress)()) {
  if (progress)
    for (int i = 0; i < kInitProgressSteps; ++i) {
      progress();
      plat::Sleep(kInitStepMs);
    }
  built = true;
  return 1;
}

// Consumes the click and typing, and puts the game speed back to normal as every menu frame
// does.
void MenuSystem::Frame() {
  GameSpeedPercent = kDefaultGameSpeedPercent;
  click = 0;
  typedChars[0] = 0;
}

// Nothing was loaded.
void MenuSystem::Shutdown() { built = false; }

MenuSystem TheMenuSystem;
