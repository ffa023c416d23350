// The HUD and radar layers slide in from the left as a match begins.
#include <cmath>

#include "base/frame_clock.h"
#include "game/game.h"

namespace {

constexpr float kRestX = -1, kRestY = 0;
// The two speeds meet where they switch: 40 pixels times 0.15 is 6. With 20 pixels left the step
// is 3, before scaling by game speed.
constexpr float kFullStepDistance = 40;
constexpr float kFullStepPixels = 6;
constexpr float kEaseFactor = 0.15f;

}  // namespace

void Game::SetRadarOffset(float x, float y) {
  radarOffset[0] = x;
  radarOffset[1] = y;
  if (!layerSet.made) return;
  for (int member : {LayerSet::kHud, LayerSet::kRadarBack, LayerSet::kRadarFront})
    engine.SetCameraPos(layerSet[member], x, y);
}

void Game::SlideRadarIn() {
  if (radarOffset[0] == kRestX && radarOffset[1] == kRestY) return;
  const float dx = kRestX - radarOffset[0], dy = kRestY - radarOffset[1];
  const float d = std::sqrt(dx * dx + dy * dy);
  // Easing alone would only creep closer, so the last pixel is jumped; landing exactly on the rest
  // values lets the equality test above end the slide.
  if (d <= 1) {
    SetRadarOffset(kRestX, kRestY);
    return;
  }
  const float step =
      (d >= kFullStepDistance ? kFullStepPixels : d * kEaseFactor) * static_cast<float>(GameSpeedPercent / FrameRate);
  SetRadarOffset(radarOffset[0] + dx / d * step, radarOffset[1] + dy / d * step);
}
