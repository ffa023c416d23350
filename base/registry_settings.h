// The player's settings as the pre-game dialog leaves them, in process-wide variables named
// as their registry values. They start at 0; the dialog sets its defaults and reads the
// registry when it opens.
#pragma once
#include <cstdint>

extern uint32_t DEVICE;
extern uint32_t WIDTH;
extern uint32_t HEIGHT;
extern uint32_t BPP;
extern uint32_t REFRESH;
extern uint32_t WINDOWED;  // 1: full screen was chosen
extern uint32_t GAMMA;
extern uint32_t ASPECT;
extern uint32_t FILTERMETHOD;
extern uint32_t DITHERLEVEL;
extern uint32_t ANTIALIAS;
extern uint32_t DISABLESFX;
extern uint32_t DISABLEMUSIC;
extern uint32_t SDEVICE;
extern uint32_t CHANNELS;
extern uint32_t SFXVOL;
extern uint32_t MUSICVOL;
extern uint32_t REVERSESTEREO;
extern int32_t BALANCE;
