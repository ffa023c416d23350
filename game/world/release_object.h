// Takes a finished object out of the match: out of every sector list and the main list, and
// back to the object pool.
#pragma once
#include "game/objects/game_object.h"
#include "game/objects/object_list.h"
#include "game/objects/object_pool.h"
#include "game/world/sector_lists.h"

// Returns the object that was before it in the main list, or the list's new head when it was
// the head, so that a walk of the list can go on from there. An object no pool list takes
// (the orb, a block) is never released: it keeps its place and its remove mark is cleared,
// and it comes back itself.
GameObject* ReleaseFromWorld(SectorLists& sectors, ObjectList& objects, ObjectPool& pool, GameObject* object);
