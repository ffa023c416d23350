/*
 * Gives each setting the header declares its single definition. They are plain variables without a
 * lock, so threads that share them must do their own synchronising.
 */
#include "base/registry_settings.h"

uint32_t DEVICE = 0;
uint32_t WIDTH = 0;
uint32_t HEIGHT = 0;
uint32_t BPP = 0;
uint32_t REFRESH = 0;
uint32_t WINDOWED = 0;
uint32_t GAMMA = 0;
uint32_t ASPECT = 0;
uint32_t FILTERMETHOD = 0;
uint32_t DITHERLEVEL = 0;
uint32_t ANTIALIAS = 0;
uint32_t DISABLESFX = 0;
uint32_t DISABLEMUSIC = 0;
uint32_t SDEVICE = 0;
uint32_t CHANNELS = 0;
uint32_t SFXVOL = 0;
uint32_t MUSICVOL = 0;
uint32_t REVERSESTEREO = 0;
int32_t BALANCE = 0;
uint32_t MOUSE_DINPUT = 0;
uint32_t MOUSE_SPEED = 0;
uint8_t KEY_BINDINGS[kKeyBindingCount] = {};
