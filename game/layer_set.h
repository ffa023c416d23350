// The eight engine layers a match's overlays draw on, made just below the engine's topmost
// layer: the HUD, the radar's two, the console's four and the scoreboard's.
#pragma once
#include <array>
#include <cstddef>

#include "game/screens.h"

class VELDRAKON;

class LayerSet {
public:
  static constexpr int kHud = 0, kRadarBack = 1, kRadarFront = 2, kScoreboard = 7;
  static constexpr int kLayers = 8;

  void Create(VELDRAKON& engine, ProgressCallback callback);
  void Clear() {
    layers.fill(0);
    made = false;
  }
  long operator[](int member) const { return layers[static_cast<size_t>(member)]; }

  std::array<long, kLayers> layers{};
  bool made = false;  // a joined match has none until its host's match starts
};
