// Window-system events become the messages the game's procedures expect.
#include <gtest/gtest.h>

#include <csignal>
#include <vector>

#include "tests/platform_window/window_fixture.h"

namespace plat::testing {
namespace {

// Plays script lines or raises a signal, then compares the messages on the queue with the expected
// ones. Inject turns a line into window-system input, TakeInput drains the queue and keeps only
// input messages, and ExpectMessages compares them one by one with a Case. Draining does not
// dispatch, so a close or Alt+F4 has no effect on the window until a test dispatches it. Held keys
// and Num Lock outlive a single line, so lines and cases depend on what ran before them.
constexpr LPARAM kScanAndExtended = 0x01FF0000;  // bits 16-24 of a key message
constexpr LPARAM kAltBit = KF_ALTDOWN_BIT;
// A first press has neither bit, a repeated press has the repeat bit, and a release has both.
constexpr LPARAM kStateBits = KF_REPEAT_BIT | KF_UP_BIT;

// Only the lParam bits set in lParamMask are compared. The default mask 0 leaves lParam unchecked,
// since anything masked with 0 equals the default 0, and -1 compares every bit. lParam must have
// no bit outside the mask, or the comparison cannot succeed.
struct Expected {
  UINT message;
  WPARAM wParam;
  LPARAM lParamMask = 0;
  LPARAM lParam = 0;
};

// The lines are all injected before the queue is read, so messages lists the result of the whole
// sequence.
struct Case {
  const char* what;
  std::vector<const char*> lines;
  std::vector<Expected> messages;
};

// Builds the part of lParam that kScanAndExtended selects: Scan(0x1E) is 0x001E0000, and passing
// true adds the extended bit, which tells an arrow from the same key on the numeric pad.
LPARAM Scan(int code, bool extended = false) {
  return (static_cast<LPARAM>(code) << 16) | (extended ? KF_EXTENDED_BIT : 0);
}

// The cases run one after another on the same window, so each must release the keys it presses. A
// letter from a "key" line gives no WM_CHAR, while Backspace, Enter and Esc do. A "text" line
// gives a letter its key messages around the character, but '!' comes as a character alone. In the
// last case the bytes C3 A9 become the one character 0xE9, and the three bytes after them yield no
// message.
const Case kKeyCases[] = {
    {"a letter arrives as its upper-case code with its scan code",
     {"key down A", "key up A"},
     {{WM_KEYDOWN, 'A', kScanAndExtended | kStateBits, Scan(0x1E)},
      {WM_KEYUP, 'A', kScanAndExtended | kStateBits, Scan(0x1E) | KF_REPEAT_BIT | KF_UP_BIT}}},
    {"a held key repeats with the previous-state bit",
     {"key down W", "key down W", "key up W"},
     {{WM_KEYDOWN, 'W', KF_REPEAT_BIT, 0}, {WM_KEYDOWN, 'W', KF_REPEAT_BIT, KF_REPEAT_BIT}, {WM_KEYUP, 'W'}}},
    {"Backspace gives its key and character 8",
     {"key down Backspace", "key up Backspace"},
     {{WM_KEYDOWN, VK_BACK}, {WM_CHAR, 8}, {WM_KEYUP, VK_BACK}}},
    {"Enter gives its key and character 13",
     {"key down Return", "key up Return"},
     {{WM_KEYDOWN, VK_RETURN}, {WM_CHAR, 13}, {WM_KEYUP, VK_RETURN}}},
    {"Esc gives its key and character 27",
     {"key down Escape", "key up Escape"},
     {{WM_KEYDOWN, VK_ESCAPE}, {WM_CHAR, 27}, {WM_KEYUP, VK_ESCAPE}}},
    {"Tab is a key without a character", {"key down Tab", "key up Tab"}, {{WM_KEYDOWN, VK_TAB}, {WM_KEYUP, VK_TAB}}},
    {"Delete is an extended key",
     {"key down Delete", "key up Delete"},
     {{WM_KEYDOWN, VK_DELETE, kScanAndExtended, Scan(0x53, true)}, {WM_KEYUP, VK_DELETE}}},
    {"function keys F1 and F12",
     {"key down F1", "key up F1", "key down F12", "key up F12"},
     {{WM_KEYDOWN, 112}, {WM_KEYUP, 112}, {WM_KEYDOWN, 123}, {WM_KEYUP, 123}}},
    {"the arrows are 37 to 40 and extended",
     {"key down Left", "key up Left", "key down Up", "key up Up", "key down Right", "key up Right", "key down Down",
      "key up Down"},
     {{WM_KEYDOWN, 37, kScanAndExtended, Scan(0x4B, true)},
      {WM_KEYUP, 37},
      {WM_KEYDOWN, 38, kScanAndExtended, Scan(0x48, true)},
      {WM_KEYUP, 38},
      {WM_KEYDOWN, 39, kScanAndExtended, Scan(0x4D, true)},
      {WM_KEYUP, 39},
      {WM_KEYDOWN, 40, kScanAndExtended, Scan(0x50, true)},
      {WM_KEYUP, 40}}},
    {"F10 alone is a system key",
     {"key down F10", "key up F10"},
     {{WM_SYSKEYDOWN, VK_F10, kAltBit, 0}, {WM_SYSKEYUP, VK_F10}}},
    {"Alt+F4 is a system key with the Alt bit",
     {"key down Left Alt", "key down F4", "key up F4", "key up Left Alt"},
     {{WM_SYSKEYDOWN, VK_MENU, kAltBit, kAltBit},
      {WM_SYSKEYDOWN, VK_F4, kAltBit, kAltBit},
      {WM_SYSKEYUP, VK_F4, kAltBit, kAltBit},
      {WM_SYSKEYUP, VK_MENU}}},
    {"Alt+Enter is a system key and types nothing",
     {"key down Left Alt", "key down Return", "key up Return", "key up Left Alt"},
     {{WM_SYSKEYDOWN, VK_MENU}, {WM_SYSKEYDOWN, VK_RETURN}, {WM_SYSKEYUP, VK_RETURN}, {WM_SYSKEYUP, VK_MENU}}},
    {"Ctrl with Alt (AltGr) stays an ordinary key",
     {"key down Left Ctrl", "key down Right Alt", "key down Q", "key up Q", "key up Right Alt", "key up Left Ctrl"},
     {{WM_KEYDOWN, VK_CONTROL, kScanAndExtended, Scan(0x1D)},
      {WM_KEYDOWN, VK_MENU, kScanAndExtended, Scan(0x38, true)},
      {WM_KEYDOWN, 'Q'},
      {WM_KEYUP, 'Q'},
      {WM_KEYUP, VK_MENU},
      {WM_KEYUP, VK_CONTROL}}},
    {"left and right Shift tell themselves apart by scan code",
     {"key down Left Shift", "key up Left Shift", "key down Right Shift", "key up Right Shift"},
     {{WM_KEYDOWN, VK_SHIFT, kScanAndExtended, Scan(0x2A)},
      {WM_KEYUP, VK_SHIFT},
      {WM_KEYDOWN, VK_SHIFT, kScanAndExtended, Scan(0x36)},
      {WM_KEYUP, VK_SHIFT}}},
    {"typed text is key presses and characters in order",
     {"text hi!"},
     {{WM_KEYDOWN, 'H'},
      {WM_CHAR, 'h'},
      {WM_KEYUP, 'H'},
      {WM_KEYDOWN, 'I'},
      {WM_CHAR, 'i'},
      {WM_KEYUP, 'I'},
      {WM_CHAR, '!'}}},
    {"upper-case text keeps its case in the character",
     {"text GO"},
     {{WM_KEYDOWN, 'G'}, {WM_CHAR, 'G'}, {WM_KEYUP, 'G'}, {WM_KEYDOWN, 'O'}, {WM_CHAR, 'O'}, {WM_KEYUP, 'O'}}},
    {"Latin-1 text arrives as one byte, other characters are dropped",
     {"text \xC3\xA9\xE2\x82\xAC"},
     {{WM_CHAR, 0xE9}}},
};

class TranslationTest : public WindowTest {};

void ExpectMessages(const Case& c, const std::vector<MSG>& got) {
  SCOPED_TRACE(c.what);
  // A wrong count returns here, before got and c.messages are indexed together. It leaves only
  // this helper, so the caller goes on to its next case.
  ASSERT_EQ(got.size(), c.messages.size());
  for (size_t i = 0; i < got.size(); ++i) {
    const Expected& e = c.messages[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].message, e.message);
    EXPECT_EQ(got[i].wParam, e.wParam);
    EXPECT_EQ(got[i].lParam & e.lParamMask, e.lParam);
  }
}

TEST_F(TranslationTest, KeysAndTextBecomeKeyAndCharacterMessages) {
  for (const Case& c : kKeyCases) {
    for (const char* line : c.lines) Inject(line);
    // Draining after each case keeps its messages from being counted in the next.
    std::vector<MSG> got = TakeInput();
    for (const MSG& m : got) EXPECT_EQ(m.hwnd, window_) << c.what;
    ExpectMessages(c, got);
  }
}

TEST_F(TranslationTest, NumericPadFollowsNumLock) {
  // Bit 0 of the key state is the toggle, not whether the key is held.
  if (GetKeyState(VK_NUMLOCK) & 1) {  // scripted Num Lock starts off; a repeated run finds it on
    Inject("key down NumLock");
    Inject("key up NumLock");
    TakeInput();
  }
  // Keypad 8 gives VK_UP with scan code 0x48, the same pair as the Up arrow. Only the missing
  // extended bit tells them apart.
  const Case off = {"Num Lock off: the navigation keys, not extended",
                    {"key down Keypad 8", "key up Keypad 8", "key down Keypad 5", "key up Keypad 5",
                     "key down Keypad .", "key up Keypad ."},
                    {{WM_KEYDOWN, VK_UP, kScanAndExtended, Scan(0x48)},
                     {WM_KEYUP, VK_UP},
                     {WM_KEYDOWN, VK_CLEAR, kScanAndExtended, Scan(0x4C)},
                     {WM_KEYUP, VK_CLEAR},
                     {WM_KEYDOWN, VK_DELETE, kScanAndExtended, Scan(0x53)},
                     {WM_KEYUP, VK_DELETE}}};
  for (const char* line : off.lines) Inject(line);
  ExpectMessages(off, TakeInput());
  Inject("key down NumLock");
  Inject("key up NumLock");
  // Drops the Num Lock key's own messages, which would otherwise stand at the head of the next
  // comparison.
  TakeInput();
  EXPECT_EQ(GetKeyState(VK_NUMLOCK) & 1, 1);
  // Keypad 8 keeps scan code 0x48 and only its virtual key changes. Keypad Enter shares VK_RETURN
  // with the main Enter key and also gives character 13, so the extended bit is what marks it.
  const Case on = {"Num Lock on: the digit keys; Enter and divide are extended",
                   {"key down Keypad 8", "key up Keypad 8", "key down Keypad Enter", "key up Keypad Enter",
                    "key down Keypad /", "key up Keypad /"},
                   {{WM_KEYDOWN, VK_NUMPAD8, kScanAndExtended, Scan(0x48)},
                    {WM_KEYUP, VK_NUMPAD8},
                    {WM_KEYDOWN, VK_RETURN, kScanAndExtended, Scan(0x1C, true)},
                    {WM_CHAR, 13},
                    {WM_KEYUP, VK_RETURN},
                    {WM_KEYDOWN, VK_DIVIDE, kScanAndExtended, Scan(0x35, true)},
                    {WM_KEYUP, VK_DIVIDE}}};
  for (const char* line : on.lines) Inject(line);
  ExpectMessages(on, TakeInput());
}

TEST_F(TranslationTest, MouseMessagesCarryClientCoordinatesAndButtons) {
  // The ideal position scales to the client size: 512 * 640 / 1024 = 320 and 384 * 480 / 768 =
  // 240. Button lines carry no position, so they report the last move's. wParam holds the buttons
  // down after the event, which is why a release shows 0.
  const Case c = {"mouse",
                  {"mouse 10 20 window", "mouse 512 384 ideal", "button down left", "button up left",
                   "button down right", "button up right", "button down middle", "button up middle"},
                  {{WM_MOUSEMOVE, 0, -1, MAKELPARAM(10, 20)},
                   {WM_MOUSEMOVE, 0, -1, MAKELPARAM(320, 240)},  // ideal 1024 x 768 onto 640 x 480
                   {WM_LBUTTONDOWN, MK_LBUTTON, -1, MAKELPARAM(320, 240)},
                   {WM_LBUTTONUP, 0, -1, MAKELPARAM(320, 240)},
                   {WM_RBUTTONDOWN, MK_RBUTTON},
                   {WM_RBUTTONUP, 0},
                   {WM_MBUTTONDOWN, MK_MBUTTON},
                   {WM_MBUTTONUP, 0}}};
  for (const char* line : c.lines) Inject(line);
  ExpectMessages(c, TakeInput());
  POINT screen;
  ASSERT_TRUE(GetCursorPos(&screen));
  POINT client = screen;
  // The cursor is kept in screen coordinates. With the window at (100, 50) it stands at (420,
  // 290), which converts back to (320, 240).
  ASSERT_TRUE(ScreenToClient(window_, &client));
  EXPECT_EQ(client.x, 320);
  EXPECT_EQ(client.y, 240);
}

TEST_F(TranslationTest, NegativeClientCoordinatesStaySigned) {
  Inject("mouse -5 -7 window");
  std::vector<MSG> got = TakeInput();
  ASSERT_EQ(got.size(), 1u);
  // Each coordinate is a signed 16-bit half of lParam: -5 is stored as 0xFFFB, which would read as
  // 65531 without sign extension.
  EXPECT_EQ(GET_X_LPARAM(got[0].lParam), -5);
  EXPECT_EQ(GET_Y_LPARAM(got[0].lParam), -7);
}

TEST_F(TranslationTest, WheelIsASignedDeltaOf120ANotch) {
  Inject("mouse 30 40 window");
  // Removes the move, so that only the two wheel messages are counted below.
  TakeInput();
  POINT screen;
  GetCursorPos(&screen);
  Inject("wheel 1");
  Inject("wheel -2");
  std::vector<MSG> got = TakeInput();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].message, WM_MOUSEWHEEL);
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(got[0].wParam), 120);
  // Two notches in one line make one message of -2 * 120, not two messages.
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(got[1].wParam), -240);
  // The wheel, unlike the other mouse messages, carries screen coordinates.
  EXPECT_EQ(got[0].lParam, MAKELPARAM(screen.x, screen.y));
}

TEST_F(TranslationTest, CloseButtonAndCaptionDoubleClick) {
  Inject("caption dblclick");
  Inject("close");
  std::vector<MSG> got = TakeInput();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].message, WM_NCLBUTTONDBLCLK);
  EXPECT_EQ(got[0].wParam, HTCAPTION);
  EXPECT_EQ(got[1].message, WM_CLOSE);
  // Dispatched to the default procedure, the close destroys the window.
  DispatchMessage(&got[1]);
  // Taking WM_CLOSE off the queue left the window alone; it was the dispatch that destroyed it.
  EXPECT_FALSE(IsWindow(window_));
}

TEST_F(TranslationTest, ACloseWithAltHeldIsToldAsAltF4) {
  Inject("key down Left Alt");
  Inject("close");
  Inject("key up Left Alt");
  std::vector<MSG> got = TakeInput();
  // The close becomes a press and a release of F4 between the two Alt messages, and no WM_CLOSE
  // appears.
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[1].message, WM_SYSKEYDOWN);
  EXPECT_EQ(got[1].wParam, static_cast<WPARAM>(VK_F4));
  EXPECT_EQ(got[1].lParam & (kAltBit | kScanAndExtended), kAltBit | Scan(0x3E));
  EXPECT_EQ(got[2].message, WM_SYSKEYUP);
  // The default procedure still closes on it, as it would for the keys.
  DispatchMessage(&got[1]);
  EXPECT_FALSE(IsWindow(window_));
}

// The window system's handler of termination signals is in place once a window exists.
bool TerminationIsHandled() {
  // The word struct is needed because a function of the same name hides the type.
  struct sigaction current {};
  // A null new action makes this a query: the installed handler is read and not changed.
  sigaction(SIGTERM, nullptr, &current);
  return current.sa_handler != SIG_DFL && current.sa_handler != SIG_IGN;
}

TEST_F(TranslationTest, ATerminationSignalClosesTheWindowInputGoesTo) {
  // The check must come before the raise, since under the default action SIGTERM would end the
  // whole test program.
  if (!TerminationIsHandled()) GTEST_SKIP() << "no handler of SIGTERM on this video driver";
  std::raise(SIGTERM);
  std::vector<MSG> got = TakeInput();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].message, WM_CLOSE);
  EXPECT_EQ(got[0].hwnd, window_);
}

TEST_F(TranslationTest, ATerminationSignalWithNoWindowToCloseQuits) {
  if (!TerminationIsHandled()) GTEST_SKIP() << "no handler of SIGTERM on this video driver";
  DestroyWindow(window_);
  // Clears what destroying the window left behind, so a quit found below comes from the signal.
  TakeAll();
  std::raise(SIGTERM);
  bool quit = false;
  for (const MSG& m : TakeAll()) quit = quit || m.message == WM_QUIT;
  EXPECT_TRUE(quit);
}

TEST_F(TranslationTest, ATerminationSignalsCloseIsToldAgainEachDrainUntilTheWindowGoes) {
  if (!TerminationIsHandled()) GTEST_SKIP() << "no handler of SIGTERM on this video driver";
  std::raise(SIGTERM);
  // Taken without being dispatched, each close is refused: the window stays.
  MSG close{};
  // One signal yields one WM_CLOSE in each of three drains, because the window still exists after
  // each.
  for (int drain = 0; drain < 3; ++drain) {
    std::vector<MSG> got = TakeInput();
    ASSERT_EQ(got.size(), 1u) << drain;
    EXPECT_EQ(got[0].message, WM_CLOSE);
    EXPECT_EQ(got[0].hwnd, window_);
    close = got[0];
  }
  // The recording procedure passes the close to the default one, which destroys the window and so
  // ends the repetition.
  DispatchMessage(&close);
  EXPECT_FALSE(IsWindow(window_));
  // Gone, the window leaves the quit to end what would follow its close (a dialog's close
  // goes on to the game): one quit message, and no more closes.
  int quits = 0;
  // Counts quits alone, since the destruction may leave other messages on the queue.
  for (const MSG& m : TakeAll()) quits += m.message == WM_QUIT ? 1 : 0;
  EXPECT_EQ(quits, 1);
  for (int drain = 0; drain < 2; ++drain) EXPECT_TRUE(TakeInput().empty()) << drain;
}

TEST_F(TranslationTest, AWindowCloseIsNotToldAgain) {
  Inject("close");
  EXPECT_EQ(TakeInput().size(), 1u);
  // Unlike a termination signal's close, one that is taken and ignored is over.
  EXPECT_TRUE(TakeInput().empty());
}

TEST_F(TranslationTest, FocusChangesBecomeActivation) {
  Inject("focus lost");
  Inject("focus gained");
  std::vector<MSG> activations;
  // TakeAll is used because TakeInput would filter WM_ACTIVATE out.
  for (const MSG& m : TakeAll())
    if (m.message == WM_ACTIVATE) activations.push_back(m);
  ASSERT_EQ(activations.size(), 2u);
  // Only the low word tells the kind of activation; the high word is for the minimized state.
  EXPECT_EQ(LOWORD(activations[0].wParam), WA_INACTIVE);
  EXPECT_EQ(LOWORD(activations[1].wParam), WA_ACTIVE);
}

TEST_F(TranslationTest, KeyStateFollowsScriptedKeys) {
  Inject("key down Escape");
  // A negative value means the key is down. The state follows the injected line at once, with no
  // message taken from the queue in between.
  EXPECT_LT(GetKeyState(VK_ESCAPE), 0);
  EXPECT_NE(GetAsyncKeyState(VK_ESCAPE), 0);
  Inject("key up Escape");
  EXPECT_GE(GetKeyState(VK_ESCAPE), 0);
  EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE), 0);
  // A click leaves the button's asynchronous state clear once released.
  Inject("button down left");
  EXPECT_NE(GetAsyncKeyState(VK_LBUTTON), 0);
  Inject("button up left");
  EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON), 0);
  // Generic Shift is held while either side is.
  Inject("key down Right Shift");
  EXPECT_LT(GetKeyState(VK_SHIFT), 0);
  EXPECT_LT(GetKeyState(VK_RSHIFT), 0);
  // The generic code covers both sides, but each side's own code must follow its own key.
  EXPECT_GE(GetKeyState(VK_LSHIFT), 0);
  Inject("key up Right Shift");
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);
}

}  // namespace
}  // namespace plat::testing
