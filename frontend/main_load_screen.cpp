// The main loading screen: the background picture opening from the centre, the blue loading
// caption and a rotating mech, fading out at the end.
#include <algorithm>

#include "base/frame_clock.h"
#include "frontend/fades.h"
#include "frontend/load_screen_parts.h"
#include "frontend/loading_screens.h"
#include "platform/time.h"

namespace {

using namespace load_screens;

// The slide out aims at 921.6, well past the screen's foot at 768. Slowing starts 40 pixels from
// the target, at 881.6, so the caption leaves at full speed.
constexpr float kCaptionX = 230, kCaptionRestY = 680, kOffScreenY = 768, kSlideOutEndY = 921.6f;
constexpr float kMechX = 100, kMechAboveCaption = 30;
// Lies above both resting places, the caption's at 680 and the mech's at 680 - 30 = 650.
constexpr long kStripTop = 640;
constexpr uint32_t kShortestShowMs = 2000;
constexpr float kFadeEnd = 0.1f;
constexpr double kFadePerSecond = 2.0;

// Outlives each show: the mech resumes at its last angle, and a dot timer left behind by more than
// an interval starts over by itself.
struct MainLoad {
  ___VKSPRITE___* background = nullptr;
  ___VKSPRITE___* caption = nullptr;
  ___VKSPRITE___* dots = nullptr;
  ___VKSPRITE___* mech = nullptr;
  Dots dotTimer;
  long angle = 0;
  uint32_t startMs = 0;
};

MainLoad screen;

void DrawSliding(float y) {
  if (screen.background) screen.background->Blt(0, 0, 0);
  if (screen.caption) screen.caption->Blt(kCaptionX, y, 0);
  if (screen.mech) screen.mech->RotateBlt(kMechX, y - kMechAboveCaption, screen.angle, 0);
}

void ClipBackgroundToStrip(bool clip) {
  if (!screen.background) return;
  if (clip)
    screen.background->SetClip(kStripTop, 0L, 0L, 0L);
  else
    screen.background->RemoveClip();
}

// One FadeCopy of the background onto the frame being composed; false when either side has no
// pixels to give.
bool FadeBackgroundOnto(___DIRECTSCREENACCESS___* target, ___DIRECTTEXACCESS___* picture) {
  // Each side is released only if its own access succeeded, so one failing never leaves the other
  // held. The copy is limited to the smaller width and height, which keeps it inside both
  // pictures.
  if (!target || !picture) return false;
  void* from = picture->GetAccess(0);
  void* to = target->GetAccess();
  const bool both = from != nullptr && to != nullptr;
  if (both)
    FadeCopy(std::min(picture->GetBitDepth(0), target->GetBitDepth()), from, picture->GetPitch(0),
             std::min(picture->GetWidth(0), target->GetWidth()), std::min(picture->GetHeight(0), target->GetHeight()),
             to, target->GetPitch(), 0, 0);
  if (from) picture->ReleaseAccess();
  if (to) target->ReleaseAccess();
  return both;
}

void FadeOut(VELDRAKON& engine) {
  ___DIRECTSCREENACCESS___* target = nullptr;
  ___DIRECTTEXACCESS___* picture = nullptr;
  engine.GetScreenAccess(target);
  engine.GetTexAccess(picture, kBackgroundGroup, 0);
  engine.DisableLayer(kVkAllLayers);
  float f = 1.0f;
  bool faded = true;
  while (f > kFadeEnd) {
    Tick();
    // Dividing by FrameRate makes the fade last about 0.45 s at any rate, and Tick runs first to
    // keep that rate current. At 50 frames a second f drops 0.04 a pass and ends at 0.08 after 23
    // passes.
    f -= static_cast<float>(kFadePerSecond / FrameRate);
    BuildFadeTables(f, f, f);
    faded = FadeBackgroundOnto(target, picture);
    if (!faded) break;
    Present();
  }
  if (faded) FadeBackgroundOnto(target, picture);
}

}  // namespace

void BeginMainLoadScreen(uint32_t open) {
  // Taken before the engine check and the loading, so load time and the opening count toward the
  // shortest show.
  screen.startMs = plat::TickCount();
  VELDRAKON* engine = Engine();
  if (!engine) return;
  engine->InsertLayer(kVkTopLayer);
  ShowOnlyTopLayer();
  LoadMechGroup();
  screen.mech = MakeSprite(kMechGroup, 0, 1, SpriteCaps::Rotate);
  LoadGroup("textures\\LoadScreen.tex", kBackgroundGroup, 1);
  LoadGroup("textures\\loading.tex", kLoadingGroup);
  screen.background = MakeSprite(kBackgroundGroup, 0, 0, SpriteCaps::Clip);
  screen.caption = MakeSprite(kLoadingGroup, 0, 1, SpriteCaps::Basic);
  screen.dots = MakeSprite(kLoadingGroup, 1, 1, SpriteCaps::Basic);
  // The caption and dots in blue.
  engine->SetTexGamma(0.5, 1.0, 2.0, kLoadingGroup, kVkAllPalettes);
  ShowOnlyTopLayer();
  if (open) OpenFromCentre(screen.background);
  if (screen.background) screen.background->Blt(0, 0, 0);
  Present();
  // While the caption slides in only the strip below the picture's top is redrawn.
  ClipBackgroundToStrip(true);
  // SlideStep snaps onto 680 within a pixel, which makes the condition false and ends the slide.
  // Speed 9 is 900 pixels a second, easing off over the last 70.
  Slide(
      kOffScreenY, kCaptionRestY, 9, 70, [](float y) { return y > kCaptionRestY; }, DrawSliding);
  ClipBackgroundToStrip(false);
  DrawSliding(kCaptionRestY);
  // The four values are margins from the screen's edges, so zeros leave the whole top layer
  // visible.
  engine->ClipLayer(kVkTopLayer, 0, 0, 0, 0);
  Present();
}

void UpdateMainLoadScreen() {
  if (!Engine()) return;
  ShowOnlyTopLayer();
  if (screen.caption) screen.caption->Blt(kCaptionX, kCaptionRestY, 0);
  if (screen.background) screen.background->Blt(0, 0, 0);
  DrawDots(screen.dots, screen.dotTimer.Advance(plat::TickCount()), kLoadingGroup, kLoadingGroup, 1, kCaptionX,
           kCaptionRestY);
  screen.angle = TurnMech(screen.angle);
  if (screen.mech) screen.mech->RotateBlt(kMechX, kCaptionRestY - kMechAboveCaption, screen.angle, 0);
  Present();
}

void EndMainLoadScreen() {
  VELDRAKON* engine = Engine();
  if (!engine) return;
  // A load that took 500 ms is held for another 1500 ms, with the dots and mech still moving.
  HoldForShortestShow(screen.startMs, kShortestShowMs, UpdateMainLoadScreen);
  ClipBackgroundToStrip(true);
  Slide(
      kCaptionRestY, kSlideOutEndY, 7, 40, [](float y) { return y < kOffScreenY; }, DrawSliding);
  ClipBackgroundToStrip(false);
  FadeOut(*engine);
  // Sprites go before the texture groups they were made from, and the layer after both.
  ReleaseSprite(screen.background);
  ReleaseSprite(screen.caption);
  ReleaseSprite(screen.dots);
  ReleaseSprite(screen.mech);
  for (long group : {kBackgroundGroup, kLoadingGroup, kMechGroup}) engine->UnloadTexturePalettes(group);
  engine->RemoveLayer(kVkTopLayer, 0);
  // Cleared before and after the present, so that both the frame shown and the next one composed
  // start black.
  engine->ClearBackRender(0, 0, 0);
  Present(BltFlag::NoCompose);
  engine->ClearBackRender(0, 0, 0);
  // Undoes the hiding of the other layers by ShowOnlyTopLayer and FadeOut.
  engine->EnableLayer(kVkAllLayers);
}
