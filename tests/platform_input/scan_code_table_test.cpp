// Every key of the key-binding table: the message's virtual key and key data, and the
// keyboard device's scan code, with Num Lock on or off where the numeric pad depends on it.
#include <gtest/gtest.h>

#include <string>

#include "platform/input.h"
#include "tests/platform_window/window_fixture.h"

namespace plat::testing {
namespace {

// Any leaves Num Lock as the rows before it left it. On and Off make the test switch it first.
enum class NumLock { Any, On, Off };

// One expectation, seen from two sides: virtualKey and keyData describe the window message, while
// scanCode is the index into the keyboard device's state array.
struct Row {
  const char* key;  // the script's key name
  NumLock numLock;
  int virtualKey;
  int keyData;  // bits 16-24 of the key message, -1 where the table sets no condition
  uint8_t scanCode;
};

// The extended-key flag is bit 24 of lParam. After the shift by 16 it lands on bit 8, which is
// 0x100, above the eight scan code bits.
constexpr int kExt = 0x100;
// A masked value lies between 0 and 0x1FF, so -1 can never be mistaken for real key data.
constexpr int kAny = -1;

// Keys that share a virtual key are told apart by key data. PageUp and Keypad 9 without Num Lock
// both give 33, but with 0x149 and 0x49. On the device side the extended key is 128 higher, 201
// against 73. Pause breaks the pattern: its message has no extended flag, yet its device code is
// 0x45 + 128 = 197. The pad digits and the point appear twice, because Num Lock changes their
// virtual key but not their scan code.
const Row kRows[] = {
    {"Backspace", NumLock::Any, 8, kAny, 14},
    {"Tab", NumLock::Any, 9, kAny, 15},
    {"Return", NumLock::Any, 13, kAny, 28},
    {"Keypad Enter", NumLock::Any, 13, kExt | 0x1C, 156},
    {"Keypad 5", NumLock::Off, 12, kAny, 76},
    {"Keypad 5", NumLock::On, 101, kAny, 76},
    {"Left Shift", NumLock::Any, 16, 0x2A, 42},
    {"Right Shift", NumLock::Any, 16, 0x36, 54},
    {"Right Ctrl", NumLock::Any, 17, kExt | 0x1D, 157},
    {"Left Ctrl", NumLock::Any, 17, 0x1D, 29},
    {"Right Alt", NumLock::Any, 18, kExt | 0x38, 184},
    {"Left Alt", NumLock::Any, 18, 0x38, 56},
    {"Pause", NumLock::Any, 19, 0x45, 197},
    {"Space", NumLock::Any, 32, kAny, 57},
    {"PageUp", NumLock::Any, 33, kExt | 0x49, 201},
    {"Keypad 9", NumLock::Off, 33, 0x49, 73},
    {"PageDown", NumLock::Any, 34, kExt | 0x51, 209},
    {"Keypad 3", NumLock::Off, 34, 0x51, 81},
    {"End", NumLock::Any, 35, kExt | 0x4F, 207},
    {"Keypad 1", NumLock::Off, 35, 0x4F, 79},
    {"Home", NumLock::Any, 36, kExt | 0x47, 199},
    {"Keypad 7", NumLock::Off, 36, 0x47, 71},
    {"Left", NumLock::Any, 37, kExt | 0x4B, 203},
    {"Keypad 4", NumLock::Off, 37, 0x4B, 75},
    {"Up", NumLock::Any, 38, kExt | 0x48, 200},
    {"Keypad 8", NumLock::Off, 38, 0x48, 72},
    {"Right", NumLock::Any, 39, kExt | 0x4D, 205},
    {"Keypad 6", NumLock::Off, 39, 0x4D, 77},
    {"Down", NumLock::Any, 40, kExt | 0x50, 208},
    {"Keypad 2", NumLock::Off, 40, 0x50, 80},
    {"Insert", NumLock::Any, 45, kExt | 0x52, 210},
    {"Keypad 0", NumLock::Off, 45, 0x52, 82},
    {"Delete", NumLock::Any, 46, kExt | 0x53, 211},
    {"Keypad .", NumLock::Off, 46, 0x53, 83},
    {"0", NumLock::Any, '0', kAny, 11},
    {"1", NumLock::Any, '1', kAny, 2},
    {"2", NumLock::Any, '2', kAny, 3},
    {"3", NumLock::Any, '3', kAny, 4},
    {"4", NumLock::Any, '4', kAny, 5},
    {"5", NumLock::Any, '5', kAny, 6},
    {"6", NumLock::Any, '6', kAny, 7},
    {"7", NumLock::Any, '7', kAny, 8},
    {"8", NumLock::Any, '8', kAny, 9},
    {"9", NumLock::Any, '9', kAny, 10},
    {"A", NumLock::Any, 'A', kAny, 30},
    {"B", NumLock::Any, 'B', kAny, 48},
    {"C", NumLock::Any, 'C', kAny, 46},
    {"D", NumLock::Any, 'D', kAny, 32},
    {"E", NumLock::Any, 'E', kAny, 18},
    {"F", NumLock::Any, 'F', kAny, 33},
    {"G", NumLock::Any, 'G', kAny, 34},
    {"H", NumLock::Any, 'H', kAny, 35},
    {"I", NumLock::Any, 'I', kAny, 23},
    {"J", NumLock::Any, 'J', kAny, 36},
    {"K", NumLock::Any, 'K', kAny, 37},
    {"L", NumLock::Any, 'L', kAny, 38},
    {"M", NumLock::Any, 'M', kAny, 50},
    {"N", NumLock::Any, 'N', kAny, 49},
    {"O", NumLock::Any, 'O', kAny, 24},
    {"P", NumLock::Any, 'P', kAny, 25},
    {"Q", NumLock::Any, 'Q', kAny, 16},
    {"R", NumLock::Any, 'R', kAny, 19},
    {"S", NumLock::Any, 'S', kAny, 31},
    {"T", NumLock::Any, 'T', kAny, 20},
    {"U", NumLock::Any, 'U', kAny, 22},
    {"V", NumLock::Any, 'V', kAny, 47},
    {"W", NumLock::Any, 'W', kAny, 17},
    {"X", NumLock::Any, 'X', kAny, 45},
    {"Y", NumLock::Any, 'Y', kAny, 21},
    {"Z", NumLock::Any, 'Z', kAny, 44},
    {"Keypad 0", NumLock::On, 96, kAny, 82},
    {"Keypad 1", NumLock::On, 97, kAny, 79},
    {"Keypad 2", NumLock::On, 98, kAny, 80},
    {"Keypad 3", NumLock::On, 99, kAny, 81},
    {"Keypad 4", NumLock::On, 100, kAny, 75},
    {"Keypad 6", NumLock::On, 102, kAny, 77},
    {"Keypad 7", NumLock::On, 103, kAny, 71},
    {"Keypad 8", NumLock::On, 104, kAny, 72},
    {"Keypad 9", NumLock::On, 105, kAny, 73},
    {"Keypad *", NumLock::Any, 106, kAny, 55},
    {"Keypad +", NumLock::Any, 107, kAny, 78},
    {"Keypad -", NumLock::Any, 109, kAny, 74},
    {"Keypad .", NumLock::On, 110, kAny, 83},
    {"Keypad /", NumLock::Any, 111, kAny, 181},
    {"F1", NumLock::Any, 112, kAny, 59},
    {"F2", NumLock::Any, 113, kAny, 60},
    {"F3", NumLock::Any, 114, kAny, 61},
    {"F4", NumLock::Any, 115, kAny, 62},
    {"F5", NumLock::Any, 116, kAny, 63},
    {"F6", NumLock::Any, 117, kAny, 64},
    {"F7", NumLock::Any, 118, kAny, 65},
    {"F8", NumLock::Any, 119, kAny, 66},
    {"F9", NumLock::Any, 120, kAny, 67},
    {"F10", NumLock::Any, 121, kAny, 68},
    {"F11", NumLock::Any, 122, kAny, 87},
    {"F12", NumLock::Any, 123, kAny, 88},
    {"ScrollLock", NumLock::Any, 145, kAny, 70},
    {";", NumLock::Any, 186, kAny, 39},
    {"=", NumLock::Any, 187, kAny, 13},
    {",", NumLock::Any, 188, kAny, 51},
    {"-", NumLock::Any, 189, kAny, 12},
    {".", NumLock::Any, 190, kAny, 52},
    {"/", NumLock::Any, 191, kAny, 53},
    {"`", NumLock::Any, 192, kAny, 41},
    {"[", NumLock::Any, 219, kAny, 26},
    {"Backslash", NumLock::Any, 220, kAny, 43},
    {"]", NumLock::Any, 221, kAny, 27},
    {"'", NumLock::Any, 222, kAny, 40},
};

class ScanCodeTableTest : public WindowTest {
protected:
  // The low bit of GetKeyState is the toggle state. A press flips it, so nothing is sent when it
  // already matches, or it would end up wrong. The key is released again because the test counts
  // held keys, and its messages are drained so that they are not taken for those of the row's own
  // key.
  void SetNumLock(bool on) {
    if (((GetKeyState(VK_NUMLOCK) & 1) != 0) == on) return;
    Inject("key down NumLock");
    Inject("key up NumLock");
    TakeAll();
  }
};

TEST_F(ScanCodeTableTest, EveryBindableKeyGivesItsVirtualKeyAndScanCode) {
  KeyboardDevice keyboard;
  // One acquisition serves the whole table, since no row changes the focus.
  ASSERT_EQ(keyboard.Acquire(), InputResult::Ok);
  uint8_t state[kKeyboardStateSize];
  for (const Row& row : kRows) {
    // Only the Num Lock on rows are marked in the trace, which separates the two entries of a pad
    // key in a failure message.
    SCOPED_TRACE(std::string(row.key) + (row.numLock == NumLock::On ? " (Num Lock on)" : ""));
    // Any rows are not reset to a fixed state. Left Shift, for example, runs with Num Lock still
    // on from the Keypad 5 row before it.
    if (row.numLock != NumLock::Any) SetNumLock(row.numLock == NumLock::On);
    Inject(std::string("key down ") + row.key);
    std::vector<MSG> got = TakeInput();
    // The checks below index the first message, so an empty list has to end the test here.
    ASSERT_FALSE(got.empty());
    // Alt and F10 arrive as system key messages, so both kinds are accepted.
    EXPECT_TRUE(got[0].message == WM_KEYDOWN || got[0].message == WM_SYSKEYDOWN);
    EXPECT_EQ(got[0].wParam, static_cast<WPARAM>(row.virtualKey));
    if (row.keyData != kAny) {
      // The mask keeps nine bits, the scan code and the extended flag, and drops the state bits
      // above them. Right Alt gives 0x100 | 0x38 = 0x138.
      EXPECT_EQ((got[0].lParam >> 16) & 0x1FF, row.keyData);
    }
    ASSERT_EQ(keyboard.GetState(state), InputResult::Ok);
    EXPECT_EQ(state[row.scanCode], kKeyHeld);
    // Counting every held entry catches a key that also sets a second code, such as Keypad Enter
    // marking both 156 and 28, as well as a key left down by an earlier row.
    int held = 0;
    for (uint8_t b : state) held += b ? 1 : 0;
    EXPECT_EQ(held, 1);
    Inject(std::string("key up ") + row.key);
    // The release messages are discarded so that the next row's first message is its own key
    // press.
    TakeAll();
    ASSERT_EQ(keyboard.GetState(state), InputResult::Ok);
    // The same entry must fall back to zero, which also keeps the next row's count at one.
    EXPECT_EQ(state[row.scanCode], 0);
  }
}

}  // namespace
}  // namespace plat::testing
