// Switching the game's display between full screen and a window.
#pragma once

class Game;

// The configured full-screen mode, or a window when that mode cannot be activated.
void SwitchToFullScreen(Game& game);
// A window on device 0.
void SwitchToWindow(Game& game);
