/*
 * Follows the orb sequence across key presses, keeping the progress in OrbCodePosition between
 * calls.
 */
#include "app/orb_code.h"

#include <cstring>

#include "app/shell_state.h"
#include "base/log_line.h"
#include "game/app_state.h"

void AdvanceOrbCode(int virtualKey, uint32_t appState) {
  constexpr uint32_t kLength = sizeof(kOrbCode) - 1;
  // Virtual-key codes of letters equal their capital ASCII codes, so the key compares directly
  // with the text.
  if (OrbCodePosition < kLength && virtualKey == kOrbCode[OrbCodePosition]) {
    if (++OrbCodePosition < kLength) return;
    if (appState != kAppStatePregame && appState != kAppStateSplash) {
      OrbCodeTyped = 1;
      LogLine("OrbCodeTyped");
    }
    OrbCodePosition = 0;
    return;
  }
  // After G and I, a second G misses the M but counts as a new start, leaving the position at 1.
  OrbCodePosition = virtualKey == kOrbCode[0] ? 1 : 0;
}
