// The screens the game core drives, as it sees them. The front end implements them and the
// program hands them to Game before the first match; a Game without them (as in the game
// core's own tests) shows nothing and loads without pumping messages.
#pragma once

// A progress callback: pumps messages and animates a loading screen.
using ProgressCallback = void (*)();
// Calls it when there is one.
inline void CallProgress(ProgressCallback callback) {
  if (callback) callback();
}

// The loading screens a match start shows.
class LoadingScreens {
public:
  enum Kind { kConnect = 1, kMapLoad = 2 };
  virtual void Show(Kind kind, ProgressCallback progress) = 0;
  virtual void Hide(ProgressCallback progress) = 0;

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
