// The match calls of Game whose pieces are not built yet: each does the least its callers need.
#include "game/game.h"

// Until mechs land there is no mech to enter, so only a spectator's practice match starts.
Mech* Game::AddPlayer(uint32_t, const char*, int32_t, uint8_t, int) { return nullptr; }

// Until bots land a configured bot adds nothing.
bool Game::AddBot() { return false; }

// Until the effects system, layer set, HUD, radar and console land a match makes none of them.
void Game::StartMatchOverlays(ProgressCallback) {}

// Until the HUD and the effects system land there is nothing of theirs to free.
void Game::EndMatchOverlays() {}

// Until the navigation grid lands the map's cell grid is only kept for it.
void Game::LoadNavGrid(const MapData& map) { navCells = map.cells; }

void Game::FreeNavGrid() { navCells.clear(); }

// Until the match frame lands nothing moves.
void Game::Update() {}

// Until the match frame lands a frame draws the objects, puts the camera on the view centre,
// draws the cursor and presents; the HUD, effects, radar and console draw nothing yet.
void Game::Draw() {
  if (objectList.Head() == nullptr) return;
  for (GameObject* o = objectList.Head(); o != nullptr && o->kind != kKindBlock; o = o->list.next) o->Draw();
  camera.Follow(viewCentre, engine, mainLayer);
  DrawCursor();
  engine.Blt(0);
}

// Until the match rules land no game-over banner runs.
bool Game::ShowGameOver() { return false; }

// Until the radar lands the offset is kept only.
void Game::SlideRadarIn() {}

// Until the radar lands the offset is kept only.
void Game::SetRadarOffset(float x, float y) {
  radarOffset[0] = x;
  radarOffset[1] = y;
}

// Until the typed codes land no code is known.
void Game::HandleTypedCode(int) {}

// Until mechs land the local mech is never live.
bool Game::HasActiveLocalMech() const { return localMech != nullptr; }

// Until mechs land there is no command word to set.
void Game::AddLocalCommandBit(uint32_t) {}
