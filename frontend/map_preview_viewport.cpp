/*
 * Places the map preview on the menu by clipping its layers to a fixed-size box and aiming their
 * cameras. It works on the layers present at the call, so it has to follow their insertion.
 */
#include "engine/veldrakon.h"
#include "frontend/map_preview.h"
#include "frontend/menu_system.h"
#include "game/game.h"

namespace {
constexpr long kIdealWidth = 1024, kIdealHeight = 768;
constexpr long kBoxWidth = 354, kBoxHeight = 168;
}  // namespace

// Every layer between the background and the sprite layer is a preview layer.
void SetPreviewViewport(long x, long y, long cameraX, long cameraY) {
  Game* game = MenuGame();
  if (!game) return;
  VELDRAKON& engine = game->engine;
  const long count = engine.GetNumLayers();
  const int top = static_cast<int>(y), left = static_cast<int>(x);
  // ClipLayer takes margins, not coordinates: y = 200 gives 768 - 168 - 200 = 400 below the box.
  const int bottom = static_cast<int>(kIdealHeight - kBoxHeight - y);
  const int right = static_cast<int>(kIdealWidth - kBoxWidth - x);
  // Five layers give 1 to 3; two or fewer give none.
  for (long layer = 1; layer <= count - 2; ++layer) {
    engine.ClipLayer(layer, top, left, bottom, right);
    engine.SetCameraPos(layer, cameraX, cameraY);
  }
}
