// SDL events into window messages, key state and device input.
#pragma once
#include <SDL.h>

#include "platform/win_types.h"

namespace plat::sdl {

// Takes every waiting SDL event and every scripted event that is due, and translates them.
void PumpEvents();
// Told by the window system's thread when its whole queue had nothing left to take.
void NoteQueueRanDry();
// The window is going: a termination signal's close no longer concerns it.
void ForgetTermination(HWND window);
// The one path every event takes, real or scripted.
void TranslateEvent(const SDL_Event& event);
// The lock keys' state that scripted key events carry in their modifiers.
Uint16 ScriptedModifiers();

}  // namespace plat::sdl
