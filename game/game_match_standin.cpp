// The match's overlays: the effects' pools and the overlays' layers.
#include "game/game.h"

namespace {
constexpr int8_t kEffectPoolFactor = 16;
}  // namespace

// The overlays' layers are made; the match makes no HUD or radar of its own.
void Game::StartMatchOverlays(ProgressCallback callback) {
  effects.Init(kEffectPoolFactor, SpriteTable(GameSpriteTable::Particle));
  layerSet.Create(engine, callback);
}

// The layers go with the engine's others at the match end.
void Game::EndMatchOverlays() {
  effects.Clear();
  layerSet.Clear();
}
