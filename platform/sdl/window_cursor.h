// The cursor as the translation tracks it (real and scripted motion alike).
#pragma once
#include "platform/win_types.h"

namespace plat::sdl {

void SetTrackedCursor(POINT screen);
// True (and forgotten) when the motion lands where our own warp put the cursor, so the jump
// is not taken for the user's motion.
bool TakeWarp(POINT screen);

}  // namespace plat::sdl
