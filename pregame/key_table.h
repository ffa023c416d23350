// The keys that can be bound: a virtual key with its key data gives a name and a DirectInput
// scan code, and a scan code gives back the key press that names it.
#pragma once
#include <cstdint>
#include <optional>

#include "platform/win_types.h"

struct BindableKey {
  const char* name;
  uint8_t scanCode;
};

struct KeyPress {
  WPARAM virtualKey;
  LPARAM keyData;
};

// nullopt for a key without a row (Esc, Caps Lock, Num Lock, the Windows keys...).
std::optional<BindableKey> LookUpKey(WPARAM virtualKey, LPARAM keyData);
// nullopt for a code no row gives (0 included).
std::optional<KeyPress> KeyPressFor(uint8_t scanCode);
