#include "game/input/device_polls.h"

#include <gtest/gtest.h>

#include "game/input/command_bits.h"

namespace {

class MousePoll : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(mouse.SetCooperativeLevel(nullptr, false, false), plat::InputResult::Ok);
    ASSERT_EQ(mouse.SetBufferSize(8), plat::InputResult::Ok);
    ASSERT_TRUE(plat::Succeeded(mouse.Acquire()));
    cursor.SetSpeed(2);
    cursor.Set(500, 300);
  }
  plat::MouseDevice mouse;
  GameCursor cursor;
};

TEST_F(MousePoll, ButtonsWheelAndMotion) {
  mouse.FeedMotion(10, -4, 1);
  mouse.FeedButton(0, true, 2);
  mouse.FeedWheel(120, 3);
  uint32_t word = CommandBits::kMoveUp | CommandBits::kSecondaryFire | CommandBits::kPreviousWeapon;
  ASSERT_TRUE(PollMouseWord(mouse, cursor, &word));
  EXPECT_EQ(word, CommandBits::kMoveUp | CommandBits::kPrimaryFire | CommandBits::kNextWeapon);
  EXPECT_EQ(cursor.X(), 510);
  EXPECT_EQ(cursor.Y(), 296);
  // A quiet frame: the button is still held, the wheel bits clear.
  ASSERT_TRUE(PollMouseWord(mouse, cursor, &word));
  EXPECT_EQ(word, CommandBits::kMoveUp | CommandBits::kPrimaryFire);
  mouse.FeedWheel(-120, 4);
  mouse.FeedButton(0, false, 5);
  mouse.FeedButton(1, true, 6);
  ASSERT_TRUE(PollMouseWord(mouse, cursor, &word));
  EXPECT_EQ(word, CommandBits::kMoveUp | CommandBits::kSecondaryFire | CommandBits::kPreviousWeapon);
}

// The bits a keyboard poll carries over from the last word are exactly the bits a mouse poll
// rewrites, so no bit of the last frame outlives both polls.
TEST_F(MousePoll, WritesExactlyTheBitsAKeyboardPollKeeps) {
  uint32_t word = ~0u;
  ASSERT_TRUE(PollMouseWord(mouse, cursor, &word));  // nothing pressed, the wheel still
  const uint8_t nothingHeld[256] = {};
  EXPECT_EQ(KeyboardWord(~0u, nothingHeld, kDefaultBindings), ~word);
}

TEST_F(MousePoll, UnreadableMouseLeavesTheWordUnchanged) {
  mouse.Unacquire();
  uint32_t word = 0x1234;
  EXPECT_FALSE(PollMouseWord(mouse, cursor, &word));
  EXPECT_EQ(word, 0x1234u);
}

TEST(KeyboardPoll, NotAcquiredKeyboardIsAcquiredAndRead) {
  plat::KeyboardDevice keyboard;
  uint32_t word = CommandBits::kPrimaryFire | CommandBits::kChat;
  ASSERT_TRUE(PollKeyboardWord(keyboard, kDefaultBindings, &word));
  EXPECT_EQ(word, CommandBits::kPrimaryFire);  // no key held; the mouse's bit stays
  EXPECT_TRUE(keyboard.Acquired());
}

}  // namespace
