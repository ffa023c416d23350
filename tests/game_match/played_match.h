// A match played through the real shell loop under the virtual clock, with keys and the mouse
// fed through the platform's input translation, the engine's log recorded, and frames read
// back to see what the player sees.
#pragma once
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "frontend/splash.h"
#include "game/mechs/mech.h"
#include "tests/game_match/match_fixture.h"

// The controls a test holds, sent through the platform only when they change.
class Controls {
public:
  explicit Controls(Game& game) : game_(game) {}
  ~Controls() { ReleaseAll(); }
  void Key(const char* name, bool down) { Set(std::string("key ") + name, down, keys_); }
  void Fire(bool down) { Set("button left", down, buttons_); }
  void Wheel() { Send("wheel -1"); }
  // Moves the game cursor toward an ideal-screen point: relative motion while captured, the
  // system cursor itself when not.
  void PointAt(int x, int y);
  // Holds the movement keys toward the point; true (keys up) once the mech is within reach.
  bool WalkToward(const Mech& mech, WorldPoint to, float reach);
  void ReleaseAll();

private:
  void Set(const std::string& what, bool down, std::set<std::string>& held);
  void Send(const std::string& line);
  Game& game_;
  std::set<std::string> keys_, buttons_;
};

// The engine's log entries as the played match's debug window received them: kind and text.
std::vector<std::pair<WPARAM, std::string>>& PlayedMatchLog();

struct ScreenPoint {
  int x, y;
};
ScreenPoint OnScreen(Game& game, WorldPoint p);

class PlayedMatch : public MatchTest {
protected:
  // The game on its window procedure with input and clock, its engine log recorded.
  void OpenGame();
  void TearDown() override;
  bool Pass();

  // Draws the frame twice from the same camera, without and with what show(true) puts on it,
  // and counts the pixels that differ near the world point and elsewhere (animated tiles may
  // move on between the two).
  std::pair<size_t, size_t> DrawnNear(WorldPoint where, const std::function<void(bool)>& show);
  std::pair<size_t, size_t> DrawnAt(GameObject& object);

  std::unique_ptr<Splash> splash;
  HWND logWindow = nullptr;
};
