/*
 * Presets nine settings variables; it has to run before ReadRegistrySettings, which leaves a
 * variable as it is when its value is missing.
 */
#include "pregame/settings_defaults.h"

#include "base/registry_settings.h"

namespace {
// Above the 2500 that WriteRegistrySettings later limits both volumes to.
constexpr uint32_t kStartVolume = 8000;
constexpr uint32_t kStartGammaPercent = 100;
constexpr uint32_t kStartMouseSpeed = 2;
constexpr uint32_t kStartChannels = 45;
constexpr uint32_t kStartWidth = 640;
constexpr uint32_t kStartHeight = 480;
}  // namespace

void SetDialogDefaults() {
  WINDOWED = 1;
  DISABLEMUSIC = 1;
  GAMMA = kStartGammaPercent;
  MOUSE_SPEED = kStartMouseSpeed;
  SFXVOL = kStartVolume;
  MUSICVOL = kStartVolume;
  CHANNELS = kStartChannels;
  WIDTH = kStartWidth;
  HEIGHT = kStartHeight;
}
