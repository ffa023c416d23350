#include "game/input/command_bits.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "game/input/key_bindings.h"

namespace {

TEST(CommandBits, MasksKeepTheBitsPeersRelyOn) {
  EXPECT_EQ(CommandBits::kForwardedMask, 0x3FFC07FFu);
  EXPECT_EQ(CommandBits::kChangeMask, 0x3FFC070Fu);
  // Bits 0-10 and 18-29 are forwarded; the weapon, chat and taunt bits and bits 30-31 are not.
  for (int bit = 0; bit < 32; ++bit) {
    const bool forwarded = bit <= 10 || (bit >= 18 && bit <= 29);
    EXPECT_EQ((CommandBits::kForwardedMask >> bit & 1) != 0, forwarded) << bit;
  }
  const uint32_t kBits[] = {0x1, 0x2, 0x4, 0x8, 0x10, 0x20, 0x40, 0x80, 0x100, 0x200, 0x400, 0x800, 0x1000,
                            0x2000, 0x4000, 0x8000, 0x10000, 0x20000};
  for (int bit = 0; bit < 18; ++bit) EXPECT_EQ(kBits[bit], 1u << bit);
  EXPECT_EQ(CommandBits::kDashRight, 0x80u);
  EXPECT_EQ(CommandBits::kScores, 0x40000000u);
  EXPECT_EQ(CommandBits::kQuit, 0x80000000u);
}

TEST(KeyBindings, DefaultsAndTheirBits) {
  struct Case { int binding; uint32_t scanCode; uint32_t bit; };
  const Case kCases[] = {
      {0, 17, 0x1}, {1, 31, 0x2}, {2, 30, 0x4}, {3, 32, 0x8}, {4, 18, 0x100}, {5, 42, 0x800}, {6, 29, 0x1000},
      {7, 20, 0x2000}, {8, 59, 0x4000}, {9, 60, 0x8000}, {10, 61, 0x10000}, {11, 62, 0x20000},
      {12, 15, 0x40000000}, {13, 88, 0x80000000},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(kDefaultBindings[static_cast<size_t>(c.binding)], c.scanCode) << c.binding;
    uint8_t state[256] = {};
    state[c.scanCode] = 0x80;
    EXPECT_EQ(KeyboardWord(0, state, kDefaultBindings), c.bit) << c.binding;
  }
}

TEST(KeyBindings, PollKeepsOnlyTheMouseBits) {
  uint8_t state[256] = {};
  state[17] = 0x80;  // W held
  state[31] = 0x7F;  // only the top bit counts
  const uint32_t previous = 0x1 | 0x10 | 0x100 | 0x200 | 0x400 | 0x800 | 0x1000 | 0x2000 | 0x4000 | 0x80000000;
  EXPECT_EQ(KeyboardWord(previous, state, kDefaultBindings), 0x1u | 0x200 | 0x400 | 0x800 | 0x1000);
}

TEST(KeyBindings, StoredBindingsLeaveTheQuitKey) {
  KeyBindings b = kDefaultBindings;
  const uint8_t stored[13] = {200, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 255};
  SetStoredBindings(&b, stored);
  for (size_t i = 0; i < 13; ++i) EXPECT_EQ(b[i], stored[i]) << i;
  EXPECT_EQ(b[13], 88u);
  // A binding beyond a short key state is simply never held.
  uint8_t small[4] = {0x80, 0x80, 0x80, 0x80};
  EXPECT_EQ(KeyboardWord(0, small, b), 0u);
}

}  // namespace
