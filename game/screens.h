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

class Game;

// The console: where the game's own texts (kills, joins, chat) scroll, the chat input, taunts,
// the scoreboard and leave dialog, and the game font the banner and name tags are drawn in.
class ConsoleScreen {
public:
  // AddText's modes: drawn in the input box this frame, or appended to the message window.
  static constexpr int8_t kDrawTextMode = 1;
  static constexpr int8_t kAppendTextMode = 2;
  // The longest console line in bytes, its colour codes included.
  static constexpr uint32_t kLineMaxBytes = 255;
  virtual void AddText(const char* text, int8_t mode) = 0;
  void AddText(const char* text) { AddText(text, kAppendTextMode); }
  // At every match start, once the match's layers are made: loads the console's textures.
  virtual void Init(Game& /*game*/, ProgressCallback /*callback*/) {}
  // At the match end, before its sprites go.
  virtual void EndMatch() {}
  // 0 hides, 1 shows, any other value toggles; the new state (showing answers 0).
  static constexpr uint32_t kToggleScoreboard = 0xFFFFFFFF;
  virtual uint32_t SetScoreboard(uint32_t /*show*/) { return 0; }
  virtual bool IsChatInputOpen() const { return false; }
  virtual void ToggleChatInput() {}
  // Taunt 1-4 of the player's profile.
  virtual void SendTaunt(int32_t /*taunt*/) {}
  // Once a frame: the frames, scoreboard and dialog, then the lines and the input.
  virtual void DrawOverlays() {}
  virtual void Draw() {}
  // Text in the game font at (x, y) of the ideal screen, and the width of one of its frames.
  virtual void DrawGameText(float /*x*/, float /*y*/, const char* /*text*/) {}
  virtual float GameFontFrameWidth(int /*frame*/) const { return 0; }
  // A name tag centred on (x, y) of the main layer by its visible length.
  virtual void DrawCentredText(const char* /*text*/, float /*x*/, float /*y*/, int8_t /*visibleLength*/) {}

protected:
  ~ConsoleScreen() = default;
};

// The match's panels over the world: the heads-up display and the radar.
class MatchPanels {
public:
  // At every match start once the layers are made, and at its end before anything is freed.
  virtual void StartMatch(Game& game, ProgressCallback callback) = 0;
  virtual void EndMatch() = 0;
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
