// The pre-game settings dialog: display mode, rendering, sound and key bindings, with a live
// sample render of the engine, shown before the game window.
#pragma once
#include "platform/dialog.h"

class Game;

INT_PTR PregameDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Runs the dialog for the game; returns 1 when the player left with Exit or the close button.
int RunPregameDialog(Game& game);
void ClosePregameDialog(HWND dialog, INT_PTR result);
void SelectPregameTab(HWND dialog, int page);

inline constexpr char kUnboundKeysText[] =
    "You have not not finished binding all of your keys.  Make sure all \"key-configuration\" slots are filled, "
    "before proceeding.";
inline constexpr char kUnboundKeysTitle[] = "Unfinished Configuration";
