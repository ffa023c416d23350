/*
 * Builds the match's Dashbox and radar in StartMatch, which also keeps the Game pointer that both
 * draw calls read; EndMatch frees the Dashbox and the radar's sprites.
 */
#include "frontend/match_panels.h"

#include <new>

#include "game/game.h"
#include "game/mechs/mech.h"

MatchOverlays TheMatchPanels;

void MatchOverlays::StartMatch(Game& game, ProgressCallback callback) {
  game_ = &game;
  // A failed allocation leaves hud null, and DrawHud then draws nothing.
  hud.reset(new (std::nothrow) Dashbox(game.engine, game.layerSet[LayerSet::kHud], callback));
  radar.InitLayout();
  radar.LoadTextures(game, callback);
  radar.SetVisible(1);
}

// The sprites and groups go with the engine's others at the match end.
void MatchOverlays::EndMatch() {
  hud.reset();
  radar.ReleaseSprites();
}

void MatchOverlays::DrawHud() {
  if (hud != nullptr && game_ != nullptr && game_->localMech != nullptr) hud->Draw(*game_->localMech);
}

void MatchOverlays::DrawRadar() {
  if (game_ != nullptr && game_->localMech != nullptr) radar.Draw(*game_);
}
