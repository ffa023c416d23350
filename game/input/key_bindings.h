// The 14 key bindings (keyboard scan codes) and the command word a keyboard state gives.
#pragma once
#include <array>
#include <cstdint>
#include <span>

inline constexpr int kBindingCount = 14;
// The first 13 come from the registry; the last (quit) is fixed.
inline constexpr int kStoredBindingCount = 13;

using KeyBindings = std::array<uint32_t, kBindingCount>;

// W, S, A, D, E, left Shift, left Ctrl, T, F1-F4, Tab, F12.
inline constexpr KeyBindings kDefaultBindings = {17, 31, 30, 32, 18, 42, 29, 20, 59, 60, 61, 62, 15, 88};

// Bindings 0-12 from the stored bytes; the quit key stays.
void SetStoredBindings(KeyBindings* bindings, std::span<const uint8_t, kStoredBindingCount> bytes);

// The word after a keyboard poll: the previous word's mouse bits, and the bit of every binding
// whose key is held (top bit of its state byte). Bindings beyond the state are never held.
uint32_t KeyboardWord(uint32_t previous, std::span<const uint8_t> keyState, const KeyBindings& bindings);
