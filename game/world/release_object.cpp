#include "game/world/release_object.h"

GameObject* ReleaseFromWorld(SectorLists& sectors, ObjectList& objects, ObjectPool& pool, GameObject* object) {
  // The orb and its base point at each other, and blocks are the sectors' walls: such an
  // object stays where it is, owned by the main list until the match ends.
  if (ObjectPool::ListOf(object->kind, object->subtype) < 0) {
    object->remove = 0;
    return object;
  }
  sectors.UnlinkFromSectors(object);
  GameObject* before = object->list.previous;
  objects.Remove(object, kMainChain);
  pool.Release(object);
  return before != nullptr ? before : objects.Head();
}
