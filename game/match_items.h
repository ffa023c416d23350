// What mechs hand to the match's units and pickups: a deployed drone, the orb they touch and
// the weapon a killed mech leaves behind.
#pragma once
#include <cstdint>

#include "game/world/world_geometry.h"

class Game;
class GameObject;
class Mech;

// Puts a drone of the variant (0 drone, 1 strong drone) in front of the mech; false leaves
// the mech's item as it was.
bool DeployDrone(Game& game, Mech& owner, uint32_t variant);
// The mech touches the orb.
void PickUpOrb(GameObject& orb, Mech& mech);
// Leaves a one-time pickup of the item type (a weapon index for a weapon) at the position.
bool SpawnDrop(Game& game, WorldPoint position, int32_t itemType);
