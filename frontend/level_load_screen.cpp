// The level loading screen: a box over the last frame with the loading caption and its dots,
// the places of the dots still to come dimmed.
#include <cmath>

#include "frontend/load_screen_parts.h"
#include "frontend/loading_screens.h"
#include "platform/time.h"

namespace {

using namespace load_screens;

constexpr float kBoxX = 312, kBoxY = 184, kCaptionX = 332;
constexpr long kBoxMargin = 10;
constexpr uint32_t kMostDimmed = 2;
constexpr unsigned long kKeepLastFrame = BltFlag::NoCompose | BltFlag::CopyPresent;

// The screen's sprites, made by BeginLevelLoadScreen and released by EndLevelLoadScreen. Any of
// them may be null, and drawing then skips that piece.
struct LevelLoad {
  ___VKSPRITE___* box = nullptr;
  ___VKSPRITE___* caption = nullptr;
  ___VKSPRITE___* dots = nullptr;
  ___VKSPRITE___* dimDots = nullptr;
  Dots dotTimer;
};

LevelLoad screen;

}  // namespace

// Must run before the updates, which draw on the layer and with the sprites made here.
void BeginLevelLoadScreen() {
  VELDRAKON* engine = Engine();
  if (!engine) return;
  // Presented before the top layer is added and the others are disabled, so the box comes to lie
  // over the game's last picture.
  Present(kKeepLastFrame);
  engine->InsertLayer(kVkTopLayer);
  ShowOnlyTopLayer();
  LoadGroup("textures\\loading.tex", kLoadingGroup);
  LoadGroup("textures\\levelload.tex", kLevelBoxGroup);
  screen.box = MakeSprite(kLevelBoxGroup, 0, 1, SpriteCaps::Basic);
  screen.caption = MakeSprite(kLoadingGroup, 0, 2, SpriteCaps::Basic);
  screen.dots = MakeSprite(kLoadingGroup, 1, 2, SpriteCaps::Basic);
  screen.dimDots = MakeSprite(kLoadingGroup, 2, 2, SpriteCaps::Basic);
  // Darkens only palette 2, which the dimmed dots use; the lit dots use palette 1 and keep their
  // brightness.
  engine->SetTexGamma(0.2, 0.2, 0.2, kLoadingGroup, 2);
}

// Draws and presents one frame. It does not loop, so the loading code has to call it again for the
// dots to move.
void UpdateLevelLoadScreen() {
  VELDRAKON* engine = Engine();
  if (!engine) return;
  ShowOnlyTopLayer();
  if (screen.box) screen.box->Blt(kBoxX, kBoxY, 0);
  const long boxHeight = engine->GetTexHeight(kLevelBoxGroup, 0);
  // A box 200 high gives (200 - 10) / 2 = 95, so the caption is drawn at y 279. Rounding down
  // keeps it on a whole pixel.
  const float half = std::floor(float(boxHeight - kBoxMargin) / 2);
  const float captionY = kBoxY + half;
  if (screen.caption) screen.caption->Blt(kCaptionX, captionY, 0);
  const uint32_t count = screen.dotTimer.Advance(plat::TickCount());
  DrawDots(screen.dots, count, kLoadingGroup, kLoadingGroup, 1, kCaptionX, captionY);
  if (count < kMostDimmed && screen.dimDots) {
    // The place just after the lit dots stays empty.
    const float dotWidth = float(engine->GetTexWidth(kLoadingGroup, 1));
    const float x = kCaptionX + float(engine->GetTexWidth(kLoadingGroup, 0));
    const float y =
        captionY + float(engine->GetTexHeight(kLoadingGroup, 0)) - 2 * float(engine->GetTexHeight(kLoadingGroup, 1));
    // DrawDots lights places 0 to count - 1. With count 0 this dims places 1 and 2, and with count
    // 1 only place 2.
    for (uint32_t i = count + 1; i <= kMostDimmed; ++i) screen.dimDots->Blt(x + float(i) * dotWidth, y, 0);
  }
  Present();
}

// Undoes BeginLevelLoadScreen: the sprites go before the textures they show, then the top layer is
// removed and the other layers are enabled again.
void EndLevelLoadScreen() {
  VELDRAKON* engine = Engine();
  if (!engine) return;
  ReleaseSprite(screen.box);
  ReleaseSprite(screen.caption);
  ReleaseSprite(screen.dots);
  ReleaseSprite(screen.dimDots);
  engine->UnloadTexturePalettes(kLoadingGroup);
  engine->UnloadTexturePalettes(kLevelBoxGroup);
  engine->RemoveLayer(kVkTopLayer, 0);
  engine->EnableLayer(kVkAllLayers);
}
