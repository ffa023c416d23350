// The Input class: its start-up values, opening and releasing the devices, the capture of the
// mouse, the polls (also across a lost device) and the mouse speeds.
#include "game/input/input.h"

#include <gtest/gtest.h>

#include <array>

#include "base/quit_request.h"
#include "game/input/command_bits.h"
#include "tests/platform_window/window_fixture.h"

namespace {

using plat::testing::Inject;

// Every test gets its own Input on top of the window of the WindowTest base, and drives it through
// injected system events, the system cursor, or motion fed straight into the device.
class InputTest : public plat::testing::WindowTest {
protected:
  // Runs after tests that never called Init and after tests that already released the devices, so
  // Release has to accept an Input with nothing open. It comes before the base TearDown so that
  // the devices go while the fixture still has its window.
  void TearDown() override {
    input.Release();
    // Both flags are global, so a fatal error provoked by one test would otherwise still be set
    // when the next one starts.
    QuitRequested = false;
    FatalErrorShown = false;
    WindowTest::TearDown();
  }
  // The centre of the window's client area in screen coordinates.
  POINT ClientCentre() const {
    RECT r{};
    plat::GetClientRect(window_, &r);
    POINT c{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    plat::ClientToScreen(window_, &c);
    return c;
  }
  static POINT SystemCursor() {
    POINT p{};
    plat::GetCursorPos(&p);
    return p;
  }

  Input input;
};

TEST_F(InputTest, StartsWithTheDefaultBindingsAndNoDevices) {
  EXPECT_EQ(input.Bindings(), kDefaultBindings);
  EXPECT_EQ(input.MouseSpeed(), 4u);
  EXPECT_EQ(input.CursorX(), 0);
  EXPECT_EQ(input.CursorY(), 0);
  EXPECT_EQ(input.commandWord, 0u);
  EXPECT_FALSE(input.IsCaptured());
  EXPECT_EQ(input.directInputMouse, 0u);
  EXPECT_FALSE(input.HasKeyboard());
  EXPECT_EQ(input.Mouse(), nullptr);
  // A failed poll must not touch the caller's word; 0x5 would show any bit set or cleared.
  uint32_t word = 0x5;
  EXPECT_FALSE(input.PollKeyboard(&word));  // nothing to read before Init
  EXPECT_EQ(word, 0x5u);
}

TEST_F(InputTest, InitOpensTheKeyboardAndTheBufferedMouseWhenChosen) {
  // Both rounds use the same Input, so the second also proves that Release leaves it fit for
  // another Init.
  for (uint32_t buffered : {0u, 1u}) {
    SCOPED_TRACE(buffered);
    // Init looks at this choice when it opens the devices, so it has to be set first.
    input.directInputMouse = buffered;
    ASSERT_TRUE(input.Init(window_, nullptr));
    EXPECT_TRUE(input.HasKeyboard());
    EXPECT_TRUE(input.Keyboard()->Acquired());
    ASSERT_EQ(input.Mouse() != nullptr, buffered == 1);
    if (buffered) {
      EXPECT_EQ(input.Mouse()->BufferSize(), 8u);
      EXPECT_FALSE(input.IsCaptured());  // Init releases the capture: the cursor is centred
      EXPECT_FALSE(input.Mouse()->Acquired());
      EXPECT_EQ(input.CursorX(), 512);
      EXPECT_EQ(input.CursorY(), 384);
    }
    input.Release();
    EXPECT_FALSE(input.HasKeyboard());
    EXPECT_EQ(input.Mouse(), nullptr);
  }
}

TEST_F(InputTest, AMouseThatCannotBeSetUpIsFatal) {
  input.directInputMouse = 1;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(input.Init(nullptr, nullptr));  // a foreground mouse needs a window
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("ERROR: Failed to set the co-op level for mouse."), std::string::npos) << err;
  EXPECT_TRUE(QuitRequested.load());
  // A later Init starts again from nothing.
  ASSERT_TRUE(input.Init(window_, nullptr));
  // directInputMouse is still 1 from above, so this Init opens the mouse that failed before.
  EXPECT_NE(input.Mouse(), nullptr);
}

TEST_F(InputTest, ReleasingTheCaptureCentresBothCursors) {
  ASSERT_TRUE(input.Init(window_, nullptr));
  input.SetCapture(true);
  EXPECT_TRUE(input.IsCaptured());
  // Both cursors are moved well off centre first, otherwise the centring below could not be told
  // from doing nothing.
  input.SetCursor(10, 700);
  plat::SetCursorPos(5, 5);
  input.SetCapture(false);
  EXPECT_FALSE(input.IsCaptured());
  EXPECT_EQ(input.CursorX(), 512);
  EXPECT_EQ(input.CursorY(), 384);
  const POINT centre = ClientCentre();
  EXPECT_EQ(SystemCursor().x, centre.x);
  EXPECT_EQ(SystemCursor().y, centre.y);
  // The remembered position must match the new one, or the jump to the centre could count as
  // motion at the next poll.
  EXPECT_EQ(input.lastSystemCursor.x, centre.x);
}

TEST_F(InputTest, TheBufferedMouseIsAcquiredOnlyWhileCaptured) {
  input.directInputMouse = 1;
  ASSERT_TRUE(input.Init(window_, nullptr));
  input.SetCapture(true);
  EXPECT_TRUE(input.Mouse()->Acquired());
  EXPECT_TRUE(input.Mouse()->Captured());
  input.SetCapture(false);
  EXPECT_FALSE(input.Mouse()->Acquired());
}

TEST_F(InputTest, ACapturedSystemCursorMovesTheGameCursorAndIsPutBack) {
  ASSERT_TRUE(input.Init(window_, nullptr));
  // Speed 2 moves one pixel per count, so the offsets below appear unscaled: 512 + 10 = 522 and
  // 384 - 6 = 378.
  input.SetMouseSpeed(2);
  input.SetCapture(false);  // cursor (512, 384), system cursor at the centre
  input.SetCapture(true);
  const POINT centre = ClientCentre();
  plat::SetCursorPos(centre.x + 10, centre.y - 6);
  Inject("button down left");
  // Secondary fire stands for a button held in the last frame and must be cleared, since only the
  // left button is down now. Move up belongs to the keyboard and must survive the mouse poll.
  uint32_t word = CommandBits::kSecondaryFire | CommandBits::kMoveUp;
  ASSERT_TRUE(input.PollMouse(&word));  // no buffered mouse: the system cursor is read
  EXPECT_EQ(input.CursorX(), 522);
  EXPECT_EQ(input.CursorY(), 378);
  // Motion is measured from the centre, so the system cursor is put back after each read;
  // otherwise it would stop at a screen edge and the same offset would count again.
  EXPECT_EQ(SystemCursor().x, centre.x);
  EXPECT_EQ(SystemCursor().y, centre.y);
  EXPECT_EQ(word, CommandBits::kPrimaryFire | CommandBits::kMoveUp);
  Inject("button up left");
  ASSERT_TRUE(input.PollMouseWin32(nullptr));  // into the input's own word
  EXPECT_EQ(input.commandWord, 0u);
}

// Without capture the position is taken as it stands, not as a motion: the speed is still the
// default 4, which would triple a motion, yet (200, 100) arrives unchanged.
TEST_F(InputTest, AnUncapturedCursorFollowsTheSystemCursorInTheWindow) {
  ASSERT_TRUE(input.Init(window_, nullptr));
  POINT p{200, 100};
  plat::ClientToScreen(window_, &p);
  plat::SetCursorPos(p.x, p.y);
  uint32_t word = 0;
  ASSERT_TRUE(input.PollMouse(&word));
  EXPECT_EQ(input.CursorX(), 200);
  EXPECT_EQ(input.CursorY(), 100);
}

TEST_F(InputTest, AKeyboardPollAcquiresALostKeyboardAgainAndKeepsOnlyTheMouseBits) {
  ASSERT_TRUE(input.Init(window_, nullptr));
  Inject("key down W");
  Inject("key down T");
  Inject("focus lost");
  // Primary fire and next weapon are mouse bits and stay. The dash, item and taunt bits are left
  // over from an earlier frame with no key held for them, so the poll drops them and adds W and T.
  uint32_t word = CommandBits::kPrimaryFire | CommandBits::kNextWeapon | CommandBits::kDashLeft |
                  CommandBits::kUseItem | CommandBits::kTaunt2;
  ASSERT_TRUE(input.PollKeyboard(&word));
  EXPECT_TRUE(input.Keyboard()->Acquired());
  EXPECT_EQ(word, CommandBits::kPrimaryFire | CommandBits::kNextWeapon | CommandBits::kMoveUp | CommandBits::kChat);
  Inject("key up W");
  Inject("key up T");
  // A null word means the result goes into commandWord, as with the mouse poll.
  ASSERT_TRUE(input.PollKeyboard(nullptr));
  EXPECT_EQ(input.commandWord, 0u);
  Inject("focus gained");
}

TEST_F(InputTest, ABufferedMousePollAcquiresAgainAfterALostFocusAndFailsWhileItCannot) {
  input.directInputMouse = 1;
  ASSERT_TRUE(input.Init(window_, nullptr));
  input.SetMouseSpeed(2);
  input.SetCapture(true);
  input.SetCursor(500, 300);
  uint32_t word = 0;
  input.Mouse()->FeedMotion(5, -3, 1);
  ASSERT_TRUE(input.PollMouse(&word));
  EXPECT_EQ(input.CursorX(), 505);
  EXPECT_EQ(input.CursorY(), 297);
  Inject("focus lost");  // the window is no longer active: acquiring is refused
  // A bit the mouse does not own, set to show that the failed poll leaves the word alone and that
  // the later successful ones keep it.
  word = CommandBits::kMoveDown;
  EXPECT_FALSE(input.PollMouse(&word));
  EXPECT_EQ(word, CommandBits::kMoveDown);
  Inject("focus gained");  // lost once more, and acquired again by the poll
  ASSERT_TRUE(input.PollMouse(&word));
  EXPECT_TRUE(input.Mouse()->Acquired());
  // Fed only after the poll above has acquired the mouse again. At speed 2 it takes the cursor
  // from 505 back to 500.
  input.Mouse()->FeedMotion(-5, 0, 2);
  input.Mouse()->FeedButton(1, true, 3);
  ASSERT_TRUE(input.PollMouse(&word));
  EXPECT_EQ(input.CursorX(), 500);
  EXPECT_EQ(word, CommandBits::kMoveDown | CommandBits::kSecondaryFire);
}

TEST_F(InputTest, MouseSpeedsScaleTheCursorMotion) {
  struct Case {
    uint32_t speed;
    std::array<int, 3> motions;
    int moved;
  };
  // Speed 0 moves a third of the counts, 1 a half, 2 all, 3 double, and 4 or more triple. What a
  // division leaves over goes into the next motion: at speed 1, 9 counts give 4 pixels with 1
  // left, and 1 more count completes the fifth. Two counts of -1 at speed 0 do not yet make a
  // pixel.
  const Case cases[] = {
      {0, {9, 0, 0}, 3}, {0, {1, 1, 1}, 1}, {0, {-1, -1, -1}, -1}, {0, {-1, -1, 0}, 0}, {1, {9, 1, 0}, 5},
      {1, {3, 0, 0}, 1}, {2, {9, 0, 0}, 9}, {3, {9, 0, 0}, 18},    {4, {9, 0, 0}, 27},  {7, {9, 0, 0}, 27},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "speed " << c.speed << " first motion " << c.motions[0]);
    // A new Input for each case, so no remainder from the previous one leaks in.
    Input fresh;
    fresh.SetMouseSpeed(c.speed);
    fresh.SetCursor(500, 300);
    // Moving both axes alike shows that each keeps its own remainder. With a shared one, 9 then 1
    // at speed 1 would give 4 across and 6 down instead of 5 each.
    for (int m : c.motions) fresh.MoveCursor(m, m);
    EXPECT_EQ(fresh.CursorX(), 500 + c.moved);
    EXPECT_EQ(fresh.CursorY(), 300 + c.moved);
  }
}

// The limits are 0 to 1024 and 0 to 768 inclusive, so the cursor can stand one past the last pixel
// column and row. MoveCursor clamps by itself, and ClampCursor does the same for a position that
// was set directly.
TEST_F(InputTest, TheCursorStaysInTheIdealScreenWithBothEndsIncluded) {
  input.SetCursor(1000, 760);
  input.MoveCursor(100, 100);
  EXPECT_EQ(input.CursorX(), 1024);
  EXPECT_EQ(input.CursorY(), 768);
  input.SetCursor(-20, 900);
  input.ClampCursor();
  EXPECT_EQ(input.CursorX(), 0);
  EXPECT_EQ(input.CursorY(), 768);
}

TEST_F(InputTest, StoredBindingsReplaceTheFirstThirteen) {
  std::array<uint8_t, kStoredBindingCount> bytes{};
  // The values run from 100 to 112, so none of them equals the quit key's 88 and an overwritten
  // last binding would show.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(100 + i);
  input.SetBindings(bytes);
  for (size_t i = 0; i < bytes.size(); ++i) EXPECT_EQ(input.Bindings()[i], 100 + i);
  EXPECT_EQ(input.Bindings()[13], 88u);  // F12 quits whatever was stored
}

}  // namespace
