// The match's overlays: no more than their layers.
#include "game/game.h"

// The overlays' layers are made; the match makes no HUD, radar or effects of its own.
void Game::StartMatchOverlays(ProgressCallback callback) { layerSet.Create(engine, callback); }

// The layers go with the engine's others at the match end.
void Game::EndMatchOverlays() { layerSet.Clear(); }
