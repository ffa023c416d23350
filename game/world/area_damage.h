// The objects an explosion reaches: mechs, units and projectiles of the sectors of the
// blast's square, each once, within reach and not shielded by a wall.
#pragma once
#include <functional>
#include <vector>

#include "game/objects/game_object.h"
#include "game/world/sector_lists.h"

struct BlastTarget {
  GameObject* object = nullptr;
  float distance = 0;
};

// hasBlastFlag tells whether a unit or projectile takes blasts (the classes that do set a
// flag when made). Mechs are listed once, from the first sector they are filed in.
std::vector<BlastTarget> AreaDamageTargets(SectorLists& sectors, float mapWidth, float mapHeight, WorldPoint centre,
                                           float radius, const std::function<bool(const GameObject&)>& hasBlastFlag);
// The same into a list the caller keeps, so that a match's explosions reuse its room.
void AreaDamageTargets(SectorLists& sectors, float mapWidth, float mapHeight, WorldPoint centre, float radius,
                       const std::function<bool(const GameObject&)>& hasBlastFlag, std::vector<BlastTarget>& targets);
