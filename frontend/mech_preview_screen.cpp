// The mech preview: a rotating mech over black with the loading caption.
#include "frontend/load_screen_parts.h"
#include "frontend/loading_screens.h"
#include "platform/time.h"

namespace {

using namespace load_screens;

// The slide-out is given 921.6 as its end, but its condition already turns false at 768, where the
// caption is below the screen.
constexpr float kCaptionX = 230, kCaptionRestY = 680, kOffScreenY = 768, kSlideOutEndY = 921.6f;
constexpr float kMechX = 100, kMechAboveCaption = 30;
constexpr unsigned long kClearFrame = BltFlag::NoCompose;

struct MechPreview {
  uint32_t active = 0;
  ___VKSPRITE___* caption = nullptr;
  ___VKSPRITE___* dots = nullptr;
  ___VKSPRITE___* mech = nullptr;
  Dots dotTimer;
  long angle = 0;
};

MechPreview preview;

void ClearToBlack() {
  if (VELDRAKON* engine = Engine()) engine->ClearBackRender(0, 0, 0);
}

void ClearFrame() {
  // The first clear is the picture that gets presented; the second blackens the back render again
  // for whatever draws next.
  ClearToBlack();
  Present(kClearFrame);
  ClearToBlack();
}

void DrawSliding(float y) {
  ClearToBlack();
  if (preview.caption) preview.caption->Blt(kCaptionX, y, 0);
  if (preview.mech) preview.mech->RotateBlt(kMechX, y - kMechAboveCaption, 0, 0);
}

}  // namespace

void BeginMechPreviewScreen() {
  // Takes down a preview that is still up, so its sprites and layer are not created twice. With no
  // engine the screen still counts as shown, and the updates return early.
  EndMechPreviewScreen();
  preview.active = 1;
  VELDRAKON* engine = Engine();
  if (!engine) return;
  engine->InsertLayer(kVkTopLayer);
  ClearFrame();
  LoadGroup("textures\\loading.tex", kLoadingGroup);
  LoadMechGroup();
  preview.caption = MakeSprite(kLoadingGroup, 0, 1, SpriteCaps::Basic);
  preview.dots = MakeSprite(kLoadingGroup, 1, 1, SpriteCaps::Basic);
  preview.mech = MakeSprite(kMechGroup, 0, 1, SpriteCaps::Rotate);
  Slide(
      kOffScreenY, kCaptionRestY, 8, 70, [](float y) { return y > kCaptionRestY; }, DrawSliding);
}

void UpdateMechPreviewScreen() {
  if (!preview.active || !Engine()) return;
  ClearToBlack();
  if (preview.caption) preview.caption->Blt(kCaptionX, kCaptionRestY, 0);
  DrawDots(preview.dots, preview.dotTimer.Advance(plat::TickCount()), kLoadingGroup, kLoadingGroup, 1, kCaptionX,
           kCaptionRestY);
  // The angle carries over from frame to frame and is not reset by a new preview, which goes on
  // from the last one.
  preview.angle = TurnMech(preview.angle);
  if (preview.mech) preview.mech->RotateBlt(kMechX, kCaptionRestY - kMechAboveCaption, preview.angle, 0);
  Present();
}

void EndMechPreviewScreen() {
  if (!preview.active) return;
  if (VELDRAKON* engine = Engine()) {
    // The slide draws the caption and the mech, so it has to finish before their sprites are
    // released. The texture groups and the layer go after the sprites that use them.
    Slide(
        kCaptionRestY, kSlideOutEndY, 6, 40, [](float y) { return y < kOffScreenY; }, DrawSliding);
    ClearFrame();
    ReleaseSprite(preview.caption);
    ReleaseSprite(preview.dots);
    ReleaseSprite(preview.mech);
    engine->UnloadTexturePalettes(kLoadingGroup);
    engine->UnloadTexturePalettes(kMechGroup);
    engine->RemoveLayer(kVkTopLayer, 0);
  }
  preview.active = 0;
}

uint32_t IsMechPreviewShown() { return preview.active; }
