// The mechs a mech spawning at a position kills: the active mechs of that position's sector
// closer than 64.8 pixels (squared distance below 4200).
#pragma once
#include <vector>

#include "game/objects/game_object.h"
#include "game/world/sector_lists.h"

std::vector<GameObject*> TelefragVictims(SectorLists& sectors, WorldPoint position);
