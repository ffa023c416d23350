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
extern uint32_t MOUSE_DINPUT;  // 1: the mouse is read as a buffered device
extern uint32_t MOUSE_SPEED;   // 0-4

// The key bindings as DirectInput scan codes, 0 = unbound, in the order Move Up, Move Down,
// Move Left, Move Right, Equipment, Next Weapon, Previous Weapon, Talk, Taunt 1-4, View Scores.
inline constexpr int kKeyBindingCount = 13;
extern uint8_t KEY_BINDINGS[kKeyBindingCount];
