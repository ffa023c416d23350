// What team-playing bots read of an orb and its base.
#pragma once
#include <cstdint>

#include "game/bots/nav_cell.h"

class GameObject;
class Mech;

inline constexpr uint32_t kOrbAtHome = 0, kOrbDropped = 1, kOrbCarried = 2, kOrbWalkingHome = 3;
inline constexpr uint32_t kBaseQuiet = 0, kBaseAlerted = 1, kBaseInvaded = 2;

uint32_t OrbState(const GameObject& orb);
Mech* OrbCarrier(const GameObject& orb);
NavCell OrbCell(const GameObject& orb);
NavCell OrbBaseCell(const GameObject& orb);
uint32_t OrbBaseState(const GameObject& orb);
