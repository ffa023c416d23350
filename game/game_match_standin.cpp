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

// The running effects end and their pools go; the layers go with the engine's others.
void Game::EndMatchOverlays() {
  effects.Clear();
  layerSet.Clear();
}
