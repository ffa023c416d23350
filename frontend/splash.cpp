/*
 * Plays two logos one after the other, advanced by repeated calls to Run. The constructor loads
 * both, so the second can start without a load between them. StepLogo changes a logo's texture
 * gamma by an amount derived from the frame rate and times the hold on the game clock; once the
 * second has faded out, the next Run call tears everything down and returns 1.
 */
#include "frontend/splash.h"

#include "base/frame_clock.h"
#include "engine/veldrakon.h"
#include "platform/time.h"

SplashGroupIdPair SplashGroupIds;

void DrawSplashGroupIds(VELDRAKON& engine) {
  // Later Splash objects reuse the same two ids.
  if (SplashGroupIds.drawn) return;
  SplashGroupIds.first = engine.GetUniqueGroupID();
  SplashGroupIds.second = engine.GetUniqueGroupID();
  SplashGroupIds.drawn = true;
}

// Brightness per second of the fade-in (the fade-out runs 1.5 times as fast), the hold after
// the last fade-in step, and the logo's top left corner on the ideal screen.
struct Splash::Timing {
  double fadeInPerSecond;
  double holdSeconds;
  int x, y;
};

namespace {

constexpr double kFadeOutSpeedup = 1.5;
constexpr unsigned long kDitherLevel = 4;
constexpr int32_t kCopyFile = 1;

}  // namespace

Splash::Splash(VELDRAKON& engine) : engine_(engine) {
  DrawSplashGroupIds(engine);
  logos_[0].group = SplashGroupIds.first;
  logos_[1].group = SplashGroupIds.second;
  // The layer must exist before LoadLogo creates sprites on it.
  engine_.CreateLayers(1);
  LoadLogo(logos_[0], "textures\\Ruskell.tex", SpriteCaps::Basic);
  LoadLogo(logos_[1], "textures\\Oxbellow.tex", SpriteCaps::Stretch);
  engine_.SetTexTransType(TexTransType::None, kVkAllGroups, kVkAllPalettes);
}

void Splash::LoadLogo(Logo& logo, const char* file, unsigned long caps) {
  engine_.LoadTexturePalettes(file, logo.group, TexLoadPriority::Auto, kCopyFile);
  if (engine_.CreateSpriteBase(logo.sprite, kVkTopLayer, 0, 1, caps) == kVkOk) {
    logo.sprite->SetMapMode(SpriteMapMode::Ideal);
    logo.sprite->BindFrame(0, logo.group, 0, 0);
  } else {
    // Without a sprite the logo is not drawn, but its fades and hold still take their time.
    logo.sprite = nullptr;
  }
  engine_.SetTexDitherLevel(kDitherLevel, logo.group, kVkAllPalettes);
  engine_.SetTexFilterMethod(TexFilterMethod::None, 1, logo.group, kVkAllPalettes);
}

bool Splash::StepLogo(Logo& logo, const Timing& timing) {
  const double clock = GameTime;
  // At 60 frames a second the first logo gains 0.42 / 60 = 0.007 per call and is fully lit after
  // about 143 calls, some 2.4 seconds.
  const float step = static_cast<float>(timing.fadeInPerSecond / FrameRate);
  bool done = false;
  if (logo.brightness < 1.0f) {
    logo.brightness += step;
    // Moved forward by each fade-in step, so the hold counts from the last one.
    logo.holdDeadline = clock + timing.holdSeconds;
    engine_.SetTexGamma(logo.brightness, logo.brightness, logo.brightness, logo.group, kVkAllPalettes);
  } else if (clock > logo.holdDeadline) {
    if (logo.fade >= 0) {
      logo.fade -= static_cast<float>(step * kFadeOutSpeedup);
      engine_.SetTexGamma(logo.fade, logo.fade, logo.fade, logo.group, kVkAllPalettes);
    }
    if (logo.fade < 0) {
      plat::Sleep(1);
      done = true;
    }
  }
  if (logo.sprite) logo.sprite->Blt(timing.x, timing.y, 0);
  return done;
}

void Splash::TearDown() {
  if (tornDown_) return;
  engine_.UnloadAllTexturePalettes();
  engine_.ReleaseAllSprites();
  engine_.RemoveLayer(0, 0);
  // The sprites were just released, so the logos must not keep pointing at them.
  logos_[0].sprite = logos_[1].sprite = nullptr;
  tornDown_ = true;
}

int Splash::Run() {
  static constexpr Timing kFirst{0.42, 2.0, 254, 209};
  static constexpr Timing kSecond{0.29, 3.5, 312, 184};
  switch (state_) {
    case kFirstLogo:
      if (StepLogo(logos_[0], kFirst)) state_ = kSecondLogo;
      return 0;
    case kSecondLogo:
      if (StepLogo(logos_[1], kSecond)) state_ = kFinished;
      return 0;
    // Further calls return 1 again; tornDown_ keeps the teardown from running twice.
    case kFinished: TearDown(); return 1;
  }
  return 1;
}
