// The match calls of Game that the shell makes, until the match pieces fill them.
#include "game/game.h"
#include "pregame/log_window.h"

// Does the least its callers need until map loading lands: no map can be loaded yet, so a
// local match cannot start.
bool Game::StartLocalMatch(const char*, ProgressCallback) {
  LogLine("No map loader yet: cannot load the match's map");
  return false;
}

// Does the least its callers need until map loading lands: there is no match to restart.
void Game::RestartMatch() {}

// Does the least its callers need until the match frame lands: nothing moves.
void Game::Update() {}

// Does the least its callers need until the match frame lands: an empty frame.
void Game::Draw() { engine.Blt(0); }

// Does the least its callers need until the match rules land: no game-over banner runs.
bool Game::ShowGameOver() { return false; }

// Does the least its callers need until the radar lands: the offset is kept only.
void Game::SlideRadarIn() {}

// Does the least its callers need until the radar lands: the offset is kept only.
void Game::SetRadarOffset(float x, float y) {
  radarOffset[0] = x;
  radarOffset[1] = y;
}

// Does the least its callers need until the typed codes land: no code is known yet.
void Game::HandleTypedCode(int) {}

// Does the least its callers need until mechs land: there is never a local mech yet.
bool Game::HasActiveLocalMech() const { return localMech != nullptr; }

// Does the least its callers need until mechs land: there is no command word to set.
void Game::AddLocalCommandBit(uint32_t) {}

// Does the least its callers need until map loading lands: the maps folder is not read yet.
void Game::ScanMaps() {}
