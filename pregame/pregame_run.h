// The pre-game run: the sample map and the settings dialog shown before the game window.
#pragma once

class Game;

// 0: go on to the game; 1: the player chose Exit or closed the dialog.
int RunPregame(void* instance, Game& game);
