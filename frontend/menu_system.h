// MenuSystem: the menus between the splash and a match. The shell fills its input fields and
// drives Init, Frame and Shutdown; it has no screens of its own, so a menu frame draws nothing.
#pragma once
#include <cstdint>

#include "game/match_settings.h"

class MenuSystem {
public:
  // Builds the menu, calling the progress callback (when given) while it loads. Always 1.
  int Init(void (*progress)());
  void Frame();
  void Shutdown();

  uint32_t click = 0;         // left button released since the last frame
  uint32_t eraseFlags[6] = {};
  uint8_t typedChars[6] = {};
  uint32_t slideOut = 0;      // the menu slides out before a match starts
  float panelPosition = 0;    // the sliding panel's position during the slide-out
  MatchSettings matchSettings;
  bool built = false;
};

extern MenuSystem TheMenuSystem;
