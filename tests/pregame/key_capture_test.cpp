/*
 * Drives key presses into a dialog of binding boxes and checks that the box text and the global
 * KEY_BINDINGS array change together. The fixture saves that array, opens the dialog, installs the
 * capture and shows the first default set, so a test starts from known codes. A press goes to
 * whichever box has the focus; the tests then compare its shown name with its stored code, where 0
 * means unbound.
 */
#include "pregame/key_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../platform_dialogs/dialog_fixture.h"
#include "base/registry_settings.h"
#include "pregame/default_bindings.h"

namespace {

using namespace plat::testing;
constexpr int kNextButtonId = 1200;

plat::DialogTemplate BoxesTemplate() {
  plat::DialogTemplate t;
  t.cx = 200;
  t.cy = 300;
  for (int i = 0; i < kKeyBindingCount; ++i)
    t.controls.push_back(
        {kEditClass, "", kBindingBoxIds[i], 10, 10 + 16 * i, 48, 12, WS_VISIBLE | WS_TABSTOP | WS_BORDER});
  t.controls.push_back({kButtonClass, "Next", kNextButtonId, 100, 10, 50, 14, WS_VISIBLE | WS_TABSTOP});
  return t;
}

class KeyCapture : public DialogTest {
protected:
  // The bindings are saved first because ShowKeyBindings overwrites KEY_BINDINGS, not just the
  // boxes.
  void SetUp() override {
    std::ranges::copy(KEY_BINDINGS, saved_.begin());
    Open(BoxesTemplate());
    InstallKeyCapture(dialog_);
    ShowKeyBindings(kDefaultBindings1);
  }
  void TearDown() override {
    RemoveKeyCapture();
    DialogTest::TearDown();
    std::ranges::copy(saved_, KEY_BINDINGS);
  }
  HWND Box(int binding) const { return Item(kBindingBoxIds[binding]); }
  std::string Shown(int binding) const { return plat::GetWindowText(Box(binding)); }
  // The focus must move before the key is sent, since the key goes to the dialog and the focused
  // box decides which binding it sets.
  void PressIn(int binding, const std::string& key) {
    plat::SetFocus(Box(binding));
    Key(dialog_, key);
  }
  BindingSet saved_{};
};

TEST_F(KeyCapture, AKeyPressedInABoxIsNamedAndBoundThere) {
  struct Case {
    int binding;
    const char* key;  // as the input script names it
    const char* name;
    uint8_t code;
  };
  // The rows share one dialog, so each starts from what the earlier ones left. Up is 200 = 72 +
  // 128, the keypad 8 code with its high bit set, and Left and R Ctrl differ from keypad 4 and L
  // Ctrl in the same way; dropping that bit would merge them.
  const Case kCases[] = {
      {1, "W", "W", 17},
      {0, "RCtrl", "R Ctrl", 157},
      {0, "LCtrl", "L Ctrl", 29},
      {2, "KP8", "NUM 8", 72},
      {2, "Up", "Up", 200},
      {3, "KP4", "NUM 4", 75},
      {3, "Left", "Left", 203},
      {4, "KPPlus", "NUM +", 78},
      {4, "RShift", "R Shift", 54},
      {4, "LShift", "L Shift", 42},
      {5, "Break", "Break", 197},
      {6, "F12", "F12", 88},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.key);
    PressIn(c.binding, c.key);
    EXPECT_EQ(Shown(c.binding), c.name);
    EXPECT_EQ(KEY_BINDINGS[c.binding], c.code);
    // A count of 1 shows that the old holder lost the key: W (17) starts at binding 0, and the
    // first row must clear it there.
    EXPECT_EQ(std::ranges::count(KEY_BINDINGS, c.code), 1);
  }
}

TEST_F(KeyCapture, AKeyMovesFromTheBoxThatHeldIt) {
  PressIn(1, "W");
  EXPECT_EQ(Shown(0), "");
  EXPECT_EQ(KEY_BINDINGS[0], 0);
  EXPECT_EQ(Shown(1), "W");
  EXPECT_EQ(KEY_BINDINGS[1], 17);
  EXPECT_FALSE(AllKeysBound());
}

TEST_F(KeyCapture, KeysWithoutARowAndTypedOrPastedTextChangeNothing) {
  for (const char* key : {"Esc", "CapsLock", "NumLock", "Left GUI"}) {
    PressIn(7, key);
    EXPECT_EQ(Shown(7), "T") << key;
    EXPECT_EQ(KEY_BINDINGS[7], 20) << key;
  }
  plat::SetFocus(Box(7));
  Input(dialog_, "text HELLO");
  // Just the last letter is left, so a letter replaces the box's name rather than being appended
  // to the T.
  EXPECT_EQ(Shown(7), "O");
  plat::SendMessage(Box(7), WM_PASTE, 0, 0);
  EXPECT_EQ(Shown(7), "O");
}

TEST_F(KeyCapture, TabAndEnterAreBoundAndTheDialogStillNavigates) {
  PressIn(8, "Enter");
  EXPECT_EQ(Shown(8), "Enter");
  EXPECT_EQ(KEY_BINDINGS[8], 28);
  PressIn(9, "Tab");
  EXPECT_EQ(Shown(9), "Tab");
  EXPECT_EQ(KEY_BINDINGS[9], 15);
  EXPECT_EQ(KEY_BINDINGS[12], 0);  // taken from "View Scores"
  EXPECT_EQ(plat::GetFocus(), Box(10));
}

TEST_F(KeyCapture, MouseMessagesWithTheTabOrEnterNumberBindNothing) {
  // In a mouse message wParam holds button flags: 9 is left button plus Ctrl (1 + 8), and 13 adds
  // Shift (4). The same numbers are the virtual keys Tab and Enter, so a capture that looked at
  // wParam without checking the message would bind them.
  for (WPARAM flags : {WPARAM{9}, WPARAM{13}}) {
    plat::SendMessage(Box(7), WM_LBUTTONDOWN, flags, 0);
    plat::SendMessage(Box(7), WM_MOUSEMOVE, flags, 0);
    plat::SendMessage(Box(7), WM_LBUTTONUP, flags, 0);
    EXPECT_EQ(Shown(7), "T") << flags;
    EXPECT_EQ(KEY_BINDINGS[7], 20) << flags;
    EXPECT_EQ(KEY_BINDINGS[12], 15) << flags;
  }
}

TEST_F(KeyCapture, StoredAndDefaultSetsShowInTheBoxes) {
  const char* kNames1[] = {"W", "S", "A", "D", "E", "L Shift", "L Ctrl", "T", "F1", "F2", "F3", "F4", "Tab"};
  const char* kNames2[] = {"Up", "Down", "Left", "Right", "NUM 0", "R Shift", "R Ctrl",
                           "T",  "F1",   "F2",   "F3",    "F4",    "Tab"};
  ShowKeyBindings(kDefaultBindings2);
  for (int i = 0; i < kKeyBindingCount; ++i) EXPECT_EQ(Shown(i), kNames2[i]) << i;
  EXPECT_TRUE(std::ranges::equal(KEY_BINDINGS, kDefaultBindings2));
  ShowKeyBindings(kDefaultBindings1);
  for (int i = 0; i < kKeyBindingCount; ++i) EXPECT_EQ(Shown(i), kNames1[i]) << i;
  EXPECT_TRUE(std::ranges::equal(KEY_BINDINGS, kDefaultBindings1));

  BindingSet stored = kDefaultBindings1;
  stored[4] = 78;   // NUM +
  stored[7] = 0;    // Talk unbound
  stored[5] = 76;   // NUM 5
  stored[6] = 197;  // Break
  std::ranges::copy(stored, KEY_BINDINGS);
  // The span views KEY_BINDINGS itself, so ShowKeyBindings gets its own destination as input and
  // must not clear the array before reading it.
  ShowKeyBindings(std::span<const uint8_t, kKeyBindingCount>(KEY_BINDINGS));
  EXPECT_EQ(Shown(4), "NUM +");
  EXPECT_EQ(Shown(5), "NUM 5");
  EXPECT_EQ(Shown(6), "Break");
  EXPECT_EQ(Shown(7), "");
  EXPECT_TRUE(std::ranges::equal(KEY_BINDINGS, stored));
}

}  // namespace
