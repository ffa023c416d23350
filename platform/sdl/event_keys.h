// The key table: an SDL key becomes a virtual key for messages, the keyboard scan code in the
// key messages' second parameter, and the DirectInput scan code of the keyboard device.
#pragma once
#include <SDL.h>

#include <cstdint>

namespace plat::sdl {

struct KeyInfo {
  int virtualKey = 0;     // 0: the key makes no key message
  uint8_t scanCode = 0;   // bits 16-23 of the key messages' second parameter
  bool extended = false;  // bit 24
  uint8_t inputCode = 0;  // the DirectInput scan code (index into the keyboard state)
};

// Letters and digits follow the layout (the key's symbol); everything else is positional.
// The numeric pad gives its digit keys with Num Lock on and the navigation keys without.
KeyInfo KeyFromSdl(SDL_Scancode scancode, SDL_Keycode symbol, bool numLock);

// Held keys and lock toggles, as the translation has seen them (real and scripted alike).
void SetVirtualKeyHeld(int virtualKey, bool held);
bool VirtualKeyHeld(int virtualKey);
bool VirtualKeyToggled(int virtualKey);
void SetInputCodeHeld(uint8_t inputCode, bool held);
void CopyInputCodeState(uint8_t (&state)[256]);

}  // namespace plat::sdl
