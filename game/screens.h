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

// The console's chat lines: where the game's own texts (kills, joins, codes) go; also its
// chat line, taunts, scoreboard and the game font the match's banner is drawn in.
class ConsoleScreen {
public:
  virtual void AddText(const char* text) = 0;
  // mode says how the line is shown (kKillTextMode for a kill); a console that shows every
  // line alike takes it as a plain line.
  static constexpr uint32_t kKillTextMode = 2;
  virtual void AddText(const char* text, uint32_t /*mode*/) { AddText(text); }
  // -1 toggles, 0 hides, 1 shows.
  virtual void SetScoreboard(int /*show*/) {}
  virtual bool IsChatInputOpen() const { return false; }
  virtual void ToggleChatInput() {}
  // Taunt 1-4 of the player's profile.
  virtual void SendTaunt(int /*taunt*/) {}
  // The console's lines and overlays, once a frame.
  virtual void Draw() {}
  // Text in the game font at (x, y) of the ideal screen, and the width of one of its frames.
  virtual void DrawGameText(float /*x*/, float /*y*/, const char* /*text*/) {}
  virtual float GameFontFrameWidth(int /*frame*/) const { return 0; }

protected:
  ~ConsoleScreen() = default;
};

// The match's panels over the world: the heads-up display and the radar.
class MatchPanels {
public:
  virtual void DrawHud() = 0;
  virtual void DrawRadar() = 0;

protected:
  ~MatchPanels() = default;
};

struct GameScreens {
  LoadingScreens* loading = nullptr;
  ConsoleScreen* console = nullptr;
  MatchPanels* panels = nullptr;
  // The pump a match restart loads with.
  ProgressCallback loadingPump = nullptr;
};
