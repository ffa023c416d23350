#include "game/bots/bot_orb_view.h"
#include "game/objects/game_object.h"

// An orb without rules of its own rests at home on its base, quiet and never carried.
namespace {
NavCell CellAt(const GameObject& o) {
  return {static_cast<int32_t>(o.x / kNavCellPixels), static_cast<int32_t>(o.y / kNavCellPixels)};
}
}  // namespace

uint32_t OrbState(const GameObject&) { return kOrbAtHome; }
Mech* OrbCarrier(const GameObject&) { return nullptr; }
NavCell OrbCell(const GameObject& orb) { return CellAt(orb); }
NavCell OrbBaseCell(const GameObject& orb) { return CellAt(orb); }
uint32_t OrbBaseState(const GameObject&) { return kBaseQuiet; }
