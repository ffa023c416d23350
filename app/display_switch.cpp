/*
 * Reactivates the engine's device on the game window, in the mode nearest the configured settings
 * or, when that activation returns a negative value, windowed on device 0 with mode -1.
 */
#include "app/display_switch.h"

#include "base/registry_settings.h"
#include "game/game.h"

namespace {
constexpr int kIdealWidth = 1024;
constexpr int kIdealHeight = 768;
}  // namespace

void SwitchToFullScreen(Game& game) {
  long mode = game.engine.FindNearestMode(DEVICE, int(WIDTH), int(HEIGHT), int(BPP), int(REFRESH));
  if (game.engine.ActivateDevice(game.window, DEVICE, int(mode), kIdealWidth, kIdealHeight, nullptr, 1, 1) < 0)
    SwitchToWindow(game);
}

void SwitchToWindow(Game& game) {
  game.engine.ActivateDevice(game.window, 0, -1, kIdealWidth, kIdealHeight, nullptr, 1, 1);
}
