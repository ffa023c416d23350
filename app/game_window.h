// The game window's procedures.
#pragma once
#include "platform/win_types.h"

// The procedure of the game window; the window keeps the Game it was created with.
LRESULT GameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Put in place while the pre-game dialog runs again: the game window then stays inert.
LRESULT InertWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Command bits the mouse wheel sets in the local mech's command word.
constexpr uint32_t kCommandBitNextWeapon = 1u << 11;
constexpr uint32_t kCommandBitPreviousWeapon = 1u << 12;
