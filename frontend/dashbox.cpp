/*
 * Draws the status panel of a mech from five sprites loaded out of one texture file.
 * DrawStatusPanel does nothing until LoadTextures has run, then draws the panel, the bars, the
 * weapon slots and the item, with the functions in the dashbox namespace turning game values into
 * insets and frame numbers. Bars and gauges are shortened by clipping, so a larger inset means
 * less is left. The health bar alone is animated, through the global DashboxHealthBar.
 */
#include "frontend/dashbox.h"

#include <cmath>

#include "base/frame_clock.h"
#include "engine/veldrakon.h"
#include "frontend/sprite_from_texture_file.h"
#include "game/mechs/mech.h"

HealthBarState DashboxHealthBar;

namespace {

constexpr char kDashboxFile[] = "textures\\dashbox_new.tex";
// Slightly less than 1/90, so truncation in HealthTarget does not lose a unit: 45 health gives
// 50.0000005 and so 50.
constexpr double kHealthToBar = 0.011111111;
constexpr double kBarUnitsPerSecond = 100;
constexpr double kStepFloorSeconds = 0.00001;
constexpr double kBarMax = 100;
constexpr double kAmmoBarPixels = 69;
constexpr double kGaugePixels = 24, kGaugeTopInset = 13;
constexpr int kSlots = 7;
constexpr float kSlotX = 956, kFirstSlotY = 238, kSlotPitch = 50;
constexpr float kItemX = 956, kItemY = 588;
constexpr unsigned short kHealthFrame = 0, kAmmoFrame = 1;

// The member pointer lets one constant table fill the sprite fields of any Dashbox. The rows with
// Clip are the sprites on which SetClip is called.
struct SpriteSpec {
  ___VKSPRITE___* Dashbox::*sprite;
  uint8_t palette;
  long z;
  unsigned long caps;
};
constexpr SpriteSpec kSprites[] = {
    {&Dashbox::panel, 0, 20002, SpriteCaps::Basic},    {&Dashbox::barFrames, 1, 20003, SpriteCaps::Basic},
    {&Dashbox::bars, 2, 20005, SpriteCaps::Clip},      {&Dashbox::slotIcons, 3, 20003, SpriteCaps::Basic},
    {&Dashbox::slotGauge, 4, 20004, SpriteCaps::Clip},
};

// Empty ammunition is 0 or less (a bolt gun can hold -1); a weapon without a maximum is empty.
double EmptyShare(const Weapon& w) { return w.maxAmmo == 0 ? 1 : 1 - static_cast<double>(w.ammo) / w.maxAmmo; }

}  // namespace

namespace dashbox {

int HealthTarget(int health) { return static_cast<int>(std::trunc((1 - health * kHealthToBar) * 100)); }

// Both tests run in turn, so a rise that overshoots is taken back: 49.5 towards 50 with a step of
// 2 goes to 51.5 and returns to 49.5.
double StepHealthBar(double shown, int target, double step) {
  if (shown < target) shown += step;
  if (shown > target) shown -= step;
  return shown;
}

int AmmoBarInset(const Weapon& weapon) { return static_cast<int>(std::trunc(EmptyShare(weapon) * kAmmoBarPixels)); }

int SlotGaugeInset(const Weapon& weapon) {
  return static_cast<int>(std::trunc(EmptyShare(weapon) * kGaugePixels + kGaugeTopInset));
}

unsigned short SlotIconFrame(const Weapon& weapon, int i, bool current) {
  if (weapon.owned == 0) return 0;
  const int first = 5 + 3 * i;
  // Tested before current, so an empty weapon shows the same icon whether selected or not. For
  // slot 2 the frames are 11, 12 and 13.
  if (weapon.ammo <= 0) return static_cast<unsigned short>(first);
  return static_cast<unsigned short>(current ? first + 2 : first + 1);
}

unsigned short ItemFrame(const Mech& mech) {
  if (mech.item.hasItem == 0 || mech.item.itemKind < kItemRepairKit || mech.item.itemKind > kItemShield) return 0;
  return static_cast<unsigned short>(1 + mech.item.itemKind);
}

}  // namespace dashbox

Dashbox::Dashbox(VELDRAKON& engine, long layer, ProgressCallback callback) : engine_(engine), layer_(layer) {
  LoadTextures(callback);
}

void Dashbox::LoadTextures(ProgressCallback callback) {
  for (const SpriteSpec& s : kSprites)
    LoadSpriteFromTextureFile(engine_, this->*s.sprite, kDashboxFile, layer_, s.z, s.palette, 0, s.caps, callback);
  loaded = 1;
}

void Dashbox::DrawHealthBar(const Mech& mech) {
  HealthBarState& bar = DashboxHealthBar;
  // Without this the first step would cover all the game time elapsed so far.
  if (!bar.drawn) {
    bar.previousTime = GameTime;
    bar.drawn = true;
  }
  bar.shown = std::clamp(bar.shown, 0.0, kBarMax);
  const double step = (GameTime - bar.previousTime + kStepFloorSeconds) * kBarUnitsPerSecond;
  bar.shown = dashbox::StepHealthBar(bar.shown, dashbox::HealthTarget(mech.health), step);
  if (bars != nullptr) {
    bars->SetClip(0.0f, static_cast<float>(bar.shown), 0.0f, 0.0f);
    bars->Blt(908, 177, kHealthFrame);
  }
  bar.previousTime = GameTime;
}

void Dashbox::DrawStatusPanel(const Mech& mech) {
  if (loaded == 0) return;
  if (panel != nullptr) panel->Blt(990, 0, 0);
  if (barFrames != nullptr) {
    barFrames->Blt(900, 172, 0);
    barFrames->Blt(900, 192, 0);
  }
  DrawHealthBar(mech);
  if (const Weapon* w = mech.CurrentWeapon(); w != nullptr && bars != nullptr) {
    // Health and ammunition share this sprite, so the clip is set anew before each Blt.
    bars->SetClip(0, dashbox::AmmoBarInset(*w), 0, 0);
    bars->Blt(908, 197, kAmmoFrame);
  }
  for (int i = 0; i < kSlots; ++i) {
    const Weapon* w = mech.WeaponAt(i);
    if (w == nullptr) continue;
    const float y = kFirstSlotY + kSlotPitch * static_cast<float>(i);
    if (slotIcons != nullptr) slotIcons->Blt(kSlotX, y, dashbox::SlotIconFrame(*w, i, i == mech.currentWeapon));
    if (slotGauge != nullptr) {
      slotGauge->SetClip(dashbox::SlotGaugeInset(*w), 0, 0, 0);
      slotGauge->Blt(kSlotX, y, 0);
    }
  }
  // Item frames 0 to 4 come from the same sprite as the weapon icons, whose own frames start at 5.
  if (slotIcons != nullptr) slotIcons->Blt(kItemX, kItemY, dashbox::ItemFrame(mech));
}
