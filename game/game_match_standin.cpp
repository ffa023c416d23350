// The match calls of Game that do little or nothing: no bots, overlays, match frame or rules.
#include "game/game.h"

// A configured bot adds nothing.
bool Game::AddBot() { return false; }

// A match makes no effects, layer set, HUD, radar or console.
void Game::StartMatchOverlays(ProgressCallback) {}

// There is no HUD or effect to free.
void Game::EndMatchOverlays() {}

// Nothing moves.
void Game::Update() {}

// A frame draws the objects, puts the camera on the view centre, draws the cursor and
// presents; there is no HUD, effect, radar or console to draw.
void Game::Draw() {
  if (objectList.Head() == nullptr) return;
  for (GameObject* o = objectList.Head(); o != nullptr && o->kind != kKindBlock; o = o->list.next) o->Draw();
  camera.Follow(viewCentre, engine, mainLayer);
  DrawCursor();
  engine.Blt(0);
}

// No game-over banner runs.
bool Game::ShowGameOver() { return false; }

// There is no radar to slide in.
void Game::SlideRadarIn() {}

// The offset is kept only.
void Game::SetRadarOffset(float x, float y) {
  radarOffset[0] = x;
  radarOffset[1] = y;
}

// No code is known.
void Game::HandleTypedCode(int) {}
