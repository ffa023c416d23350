// What the rest of the SDL backend (display, presentation, regions) needs of a window.
#pragma once
#include <SDL.h>

#include <functional>

#include "platform/win_types.h"

namespace plat::sdl {

// The SDL window a window draws into: its own for a top-level window, its top-level
// ancestor's for a child. nullptr for a window that is gone.
SDL_Window* NativeWindow(HWND window);
// The window whose SDL window has this id; nullptr if none.
HWND WindowFromNativeId(Uint32 windowId);
// The client area's size in pixels (0 x 0 for a window that is gone).
SIZE ClientSize(HWND window);
// Where a child's client area lies inside its top-level window's client area ({0, 0} for a
// top-level window): a child's frame is presented at this offset.
POINT ClientOriginInTopLevel(HWND window);

// The screen size answered by GetSystemMetrics comes from SDL's desktop mode unless the
// display family installs its own source (a test-set desktop mode on the headless backend).
void SetScreenSizeSource(std::function<SIZE()> source);

// Opens SDL's video subsystem once; false (and the reason on stderr) when it cannot.
bool EnsureVideo();

}  // namespace plat::sdl
