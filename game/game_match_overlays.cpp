// The match's overlays: the effects' pools, the overlays' layers, the HUD and radar, and the
// console.
#include "game/game.h"

namespace {
constexpr int8_t kEffectPoolFactor = 16;
}  // namespace

void Game::StartMatchOverlays(ProgressCallback callback) {
  effects.Init(kEffectPoolFactor, SpriteTable(GameSpriteTable::Particle));
  layerSet.Create(engine, callback);
  if (screens.panels != nullptr) screens.panels->StartMatch(*this, callback);
  if (screens.console != nullptr) screens.console->Init(*this, callback);
}

// The HUD goes first, then the running effects and their pools; the layers go with the engine's
// others at the match end.
void Game::EndMatchOverlays() {
  if (screens.panels != nullptr) screens.panels->EndMatch();
  if (screens.console != nullptr) screens.console->EndMatch();
  effects.Clear();
  layerSet.Clear();
}
