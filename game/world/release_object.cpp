#include "game/world/release_object.h"

GameObject* ReleaseFromWorld(SectorLists& sectors, ObjectList& objects, ObjectPool& pool, GameObject* object) {
  sectors.UnlinkFromSectors(object);
  GameObject* before = object->list.previous;
  objects.Remove(object, kMainChain);
  if (ObjectPool::ListOf(object->kind, object->subtype) < 0) delete object;
  else pool.Release(object);
  return before != nullptr ? before : objects.Head();
}
