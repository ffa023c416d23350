/*
 * Builds the key part of the command word afresh at each poll, so a released key loses its bit
 * without being cleared.
 */
#include "game/input/key_bindings.h"

#include "game/input/command_bits.h"

namespace {
constexpr uint8_t kHeld = 0x80;
}

void SetStoredBindings(KeyBindings* bindings, std::span<const uint8_t, kStoredBindingCount> bytes) {
  for (int i = 0; i < kStoredBindingCount; ++i) (*bindings)[static_cast<size_t>(i)] = bytes[static_cast<size_t>(i)];
}

uint32_t KeyboardWord(uint32_t previous, std::span<const uint8_t> keyState, const KeyBindings& bindings) {
  // Dash bits are dropped here as well and have to be worked out again after each poll.
  uint32_t word = previous & CommandBits::kMouseBits;
  for (int i = 0; i < kBindingCount; ++i) {
    const uint32_t key = bindings[static_cast<size_t>(i)];
    if (key < keyState.size() && (keyState[key] & kHeld) != 0) word |= kBindingBits[i];
  }
  return word;
}
