// Game::ActivateDisplay: the engine on the game window in the configured mode.
#include "base/registry_settings.h"
#include "game/game.h"
#include "game/texture_settings.h"

namespace {
constexpr int kIdealWidth = 1024;
constexpr int kIdealHeight = 768;
constexpr unsigned long kAspectMaintain = 1;
constexpr unsigned long kAspectStretch = 4;
}  // namespace

// With WINDOWED set, the mode nearest to the configured size, depth and refresh rate is tried
// first, and a negative result leads to a second try on the same device with mode -1. Otherwise
// device 0 is used with mode -1 at once. The texture and gamma settings follow the activation.
void Game::ActivateDisplay() {
  if (WINDOWED) {
    long mode = engine.FindNearestMode(DEVICE, int(WIDTH), int(HEIGHT), int(BPP), int(REFRESH));
    if (engine.ActivateDevice(window, DEVICE, int(mode), kIdealWidth, kIdealHeight, nullptr, 1, 1) < 0)
      engine.ActivateDevice(window, DEVICE, -1, kIdealWidth, kIdealHeight, nullptr, 1, 1);
  } else {
    engine.ActivateDevice(window, 0, -1, kIdealWidth, kIdealHeight, nullptr, 1, 1);
  }
  engine.SetAspectCorrection(ASPECT ? kAspectMaintain : kAspectStretch);
  ApplyTexFilterSetting(engine, kVkAllGroups);
  // GAMMA is a percentage, so 100 gives a factor of 1.0 and 150 gives 1.5.
  double gamma = GAMMA * 0.01;
  engine.SetGlobalGamma(gamma, gamma, gamma);
  ApplyTexDitherSetting(engine);
  if (ANTIALIAS) engine.EnableTexEdgeCorrection(1, kVkAllGroups, kVkAllPalettes);
}

// Tints the moving objects, spawns, particles and map textures. The map's groups are read from
// mapTextureGroups, so the map must be loaded before the call.
void Game::FadeGamma(float red, float green, float blue, ProgressCallback callback) {
  for (long group : {mechsGroup, projectilesGroup, spawnsGroup, particlesGroup})
    engine.SetTexGamma(red, green, blue, group, kVkAllPalettes);
  for (long group : mapTextureGroups) engine.SetTexGamma(red, green, blue, group, kVkAllPalettes);
  CallProgress(callback);
}
