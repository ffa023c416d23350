// The match's heads-up display and radar, as the game core reaches them.
#pragma once
#include <memory>

#include "frontend/dashbox.h"
#include "frontend/radar.h"
#include "game/screens.h"

class MatchOverlays final : public MatchPanels {
public:
  void StartMatch(Game& game, ProgressCallback callback) override;
  void EndMatch() override;
  void DrawHud() override;
  void DrawRadar() override;

  std::unique_ptr<Dashbox> hud;
  Radar radar;

private:
  Game* game_ = nullptr;
};

extern MatchOverlays TheMatchPanels;
