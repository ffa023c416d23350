// Reading the keyboard and the buffered mouse into the command word and the game cursor.
#pragma once
#include <cstdint>

#include "game/input/cursor.h"
#include "game/input/key_bindings.h"
#include "platform/input.h"

// Reads the key state (acquiring once again when the input was lost) into *word; false when
// the keyboard cannot be read or acquired, with the word unchanged.
bool PollKeyboardWord(plat::KeyboardDevice& keyboard, const KeyBindings& bindings, uint32_t* word);

// Reads the mouse state and up to 8 buffered records (acquiring again when lost, at most 5
// attempts in all): buttons 0 and 1 are the fire bits, the wheel the weapon bits, and every
// motion record moves the cursor. False with the word unchanged when the mouse cannot be read.
bool PollMouseWord(plat::MouseDevice& mouse, GameCursor& cursor, uint32_t* word);
