// The application states of the main loop, held in Game::AppState.
#pragma once
#include <cstdint>

constexpr uint32_t kAppStatePregame = 0;      // back to the pre-game settings dialog
constexpr uint32_t kAppStateSplash = 1;       // start-up splash (the initial state)
constexpr uint32_t kAppStateMenu = 2;         // menus
constexpr uint32_t kAppStateHost = 4;         // hosted match
constexpr uint32_t kAppStateClient = 8;       // joined match
constexpr uint32_t kAppStatePractice = 16;    // practice match
constexpr uint32_t kAppStateTransition = 18;  // screen transition into a match

constexpr bool IsMatchState(uint32_t state) {
  return state == kAppStateHost || state == kAppStateClient || state == kAppStatePractice;
}
