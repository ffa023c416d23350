// Dashbox: the status panel at the right edge of the screen in a match: the local mech's
// health bar, the current weapon's ammunition bar, the seven weapon slots with their gauges and
// the carried item, on the HUD layer so that it moves with the radar offset.
#pragma once
#include <cstdint>

#include "game/screens.h"

class Mech;
class Weapon;
class VELDRAKON;
class ___VKSPRITE___;

namespace dashbox {

// The health bar's target: 0 at the full 90 health, 100 at none.
int HealthTarget(int health);
// The shown value after one draw step (100 units a second times the seconds since the last).
double StepHealthBar(double shown, int target, double step);
// Left inset of the ammunition bar, and top inset of a slot gauge (13 full, 37 empty).
int AmmoBarInset(const Weapon& weapon);
int SlotGaugeInset(const Weapon& weapon);
// The slot icon of weapon i: 0 not owned, 5 + 3i empty, 6 + 3i loaded, 7 + 3i loaded and current.
unsigned short SlotIconFrame(const Weapon& weapon, int i, bool current);
// The item indicator: 1-4 for the carried item's kind, 0 for none.
unsigned short ItemFrame(const Mech& mech);

}  // namespace dashbox

// The health bar's shown value and the game time of its last draw; kept across matches.
struct HealthBarState {
  double shown = 0;
  double previousTime = 0;
  bool drawn = false;
};
extern HealthBarState DashboxHealthBar;

class Dashbox {
public:
  Dashbox(VELDRAKON& engine, long layer, ProgressCallback callback);
  void LoadTextures(ProgressCallback callback);
  void Draw(const Mech& mech) { DrawStatusPanel(mech); }
  void DrawStatusPanel(const Mech& mech);
  void DrawHealthBar(const Mech& mech);

  ___VKSPRITE___* panel = nullptr;
  ___VKSPRITE___* barFrames = nullptr;
  ___VKSPRITE___* bars = nullptr;
  ___VKSPRITE___* slotIcons = nullptr;
  ___VKSPRITE___* slotGauge = nullptr;
  uint32_t loaded = 0;

private:
  VELDRAKON& engine_;
  long layer_;
};
