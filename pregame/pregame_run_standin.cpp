#include "base/registry_settings.h"
#include "platform/registry.h"
#include "pregame/pregame_run.h"

namespace {

// The values the settings dialog starts from, after its writer's volume clamp.
void SetDialogDefaults() {
  WIDTH = 640;
  HEIGHT = 480;
  BPP = 32;
  REFRESH = 60;
  DEVICE = 0;
  GAMMA = 100;
  CHANNELS = 45;
  SFXVOL = 2500;
  MUSICVOL = 2500;
  DISABLEMUSIC = 1;
}

void ReadSoundSwitch() {
  uint32_t value = 0;
  if (plat::RegReadDword("Software\\Hexarm\\Aurivolant", "DISABLESFX", &value)) DISABLESFX = value != 0;
}

}  // namespace

// No dialog is shown: the dialog's defaults and
// the stored sound-effects switch, with the game in a window, and then on to the game.
int RunPregame(void*) {
  static bool defaultsSet = false;
  if (!defaultsSet) SetDialogDefaults();
  defaultsSet = true;
  ReadSoundSwitch();
  WINDOWED = 0;
  return 0;
}
