// What the game window does with a key press and a typed character.
#pragma once

class Game;

// The key table: erase, scoreboard, Enter, Esc, F12 (quit); then the typed codes.
void HandleGameKeyDown(Game& game, int virtualKey);
// The typed character: to the console and the menu; Esc in the splash goes to the menu.
void HandleGameChar(Game& game, char c);
