// The screens the game core drives, as it sees them. The front end implements them and the
// program hands them to Game before the first match; a Game without them (as in the game
// core's own tests) shows nothing and loads without pumping messages.
#pragma once
#include <cstdint>

// A progress callback: pumps messages and animates a loading screen.
using ProgressCallback = void (*)();
// Calls it when there is one.
inline void CallProgress(ProgressCallback callback) {
  if (callback) callback();
}

// The loading screens a match start shows.
class LoadingScreens {
public:
  // Show's flags as the match start passes them: a joined match shows the connect screen,
  // a hosted or practice match the main loading screen.
  static constexpr uint8_t kForJoinedMatch = 1;
  static constexpr uint8_t kForLocalMatch = 2;
  // Begins the screen of the flags unless one already shows.
  virtual void Show(uint8_t flags, ProgressCallback progress) = 0;
  // Ends the screen that shows: 1 when none did, else 0.
  virtual uint32_t Hide(ProgressCallback progress) = 0;

protected:
  ~LoadingScreens() = default;
};

// The console's chat lines: where the game's own texts (kills, joins, codes) go.
class ConsoleScreen {
public:
  virtual void AddText(const char* text) = 0;

protected:
  ~ConsoleScreen() = default;
};

struct GameScreens {
  LoadingScreens* loading = nullptr;
  ConsoleScreen* console = nullptr;
  // The pump a match restart loads with.
  ProgressCallback loadingPump = nullptr;
};
