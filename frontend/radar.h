// Radar: the square radar at the top right of a match: a frame and background, a grid of 11
// and 11 lines lit by a diagonal sweep, and one blip per other living mech that lights as the
// sweep crosses it and fades, coloured by the mech's health; the centre blip is the local mech.
#pragma once
#include <cstdint>

#include "game/mechs/radar_marker.h"
#include "game/screens.h"

class Game;
class Mech;
class VELDRAKON;
class ___VKSPRITE___;

// 0 above 80 health, 1 above 70, ... 4 above 40, 5 from 31 to 40, 6 from 21 to 30, 7 below.
void HealthToBlipBand(int32_t health, uint8_t& band);
// A mech's blip position on the screen relative to the local mech's position.
void BlipPosition(float dx, float dy, float& x, float& y);

// The sweep index and the stepped flag are kept across matches.
struct RadarSweep {
  uint32_t index = 0;
  uint8_t stepped = 0;
  uint32_t ownFlash = 0;
};
extern RadarSweep TheRadarSweep;

class Radar {
public:
  static constexpr uint32_t kSweepSteps = 138;

  Radar() { Reset(); }
  void Reset();
  void InitLayout();
  void LoadTextures(Game& game, ProgressCallback callback);
  void SetVisible(int32_t v) { ownShown = v != 0 ? 1 : 0; }
  void Draw(Game& game);
  void DrawSweep(Game& game);
  void ReleaseSprites();

  ___VKSPRITE___* frame = nullptr;
  ___VKSPRITE___* background = nullptr;
  ___VKSPRITE___* horizontalLines = nullptr;
  ___VKSPRITE___* verticalLines = nullptr;
  ___VKSPRITE___* blips = nullptr;
  int32_t sweepX = 859, sweepY = 30;
  uint32_t ownShown = 0;
  int32_t boxX = 855, boxY = 25;
  int32_t ownX = 887, ownY = 632;
  float ownBrightness = 0;
  uint8_t ownBand = 0;
  double nextStepTime = 0;
  uint32_t retracting = 1;

private:
  void StepSweep(double now);
  void DrawBlip(RadarMarker& marker, float bx, float by);
};
