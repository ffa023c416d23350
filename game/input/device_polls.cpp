/*
 * Polls the two devices into a command word, reacquiring a lost one. The word and the cursor
 * change only after a complete read, so a failed poll leaves both as they were.
 */
#include "game/input/device_polls.h"

#include "game/input/command_bits.h"

namespace {

constexpr size_t kMouseRecords = 8;
constexpr int kMouseAttempts = 5;

void SetBit(uint32_t* word, uint32_t bit, bool on) { *word = on ? *word | bit : *word & ~bit; }

}  // namespace

bool PollKeyboardWord(plat::KeyboardDevice& keyboard, const KeyBindings& bindings, uint32_t* word) {
  uint8_t state[plat::kKeyboardStateSize];
  plat::InputResult r = keyboard.GetState(state);
  if (r == plat::InputResult::InputLost || r == plat::InputResult::NotAcquired) {
    // One retry only: if the second read fails too, the caller gets false.
    if (!plat::Succeeded(keyboard.Acquire())) return false;
    r = keyboard.GetState(state);
  }
  if (!plat::Succeeded(r)) return false;
  *word = KeyboardWord(*word, state, bindings);
  return true;
}

bool PollMouseWord(plat::MouseDevice& mouse, GameCursor& cursor, uint32_t* word) {
  plat::MouseState state;
  plat::MouseRecord records[kMouseRecords];
  size_t count = 0;
  bool read = false;
  for (int attempt = 0; attempt < kMouseAttempts && !read; ++attempt) {
    // GetData takes the capacity and hands back the number read through the same variable, so each
    // attempt must reset it.
    count = kMouseRecords;
    plat::InputResult r = mouse.GetState(&state);
    if (plat::Succeeded(r)) r = mouse.GetData(records, &count);
    if (plat::Succeeded(r))
      read = true;
    else if (r != plat::InputResult::InputLost || !plat::Succeeded(mouse.Acquire()))
      return false;
  }
  if (!read) return false;
  SetBit(word, CommandBits::kPrimaryFire, state.buttons[0] != 0);
  SetBit(word, CommandBits::kSecondaryFire, state.buttons[1] != 0);
  // With the wheel at rest, z is 0 and both weapon bits are cleared.
  SetBit(word, CommandBits::kNextWeapon, state.z > 0);
  SetBit(word, CommandBits::kPreviousWeapon, state.z < 0);
  // Replayed one by one in buffer order, so the clamp applies after every record.
  for (size_t i = 0; i < count; ++i) {
    if (records[i].object == plat::MouseObject::X)
      cursor.MoveBy(records[i].value, 0);
    else if (records[i].object == plat::MouseObject::Y)
      cursor.MoveBy(0, records[i].value);
  }
  return true;
}
