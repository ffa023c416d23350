// Drones, the orb and dropped pickups do nothing: no drone is deployed (so the item is
// kept), touching the orb changes nothing and a killed mech leaves no pickup.
#include "game/match_items.h"

bool DeployDrone(Game&, Mech&, uint32_t) { return false; }
void PickUpOrb(GameObject&, Mech&) {}
bool SpawnDrop(Game&, WorldPoint, int32_t) { return false; }
