/*
 * Translates between key presses and scan codes in both directions with one constant table, kRows.
 * LookUpKey walks it with Matches, which uses the key data to tell apart keys that share a virtual
 * key. KeyPressFor walks it by scan code, and PressOf builds key data that satisfies the row
 * found, so its result can be fed back to LookUpKey. Row order is part of the behaviour: where two
 * rows share a code, the earlier one decides which press is returned.
 */
#include "pregame/key_table.h"

#include <array>
#include <iterator>

namespace {

// Bit 24 of a key message's lParam, set for the right Ctrl and Alt and for the arrows outside the
// numeric pad.
constexpr LPARAM kExtendedFlag = 0x1000000;
// Bits 16 to 24, the scan code byte together with the extended flag, so one comparison under this
// mask tests both.
constexpr LPARAM kScanCodeField = 0x1FF0000;
// Scan code 42 (0x2A) moved up 16 bits, with the extended flag clear.
constexpr LPARAM kLeftShiftData = 0x2A0000;

// The test a row puts to the key data once its virtual key fits. Ctrl, Alt and the navigation keys
// are split by the extended flag. Both Shift keys arrive as virtual key 16 and neither is
// extended, so they are split by scan code.
enum class Match : uint8_t { Any, Extended, NotExtended, LeftShift, NotLeftShift };

struct Row {
  uint8_t virtualKey;
  Match match;
  // Points to a string literal, so the pointer LookUpKey hands out stays valid for the whole run.
  const char* name;
  // In each Extended row this is the code of the NotExtended row with the same virtual key plus
  // 128: R Ctrl is 29 + 128 = 157.
  uint8_t scanCode;
};

// A key press maps to the first row that matches it; a scan code to the first row that has it,
// except where the reverse table below says otherwise.
constexpr Row kRows[] = {
    {8, Match::Any, "Backspace", 14},
    {9, Match::Any, "Tab", 15},
    {13, Match::Any, "Enter", 28},
    {101, Match::Any, "NUM 5", 76},
    {12, Match::Any, "NUM 5", 76},
    {16, Match::LeftShift, "L Shift", 42},
    {16, Match::NotLeftShift, "R Shift", 54},
    {17, Match::Extended, "R Ctrl", 157},
    {17, Match::NotExtended, "L Ctrl", 29},
    {18, Match::Extended, "R Alt", 184},
    {18, Match::NotExtended, "L Alt", 56},
    {19, Match::Any, "Break", 197},
    {32, Match::Any, "Space", 57},
    {33, Match::Extended, "Page Up", 201},
    {33, Match::NotExtended, "NUM 9", 73},
    {34, Match::Extended, "Page Down", 209},
    {34, Match::NotExtended, "NUM 3", 81},
    {35, Match::Extended, "End", 207},
    {35, Match::NotExtended, "NUM 1", 79},
    {36, Match::Extended, "Home", 199},
    {36, Match::NotExtended, "NUM 7", 71},
    {37, Match::Extended, "Left", 203},
    {37, Match::NotExtended, "NUM 4", 75},
    {38, Match::Extended, "Up", 200},
    {38, Match::NotExtended, "NUM 8", 72},
    {39, Match::Extended, "Right", 205},
    {39, Match::NotExtended, "NUM 6", 77},
    {40, Match::Extended, "Down", 208},
    {40, Match::NotExtended, "NUM 2", 80},
    {45, Match::Extended, "Insert", 210},
    {45, Match::NotExtended, "NUM 0", 82},
    {46, Match::Extended, "Delete", 211},
    {46, Match::NotExtended, "NUM .", 83},
    {'0', Match::Any, "0", 11},
    {'1', Match::Any, "1", 2},
    {'2', Match::Any, "2", 3},
    {'3', Match::Any, "3", 4},
    {'4', Match::Any, "4", 5},
    {'5', Match::Any, "5", 6},
    {'6', Match::Any, "6", 7},
    {'7', Match::Any, "7", 8},
    {'8', Match::Any, "8", 9},
    {'9', Match::Any, "9", 10},
    {'A', Match::Any, "A", 30},
    {'B', Match::Any, "B", 48},
    {'C', Match::Any, "C", 46},
    {'D', Match::Any, "D", 32},
    {'E', Match::Any, "E", 18},
    {'F', Match::Any, "F", 33},
    {'G', Match::Any, "G", 34},
    {'H', Match::Any, "H", 35},
    {'I', Match::Any, "I", 23},
    {'J', Match::Any, "J", 36},
    {'K', Match::Any, "K", 37},
    {'L', Match::Any, "L", 38},
    {'M', Match::Any, "M", 50},
    {'N', Match::Any, "N", 49},
    {'O', Match::Any, "O", 24},
    {'P', Match::Any, "P", 25},
    {'Q', Match::Any, "Q", 16},
    {'R', Match::Any, "R", 19},
    {'S', Match::Any, "S", 31},
    {'T', Match::Any, "T", 20},
    {'U', Match::Any, "U", 22},
    {'V', Match::Any, "V", 47},
    {'W', Match::Any, "W", 17},
    {'X', Match::Any, "X", 45},
    {'Y', Match::Any, "Y", 21},
    {'Z', Match::Any, "Z", 44},
    {96, Match::Any, "NUM 0", 82},
    {97, Match::Any, "NUM 1", 79},
    {98, Match::Any, "NUM 2", 80},
    {99, Match::Any, "NUM 3", 81},
    {100, Match::Any, "NUM 4", 75},
    {102, Match::Any, "NUM 6", 77},
    {103, Match::Any, "NUM 7", 71},
    {104, Match::Any, "NUM 8", 72},
    {105, Match::Any, "NUM 9", 73},
    {106, Match::Any, "NUM *", 55},
    {107, Match::Any, "NUM +", 78},
    {109, Match::Any, "NUM -", 74},
    {110, Match::Any, "NUM .", 83},
    {111, Match::Any, "NUM /", 181},
    {112, Match::Any, "F1", 59},
    {113, Match::Any, "F2", 60},
    {114, Match::Any, "F3", 61},
    {115, Match::Any, "F4", 62},
    {116, Match::Any, "F5", 63},
    {117, Match::Any, "F6", 64},
    {118, Match::Any, "F7", 65},
    {119, Match::Any, "F8", 66},
    {120, Match::Any, "F9", 67},
    {121, Match::Any, "F10", 68},
    {122, Match::Any, "F11", 87},
    {123, Match::Any, "F12", 88},
    {145, Match::Any, "Scroll Lock", 70},
    {186, Match::Any, ";", 39},
    {187, Match::Any, "=", 13},
    {188, Match::Any, ",", 51},
    {189, Match::Any, "-", 12},
    {190, Match::Any, ".", 52},
    {191, Match::Any, "/", 53},
    {192, Match::Any, "`", 41},
    {219, Match::Any, "[", 26},
    {220, Match::Any, "\\", 43},
    {221, Match::Any, "]", 27},
    {222, Match::Any, "'", 40},
};

bool Matches(const Row& row, WPARAM virtualKey, LPARAM keyData) {
  if (row.virtualKey != virtualKey) return false;
  const bool extended = (keyData & kExtendedFlag) != 0;
  switch (row.match) {
    case Match::Any: return true;
    case Match::Extended: return extended;
    case Match::NotExtended: return !extended;
    // The mask drops the repeat count in the low bits: 0x2A0001 becomes 0x2A0000 and is L Shift,
    // while 0x360001 becomes 0x360000 and falls to the R Shift row.
    case Match::LeftShift: return (keyData & kScanCodeField) == kLeftShiftData;
    case Match::NotLeftShift: return (keyData & kScanCodeField) != kLeftShiftData;
  }
  return false;
}

// The key press of each code: the extended keys carry the flag (Break does not), left Shift
// carries its scan code, and the numeric pad keys come as the Num Lock-off virtual keys.
KeyPress PressOf(const Row& row) {
  const Match m = row.match;
  // Zero suits the three remaining kinds: Any ignores the data, NotExtended needs the flag clear,
  // and NotLeftShift accepts whatever differs from kLeftShiftData.
  LPARAM data = 0;
  if (m == Match::Extended) data = kExtendedFlag;
  if (m == Match::LeftShift) data = kLeftShiftData;
  return {row.virtualKey, data};
}

}  // namespace

// Virtual key 37 with the extended flag gives Left and 203, without it NUM 4 and 75.
std::optional<BindableKey> LookUpKey(WPARAM virtualKey, LPARAM keyData) {
  for (const auto& row : kRows)
    if (Matches(row, virtualKey, keyData)) return BindableKey{row.name, row.scanCode};
  return std::nullopt;
}

// Code 82 stands in the rows of virtual keys 45 and 96. The row of 45 comes first, so the answer
// is {45, 0}, which LookUpKey turns back into NUM 0 and 82.
std::optional<KeyPress> KeyPressFor(uint8_t scanCode) {
  if (scanCode == 0) return std::nullopt;
  // Codes two rows share (the numeric pad's) name the same key either way.
  for (const auto& row : kRows)
    if (row.scanCode == scanCode) return PressOf(row);
  return std::nullopt;
}
