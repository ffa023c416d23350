#include "game/input/command_bits.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "game/input/key_bindings.h"

namespace {

// Every command of the word and what the two masks do with it: a host forwards what a remote
// mech acts on (movement, dashes, item, fire), and a word counts as changed when its movement,
// item or fire bits change. Weapon changes travel as the weapon index instead; chat, taunts,
// scores and quit stay on their machine.
struct Command {
  const char* name;
  uint32_t bit;
  bool forwarded, changeTested;
};
constexpr Command kCommands[] = {
    {"move up", CommandBits::kMoveUp, true, true},
    {"move down", CommandBits::kMoveDown, true, true},
    {"move left", CommandBits::kMoveLeft, true, true},
    {"move right", CommandBits::kMoveRight, true, true},
    {"dash up", CommandBits::kDashUp, true, false},
    {"dash down", CommandBits::kDashDown, true, false},
    {"dash left", CommandBits::kDashLeft, true, false},
    {"dash right", CommandBits::kDashRight, true, false},
    {"use item", CommandBits::kUseItem, true, true},
    {"primary fire", CommandBits::kPrimaryFire, true, true},
    {"secondary fire", CommandBits::kSecondaryFire, true, true},
    {"next weapon", CommandBits::kNextWeapon, false, false},
    {"previous weapon", CommandBits::kPreviousWeapon, false, false},
    {"chat", CommandBits::kChat, false, false},
    {"taunt 1", CommandBits::kTaunt1, false, false},
    {"taunt 2", CommandBits::kTaunt2, false, false},
    {"taunt 3", CommandBits::kTaunt3, false, false},
    {"taunt 4", CommandBits::kTaunt4, false, false},
    {"scores", CommandBits::kScores, false, false},
    {"quit", CommandBits::kQuit, false, false},
};

TEST(CommandBits, EveryCommandHasABitOfItsOwn) {
  uint32_t taken = 0;
  for (const Command& c : kCommands) {
    EXPECT_TRUE(std::has_single_bit(c.bit)) << c.name;
    EXPECT_EQ(taken & c.bit, 0u) << c.name << " shares a bit with an earlier command";
    taken |= c.bit;
  }
}

TEST(CommandBits, MasksKeepWhatPeersActOnAndDropWhatStaysLocal) {
  for (const Command& c : kCommands) {
    EXPECT_EQ((CommandBits::kForwardedMask & c.bit) != 0, c.forwarded) << c.name;
    EXPECT_EQ((CommandBits::kChangeMask & c.bit) != 0, c.changeTested) << c.name;
  }
}

// Each key sets one bit no other key sets, all keys held together set all of them, and no key
// gives a dash (that takes a quick second press).
TEST(KeyBindings, EveryBindingSetsABitNoOtherBindingSets) {
  uint8_t everyKey[256] = {};
  uint32_t taken = 0;
  for (size_t i = 0; i < kDefaultBindings.size(); ++i) {
    uint8_t state[256] = {};
    state[kDefaultBindings[i]] = 0x80;
    const uint32_t bit = KeyboardWord(0, state, kDefaultBindings);
    EXPECT_TRUE(std::has_single_bit(bit)) << i;
    EXPECT_EQ(taken & bit, 0u) << i;
    taken |= bit;
    everyKey[kDefaultBindings[i]] = 0x80;
  }
  EXPECT_EQ(KeyboardWord(0, everyKey, kDefaultBindings), taken);
  const uint32_t dashes =
      CommandBits::kDashUp | CommandBits::kDashDown | CommandBits::kDashLeft | CommandBits::kDashRight;
  EXPECT_EQ(taken & dashes, 0u);
}

TEST(KeyBindings, DefaultsAndTheirBits) {
  struct Case {
    int binding;
    uint32_t scanCode;
    uint32_t bit;
  };
  const Case kCases[] = {
      {0, 17, 0x1},      {1, 31, 0x2},      {2, 30, 0x4},         {3, 32, 0x8},         {4, 18, 0x100},
      {5, 42, 0x800},    {6, 29, 0x1000},   {7, 20, 0x2000},      {8, 59, 0x4000},      {9, 60, 0x8000},
      {10, 61, 0x10000}, {11, 62, 0x20000}, {12, 15, 0x40000000}, {13, 88, 0x80000000},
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
