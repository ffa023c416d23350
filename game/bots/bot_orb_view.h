// What team-playing bots read of an orb and its base.
#pragma once
#include <cstdint>

#include "game/bots/nav_cell.h"
#include "game/features/orb_base.h"
#include "game/units/orb.h"

class GameObject;
class Mech;

uint32_t OrbState(const GameObject& orb);
Mech* OrbCarrier(const GameObject& orb);
NavCell OrbCell(const GameObject& orb);
// The cell and the state of the orb's home base; an orb without one gives its own cell and
// a quiet base.
NavCell OrbBaseCell(const GameObject& orb);
uint32_t OrbBaseState(const GameObject& orb);
