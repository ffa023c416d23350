// The main loop: one pass pumps messages, advances the clocks, does the work of the
// application state, handles leave and restart requests and paces the frame.
#pragma once

class Game;
class Splash;

// What the work of a state asks of the rest of the pass.
enum class StateResult {
  Continue,         // the rest of the pass as usual
  SkipLowResReset,  // state 0: the low-resolution flag is left alone this pass
  EndPass,          // a match was started: the pass ends here
  Quit,             // WinMain returns
};

// One pass; false when WinMain must return.
bool RunMainLoopPass(Game& game, Splash& splash, void* instance);

// The work of each state (app_states.cpp).
StateResult RunStateWork(Game& game, Splash& splash, void* instance);
// The menu's Begin Game: slide the menu out and start the match (menu_state.cpp).
StateResult StartMenuMatch(Game& game);
// A match that failed to start: ends what it made, says so, and brings the menu back (menu_state.cpp).
void RecoverFromFailedStart(Game& game);
StateResult RunMenuState(Game& game);
