// The one key table and the key state it feeds.
#include "platform/sdl/event_keys.h"

#include <array>
#include <atomic>

#include "platform/input.h"
#include "platform/messages.h"

namespace plat::sdl {
namespace {

// Turns an SDL key into the codes that messages and the keyboard device use, and remembers which
// keys are down. The event translation calls KeyFromSdl for each key event, then passes the codes
// it gets to the two setters. They fill two separate arrays: one by virtual key, with held and
// toggled bits, for messages and modifiers, and one by DirectInput code, which the keyboard device
// copies out whole. The arrays are atomic slot by slot, so they are read without a lock.
struct Row {
  SDL_Scancode sdl;
  int virtualKey;
  uint8_t inputCode;  // DirectInput scan code
  bool extended;
  int virtualKeyNumLockOff = 0;  // numeric pad: the key without Num Lock
};

// Extended keys carry 0x80 in their DirectInput code and the extended flag in their messages;
// the key messages' scan-code field is the code's low seven bits. Pause is the exception both
// ways: code 197 without the flag, while Num Lock sends the flag with code 69.
constexpr Row kRows[] = {
    {SDL_SCANCODE_ESCAPE, VK_ESCAPE, 1, false},
    {SDL_SCANCODE_1, '1', 2, false},
    {SDL_SCANCODE_2, '2', 3, false},
    {SDL_SCANCODE_3, '3', 4, false},
    {SDL_SCANCODE_4, '4', 5, false},
    {SDL_SCANCODE_5, '5', 6, false},
    {SDL_SCANCODE_6, '6', 7, false},
    {SDL_SCANCODE_7, '7', 8, false},
    {SDL_SCANCODE_8, '8', 9, false},
    {SDL_SCANCODE_9, '9', 10, false},
    {SDL_SCANCODE_0, '0', 11, false},
    {SDL_SCANCODE_MINUS, VK_OEM_MINUS, 12, false},
    {SDL_SCANCODE_EQUALS, VK_OEM_PLUS, 13, false},
    {SDL_SCANCODE_BACKSPACE, VK_BACK, 14, false},
    {SDL_SCANCODE_TAB, VK_TAB, 15, false},
    {SDL_SCANCODE_Q, 'Q', 16, false},
    {SDL_SCANCODE_W, 'W', 17, false},
    {SDL_SCANCODE_E, 'E', 18, false},
    {SDL_SCANCODE_R, 'R', 19, false},
    {SDL_SCANCODE_T, 'T', 20, false},
    {SDL_SCANCODE_Y, 'Y', 21, false},
    {SDL_SCANCODE_U, 'U', 22, false},
    {SDL_SCANCODE_I, 'I', 23, false},
    {SDL_SCANCODE_O, 'O', 24, false},
    {SDL_SCANCODE_P, 'P', 25, false},
    {SDL_SCANCODE_LEFTBRACKET, VK_OEM_4, 26, false},
    {SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6, 27, false},
    {SDL_SCANCODE_RETURN, VK_RETURN, 28, false},
    {SDL_SCANCODE_LCTRL, VK_CONTROL, 29, false},
    {SDL_SCANCODE_A, 'A', 30, false},
    {SDL_SCANCODE_S, 'S', 31, false},
    {SDL_SCANCODE_D, 'D', 32, false},
    {SDL_SCANCODE_F, 'F', 33, false},
    {SDL_SCANCODE_G, 'G', 34, false},
    {SDL_SCANCODE_H, 'H', 35, false},
    {SDL_SCANCODE_J, 'J', 36, false},
    {SDL_SCANCODE_K, 'K', 37, false},
    {SDL_SCANCODE_L, 'L', 38, false},
    {SDL_SCANCODE_SEMICOLON, VK_OEM_1, 39, false},
    {SDL_SCANCODE_APOSTROPHE, VK_OEM_7, 40, false},
    {SDL_SCANCODE_GRAVE, VK_OEM_3, 41, false},
    {SDL_SCANCODE_LSHIFT, VK_SHIFT, 42, false},
    {SDL_SCANCODE_BACKSLASH, VK_OEM_5, 43, false},
    {SDL_SCANCODE_Z, 'Z', 44, false},
    {SDL_SCANCODE_X, 'X', 45, false},
    {SDL_SCANCODE_C, 'C', 46, false},
    {SDL_SCANCODE_V, 'V', 47, false},
    {SDL_SCANCODE_B, 'B', 48, false},
    {SDL_SCANCODE_N, 'N', 49, false},
    {SDL_SCANCODE_M, 'M', 50, false},
    {SDL_SCANCODE_COMMA, VK_OEM_COMMA, 51, false},
    {SDL_SCANCODE_PERIOD, VK_OEM_PERIOD, 52, false},
    {SDL_SCANCODE_SLASH, VK_OEM_2, 53, false},
    {SDL_SCANCODE_RSHIFT, VK_SHIFT, 54, false},
    {SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY, 55, false},
    {SDL_SCANCODE_LALT, VK_MENU, 56, false},
    {SDL_SCANCODE_SPACE, VK_SPACE, 57, false},
    {SDL_SCANCODE_CAPSLOCK, VK_CAPITAL, 58, false},
    {SDL_SCANCODE_F1, VK_F1, 59, false},
    {SDL_SCANCODE_F2, VK_F2, 60, false},
    {SDL_SCANCODE_F3, VK_F3, 61, false},
    {SDL_SCANCODE_F4, VK_F4, 62, false},
    {SDL_SCANCODE_F5, VK_F5, 63, false},
    {SDL_SCANCODE_F6, VK_F6, 64, false},
    {SDL_SCANCODE_F7, VK_F7, 65, false},
    {SDL_SCANCODE_F8, VK_F8, 66, false},
    {SDL_SCANCODE_F9, VK_F9, 67, false},
    {SDL_SCANCODE_F10, VK_F10, 68, false},
    {SDL_SCANCODE_NUMLOCKCLEAR, VK_NUMLOCK, 69, true},
    {SDL_SCANCODE_SCROLLLOCK, VK_SCROLL, 70, false},
    {SDL_SCANCODE_KP_7, VK_NUMPAD7, 71, false, VK_HOME},
    {SDL_SCANCODE_KP_8, VK_NUMPAD8, 72, false, VK_UP},
    {SDL_SCANCODE_KP_9, VK_NUMPAD9, 73, false, VK_PRIOR},
    {SDL_SCANCODE_KP_MINUS, VK_SUBTRACT, 74, false},
    {SDL_SCANCODE_KP_4, VK_NUMPAD4, 75, false, VK_LEFT},
    {SDL_SCANCODE_KP_5, VK_NUMPAD5, 76, false, VK_CLEAR},
    {SDL_SCANCODE_KP_6, VK_NUMPAD6, 77, false, VK_RIGHT},
    {SDL_SCANCODE_KP_PLUS, VK_ADD, 78, false},
    {SDL_SCANCODE_KP_1, VK_NUMPAD1, 79, false, VK_END},
    {SDL_SCANCODE_KP_2, VK_NUMPAD2, 80, false, VK_DOWN},
    {SDL_SCANCODE_KP_3, VK_NUMPAD3, 81, false, VK_NEXT},
    {SDL_SCANCODE_KP_0, VK_NUMPAD0, 82, false, VK_INSERT},
    {SDL_SCANCODE_KP_PERIOD, VK_DECIMAL, 83, false, VK_DELETE},
    {SDL_SCANCODE_NONUSBACKSLASH, 0xE2, 86, false},
    {SDL_SCANCODE_F11, VK_F11, 87, false},
    {SDL_SCANCODE_F12, VK_F12, 88, false},
    {SDL_SCANCODE_KP_ENTER, VK_RETURN, 156, true},
    {SDL_SCANCODE_RCTRL, VK_CONTROL, 157, true},
    {SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE, 181, true},
    {SDL_SCANCODE_PRINTSCREEN, VK_SNAPSHOT, 183, true},
    {SDL_SCANCODE_RALT, VK_MENU, 184, true},
    {SDL_SCANCODE_PAUSE, VK_PAUSE, 197, false},
    {SDL_SCANCODE_HOME, VK_HOME, 199, true},
    {SDL_SCANCODE_UP, VK_UP, 200, true},
    {SDL_SCANCODE_PAGEUP, VK_PRIOR, 201, true},
    {SDL_SCANCODE_LEFT, VK_LEFT, 203, true},
    {SDL_SCANCODE_RIGHT, VK_RIGHT, 205, true},
    {SDL_SCANCODE_END, VK_END, 207, true},
    {SDL_SCANCODE_DOWN, VK_DOWN, 208, true},
    {SDL_SCANCODE_PAGEDOWN, VK_NEXT, 209, true},
    {SDL_SCANCODE_INSERT, VK_INSERT, 210, true},
    {SDL_SCANCODE_DELETE, VK_DELETE, 211, true},
    {SDL_SCANCODE_LGUI, VK_LWIN, 219, true},
    {SDL_SCANCODE_RGUI, VK_RWIN, 220, true},
    {SDL_SCANCODE_APPLICATION, VK_APPS, 221, true},
};

// The result points into the constant table, so it stays valid for the life of the program;
// nullptr means the key has no row.
const Row* FindRow(SDL_Scancode sc) {
  for (const Row& r : kRows)
    if (r.sdl == sc) return &r;
  return nullptr;
}

std::array<std::atomic<uint8_t>, 256> gVirtualKeys{};  // bit 0x80 held, bit 0x01 toggled
// Slot 0 stays clear, because SetInputCodeHeld ignores code 0.
std::array<std::atomic<uint8_t>, 256> gInputCodes{};

}  // namespace

// The key's position picks the row, and the row alone decides inputCode, scanCode and extended.
// Num Lock and the layout's symbol can change only the virtual key.
KeyInfo KeyFromSdl(SDL_Scancode scancode, SDL_Keycode symbol, bool numLock) {
  const Row* row = FindRow(scancode);
  // An unknown key gives all zeros: SetInputCodeHeld ignores the zero code, and the translation
  // posts no message for a zero virtual key.
  if (!row) return KeyInfo{};
  KeyInfo k;
  k.virtualKey = row->virtualKey;
  // Without Num Lock, numeric pad 7 becomes VK_HOME but keeps code 71 and no extended flag. The
  // separate Home key has code 199 with the flag, so the two can still be told apart.
  if (row->virtualKeyNumLockOff && !numLock) k.virtualKey = row->virtualKeyNumLockOff;
  // This tests the row's key and not the symbol, so a key outside the letters and digits keeps its
  // position whatever its symbol is. The numeric pad is outside too, as its virtual keys are not
  // the characters '0' to '9'.
  bool letterOrDigitKey =
      (row->virtualKey >= 'A' && row->virtualKey <= 'Z') || (row->virtualKey >= '0' && row->virtualKey <= '9');
  // On a French layout the key in the Q position has the symbol 'a', so it gives virtual key 'A'
  // while its DirectInput code stays 16.
  if (letterOrDigitKey && symbol >= 'a' && symbol <= 'z') k.virtualKey = static_cast<int>(symbol - 'a' + 'A');
  // A top-row key whose symbol is no digit, such as '&' on the French 1 key, matches neither test
  // and keeps the digit of its row.
  if (letterOrDigitKey && symbol >= '0' && symbol <= '9') k.virtualKey = static_cast<int>(symbol);
  k.inputCode = row->inputCode;
  k.extended = row->extended;
  // Right Ctrl has code 157, and 157 & 0x7F is 29, the same as left Ctrl. In the message only the
  // extended flag separates them.
  k.scanCode = static_cast<uint8_t>(row->inputCode & 0x7F);
  return k;
}

// The toggle bit flips only when a key goes from up to down, so auto-repeat leaves it alone. From
// 0x00, a press stores 0x81, a repeat keeps 0x81, the release leaves 0x01, the next press stores
// 0x80 and its release 0x00. Every virtual key keeps this bit, not only the lock keys.
void SetVirtualKeyHeld(int vk, bool held) {
  if (vk <= 0 || vk > 255) return;
  auto& slot = gVirtualKeys[static_cast<size_t>(vk)];
  // The load and the later store are separate steps, so two calls for the same key must not
  // overlap, or one change is lost.
  uint8_t old = slot.load();
  uint8_t toggled = old & 0x01;
  if (held && !(old & 0x80)) toggled ^= 0x01;
  slot.store(static_cast<uint8_t>((held ? 0x80 : 0) | toggled));
}

// A key outside 1 to 255 reads as not held instead of indexing past the array.
bool VirtualKeyHeld(int vk) { return vk > 0 && vk < 256 && (gVirtualKeys[static_cast<size_t>(vk)].load() & 0x80); }
bool VirtualKeyToggled(int vk) { return vk > 0 && vk < 256 && (gVirtualKeys[static_cast<size_t>(vk)].load() & 0x01); }

void SetInputCodeHeld(uint8_t code, bool held) {
  // Keys without a row all arrive as code 0; storing them would make them share one slot.
  if (code != 0) gInputCodes[code].store(held ? kKeyHeld : 0);
}

// The copy goes slot by slot, not as one snapshot: a key that changes meanwhile may show its old
// or its new state.
void CopyInputCodeState(uint8_t (&state)[256]) {
  for (size_t i = 0; i < 256; ++i) state[i] = gInputCodes[i].load();
}

}  // namespace plat::sdl

namespace plat {

uint8_t ScanCodeFromSdlScancode(int sdlScancode) {
  // The range is checked before the cast, so that only values within SDL's enumeration reach the
  // table. Keys without a row also give 0.
  if (sdlScancode < 0 || sdlScancode >= SDL_NUM_SCANCODES) return 0;
  // The symbol and Num Lock arguments affect only the virtual key, so any values would give the
  // same code. SDL_SCANCODE_A gives 30.
  return sdl::KeyFromSdl(static_cast<SDL_Scancode>(sdlScancode), SDLK_UNKNOWN, true).inputCode;
}

}  // namespace plat
