// The connect screen: the background picture opening from the centre with the connecting
// caption.
#include "frontend/load_screen_parts.h"
#include "frontend/loading_screens.h"
#include "platform/time.h"

namespace {

using namespace load_screens;

constexpr float kCaptionX = 230, kCaptionRestY = 660, kOffScreenY = 768, kSlideOutEndY = 921.6f;
constexpr long kStripTop = 650;
constexpr uint32_t kShortestShowMs = 1400;

// What the begin, update and end steps share. The sprites are null until BeginConnectScreen makes
// them and may stay null, so drawing checks each one.
struct Connect {
  ___VKSPRITE___* background = nullptr;
  ___VKSPRITE___* caption = nullptr;
  ___VKSPRITE___* dots = nullptr;
  Dots dotTimer;
  uint32_t startMs = 0;
};

Connect screen;

// The background goes first and covers the caption's previous place, so the moving caption leaves
// no trail.
void DrawSliding(float y) {
  if (screen.background) screen.background->Blt(0, 0, 0);
  if (screen.caption) screen.caption->Blt(kCaptionX, y, 0);
}

// The caption moves only between y 660 and the screen's bottom, so a slide needs to redraw only
// the strip from 650 down.
void ClipBackgroundToStrip(bool clip) {
  if (!screen.background) return;
  if (clip)
    screen.background->SetClip(kStripTop, 0L, 0L, 0L);
  else
    screen.background->RemoveClip();
}

}  // namespace

void BeginConnectScreen() {
  // The clock starts before the textures load, so loading time counts towards the shortest show.
  screen.startMs = plat::TickCount();
  VELDRAKON* engine = Engine();
  if (!engine) return;
  engine->InsertLayer(kVkTopLayer);
  LoadGroup("textures\\connect.tex", kConnectGroup);
  screen.caption = MakeSprite(kConnectGroup, 0, 1, SpriteCaps::Basic);
  screen.dots = MakeSprite(kConnectGroup, 1, 1, SpriteCaps::Basic);
  LoadGroup("textures\\LoadScreen.tex", kBackgroundGroup, 1);
  screen.background = MakeSprite(kBackgroundGroup, 0, 0, SpriteCaps::Clip);
  ShowOnlyTopLayer();
  OpenFromCentre(screen.background);
  if (screen.background) screen.background->Blt(0, 0, 0);
  Present();
  ClipBackgroundToStrip(true);
  // The slide runs until y is exactly kCaptionRestY, so it depends on Slide landing on that value.
  Slide(
      kOffScreenY, kCaptionRestY, 9, 50, [](float y) { return y != kCaptionRestY; }, DrawSliding);
  ClipBackgroundToStrip(false);
  DrawSliding(kCaptionRestY);
  engine->ClipLayer(kVkTopLayer, 0, 0, 0, 0);
  Present();
}

void UpdateConnectScreen() {
  if (!Engine()) return;
  ShowOnlyTopLayer();
  DrawSliding(kCaptionRestY);
  DrawDots(screen.dots, screen.dotTimer.Advance(plat::TickCount()), kConnectGroup, kConnectGroup, 1, kCaptionX,
           kCaptionRestY);
  Present();
}

void EndConnectScreen() {
  VELDRAKON* engine = Engine();
  if (!engine) return;
  // UpdateConnectScreen is passed in so that the dots keep moving during the wait.
  HoldForShortestShow(screen.startMs, kShortestShowMs, UpdateConnectScreen);
  ClipBackgroundToStrip(true);
  // The target lies below the screen, but the slide ends as soon as y reaches 768 and the caption
  // is out of sight.
  Slide(
      kCaptionRestY, kSlideOutEndY, 5, 40, [](float y) { return y < kOffScreenY; }, DrawSliding);
  ClipBackgroundToStrip(false);
  // The sprites are released before the textures and the layer they use.
  ReleaseSprite(screen.background);
  ReleaseSprite(screen.caption);
  ReleaseSprite(screen.dots);
  engine->UnloadTexturePalettes(kConnectGroup);
  engine->UnloadTexturePalettes(kBackgroundGroup);
  engine->RemoveLayer(kVkTopLayer, 0);
  engine->EnableLayer(kVkAllLayers);
}
