#include "game/layer_set.h"

#include "engine/veldrakon.h"

namespace {

// Member k sits this many layers below the layer count once all eight are in: the radar's
// back layer lowest, then the HUD, the radar's front, the console's four and the scoreboard.
constexpr std::array<long, LayerSet::kLayers> kBelowCount = {8, 9, 7, 5, 6, 3, 4, 2};

}  // namespace

void LayerSet::Create(VELDRAKON& engine, ProgressCallback callback) {
  for (int i = 0; i < kLayers; ++i) engine.InsertLayer(engine.GetNumLayers() - 1);
  const long count = engine.GetNumLayers();
  for (size_t k = 0; k < layers.size(); ++k) layers[k] = count - kBelowCount[k];
  made = true;
  CallProgress(callback);
}
