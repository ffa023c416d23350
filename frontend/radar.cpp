/*
 * Draws the radar: a grid swept by moving lines, and blips for the other mechs that light up when
 * the sweep crosses them and then fade. LoadTextures makes the sprites; Draw then shows the
 * background and frame and hands over to DrawSweep, which draws the grid, advances the sweep
 * through StepSweep and updates the blips. The sweep's index and flags are shared through
 * TheRadarSweep, while its pixel position is held in Radar and a blip's state in its mech's
 * marker.
 */
#include "frontend/radar.h"

#include <cmath>
#include <cstring>

#include "base/frame_clock.h"
#include "engine/veldrakon.h"
#include "game/game.h"
#include "game/mechs/mech.h"
#include "game/texture_loader_thread.h"

RadarSweep TheRadarSweep;

namespace {

constexpr char kRadarFile[] = "textures\\RADAR.tex";
constexpr int kGridLines = 11;
constexpr int kGridPitch = 13;
constexpr int kRowsX = 860, kColumnsX = 859, kGridTopY = 30;
// Columns run from 859 to 996 and rows from 30 to 167, 138 positions each, so sweepX and sweepY
// wrap on the same step. Moving one end alone would put them out of step.
constexpr int kSweepCentreX = 924, kSweepEndX = 996, kSweepEndY = 167;
constexpr int kRetractStep = 2;
constexpr double kStepSeconds = 0.005;
constexpr float kFullBrightness = 7, kFadePerFrame = 0.08f, kShownBrightness = 1;
constexpr float kWorldToRadar = 65.0f / 2048.0f;
constexpr float kBlipCentreX = 921, kBlipCentreY = 95;
constexpr float kBandFrames = 32, kOtherBlipFrames = 16;
constexpr int kBlipClip[4] = {34, 864, 611, 37};

struct FrameBinding {
  unsigned short frame;
  long palette, texture;
};
constexpr FrameBinding kFrameBindings[] = {{0, 2, 0}, {1, 2, 1}, {2, 1, 0}, {3, 1, 1}};
constexpr long kFrameFrames = 5;
constexpr long kBackgroundPalette = 0, kRowsPalette = 3, kColumnsPalette = 4, kBlipsPalette = 5;
constexpr long kBlipFrames = 256;

// Returns null when the sprite can't be created; binding and drawing check for that, so the radar
// runs on without it.
___VKSPRITE___* Make(VELDRAKON& engine, long layer, long z, long frames) {
  ___VKSPRITE___* s = nullptr;
  if (engine.CreateSpriteBase(s, layer, z, frames, SpriteCaps::Basic) != 0) return nullptr;
  s->SetMapMode(SpriteMapMode::WorldYDown);
  return s;
}

void BindRun(___VKSPRITE___* s, long group, long palette, long count) {
  if (s == nullptr) return;
  for (long i = 0; i < count; ++i) s->BindFrame(static_cast<short>(i), group, palette, i);
}

// The brightness fades as a 32-bit float, so the count of frames a blip shows is that of
// the float steps.
void Fade(float& brightness) { brightness -= kFadePerFrame; }

}  // namespace

// The limits are strict: 81 gives band 0 and 80 gives band 1. Health of 20 or less, negative
// included, gives band 7.
void HealthToBlipBand(int32_t health, uint8_t& band) {
  band = health > 80   ? 0
         : health > 70 ? 1
         : health > 60 ? 2
         : health > 50 ? 3
         : health > 40 ? 4
         : health > 30 ? 5
         : health > 20 ? 6
                       : 7;
}

// World y grows upwards and radar y downwards, hence the subtraction. A mech 1024 units away on
// both axes is 32.5 px off centre, at (953.5, 62.5).
void BlipPosition(float dx, float dy, float& x, float& y) {
  x = dx * kWorldToRadar + kBlipCentreX;
  y = kBlipCentreY - dy * kWorldToRadar;
}

void Radar::Reset() {
  ownShown = 0;
  ownBrightness = 0;
  ownBand = 0;
  ownX = 887;
  ownY = 632;
  retracting = 1;
}

void Radar::InitLayout() {
  nextStepTime = 0;
  ownShown = 0;
  ownBrightness = 0;
  ownBand = 0;
  retracting = 1;
  boxX = 855;
  boxY = 25;
  ownX = 922;
  ownY = 93;
  sweepX = kColumnsX;
  sweepY = kGridTopY;
}

void Radar::LoadTextures(Game& game, ProgressCallback callback) {
  retracting = 0;
  VELDRAKON& engine = game.engine;
  const long group = engine.GetUniqueGroupID();
  LoadTextureFileAsGroup(engine, kRadarFile, group, TexLoadPriority::Auto, callback);
  const long back = game.layerSet[LayerSet::kRadarBack], front = game.layerSet[LayerSet::kRadarFront];
  frame = Make(engine, back, 5, kFrameFrames);
  if (frame != nullptr)
    for (const FrameBinding& b : kFrameBindings)
      frame->BindFrame(static_cast<short>(b.frame), group, b.palette, b.texture);
  background = Make(engine, back, 0, 1);
  BindRun(background, group, kBackgroundPalette, 1);
  horizontalLines = Make(engine, back, 2, kSweepSteps);
  BindRun(horizontalLines, group, kRowsPalette, kSweepSteps);
  verticalLines = Make(engine, back, 2, kSweepSteps);
  BindRun(verticalLines, group, kColumnsPalette, kSweepSteps);
  blips = Make(engine, front, 4, kBlipFrames);
  CallProgress(callback);
  BindRun(blips, group, kBlipsPalette, kBlipFrames);
  engine.ClipLayer(front, kBlipClip[0], kBlipClip[1], kBlipClip[2], kBlipClip[3]);
}

// Drops the pointers without freeing the sprites here; the drawing code then skips them.
void Radar::ReleaseSprites() { frame = background = horizontalLines = verticalLines = blips = nullptr; }

void Radar::Draw(Game& game) {
  if (background != nullptr) background->Blt(boxX, boxY, 0);
  if (frame != nullptr) {
    frame->Blt(855, 25, 0);
    frame->Blt(854, 25, 2);
    frame->Blt(855, 161, 1);
    frame->Blt(990, 25, 3);
  }
  DrawSweep(game);
}

// Takes at most one step a call and sets the next from now, so slow frames aren't made up for: 100
// frames a second give at most 100 steps, not 200. The stepped flag tells DrawBlip whether the
// sweep moved this frame.
void Radar::StepSweep(double now) {
  RadarSweep& sweep = TheRadarSweep;
  if (!(now > nextStepTime)) {
    sweep.stepped = 0;
    return;
  }
  sweep.stepped = 1;
  nextStepTime = now + kStepSeconds;
  if (retracting == 0) {
    ++sweepX;
    ++sweepY;
    if (sweepX == kSweepCentreX) {
      ownBrightness = kFullBrightness;
      sweep.ownFlash = 1;
    }
    if (sweepX > kSweepEndX) sweepX = kColumnsX;
    if (sweepY > kSweepEndY) sweepY = kGridTopY;
    sweep.index = (sweep.index + 1) % kSweepSteps;
  } else {
    // Tested before subtracting so the index stops at 0 instead of going below it: 5, 3, 1, 0. The
    // pixel position is then worked out from the index.
    sweep.index = sweep.index >= kRetractStep ? sweep.index - kRetractStep : 0;
    sweepX = kColumnsX + static_cast<int32_t>(sweep.index);
    sweepY = kGridTopY + static_cast<int32_t>(sweep.index);
  }
  // Reached just on frames that step, so the player's own blip fades by sweep step, while DrawBlip
  // fades the others on every call.
  if (sweep.ownFlash != 0) {
    Fade(ownBrightness);
    if (ownBrightness <= kShownBrightness) sweep.ownFlash = 0;
  }
}

void Radar::DrawBlip(RadarMarker& marker, float bx, float by) {
  // A position that is not a number (a mech thrown out of the world) neither lights nor draws.
  const bool finite = std::isfinite(bx) && std::isfinite(by);
  // The column lights a blip whenever its whole-pixel x matches. The row also needs a step this
  // frame and a brightness below full.
  const bool crossed = finite && (static_cast<float>(sweepX) == std::trunc(bx) ||
                                  (static_cast<float>(sweepY) == std::trunc(by) &&
                                   marker.brightness < kFullBrightness && TheRadarSweep.stepped != 0));
  if (crossed) {
    marker.lit = 1;
    marker.brightness = kFullBrightness;
    // The position is stored at the crossing, so a fading blip stays where the sweep found the
    // mech instead of following it.
    marker.x = bx;
    marker.y = by;
  }
  if (marker.lit != 0) {
    Fade(marker.brightness);
    if (marker.brightness <= kShownBrightness) marker.lit = 0;
  }
  if (!(marker.brightness >= kShownBrightness) || blips == nullptr || !std::isfinite(marker.x) ||
      !std::isfinite(marker.y))
    return;
  // Each band has 32 frames, and these blips use its upper 16. Band 2 at brightness 6.92 gives 64
  // + 6.92 + 16 = 86.92, cut to frame 86.
  const float frameNumber = static_cast<float>(marker.band) * kBandFrames + marker.brightness + kOtherBlipFrames;
  blips->Blt(std::trunc(marker.x), std::trunc(marker.y), static_cast<unsigned short>(frameNumber));
}

void Radar::DrawSweep(Game& game) {
  // Read before StepSweep, so the grid shows the index from before this frame's step.
  const uint32_t index = TheRadarSweep.index;
  for (int i = 0; i < kGridLines; ++i) {
    if (verticalLines != nullptr)
      verticalLines->Blt(kColumnsX + kGridPitch * i, kGridTopY, static_cast<unsigned short>(index));
    if (horizontalLines != nullptr)
      horizontalLines->Blt(kRowsX, kGridTopY + kGridPitch * i, static_cast<unsigned short>(index));
  }
  StepSweep(GameTime);
  Mech* local = game.localMech;
  if (local == nullptr) return;
  // Stops at the first object that isn't a mech, so it relies on the list keeping its mechs at the
  // front.
  for (GameObject* o = game.objectList.Head(); o != nullptr && o->kind == kKindMech; o = o->list.next) {
    auto& mech = static_cast<Mech&>(*o);
    if (&mech == local || mech.active == 0) continue;
    float bx = 0, by = 0;
    BlipPosition(mech.x - local->x, mech.y - local->y, bx, by);
    RadarMarker& marker = mech.radarMarker;
    HealthToBlipBand(mech.health, marker.band);
    DrawBlip(marker, bx, by);
  }
  HealthToBlipBand(local->health, ownBand);
  if (ownBrightness >= kShownBrightness && blips != nullptr) {
    // The player's own blip uses the band's lower 16 frames while ownShown is set and the upper 16
    // otherwise.
    const float frameNumber = ownBand * kBandFrames + ownBrightness + (ownShown != 0 ? 0 : kOtherBlipFrames);
    blips->Blt(ownX, ownY, static_cast<unsigned short>(std::trunc(frameNumber)));
  }
}
