// The objects' part of a match frame: the update walk of the object list and the collision
// pass of every sector.
#include "game/game.h"

namespace {

bool Meets(const GameObject& o) { return o.active != 0 && o.collidable != 0 && o.remove == 0; }

bool InSector(GameObject* o, uint8_t id) { return ObjectList::LinksOf(o, id) != nullptr; }

// The next object of the sector's chain; null once the object has left the sector.
GameObject* NextInSector(GameObject* o, uint8_t id) {
  GameObject::Links* links = ObjectList::LinksOf(o, id);
  return links != nullptr ? links->next : nullptr;
}

// A meeting can kill either side or others (blasts take dead mechs out of their sectors) and
// insert new objects, so every pair is checked again just before it meets, and the walk goes
// on from an object taken before the meeting while it is still in the sector, else from the
// one just met.
void MeetLaterObjects(GameObject* o, uint8_t id) {
  GameObject* other = NextInSector(o, id);
  while (other != nullptr && Meets(*o) && InSector(o, id)) {
    GameObject* after = NextInSector(other, id);
    if (Meets(*other) && InSector(other, id)) o->OnCollide(other);
    if (after != nullptr && !InSector(after, id)) {
      if (!InSector(other, id)) return;
      after = NextInSector(other, id);
    }
    other = after;
  }
}

}  // namespace

void Game::UpdateObjects() {
  GameObject* o = objectList.Head();
  while (o != nullptr && o->kind != kKindBlock) {
    GameObject* next = o->list.next;
    if (o->remove != 0) {
      // The next object is taken first: the release hands back the one before or the new head.
      const bool released = UnlinkFromSectors(o, true) != o;
      if (released && o->kind == kKindMech && playerCount > 0) --playerCount;
      o = next;
      continue;
    }
    o->Update();
    o = o->list.next;
  }
}

void Game::CollideCells() {
  for (int sector = 0; sector < sectors.Grid().Count(); ++sector) {
    const auto id = static_cast<uint8_t>(sector);
    GameObject* o = sectors.ListOf(sector)->Head();
    while (o != nullptr && o->kind < kKindMapFeature) {
      GameObject* next = NextInSector(o, id);
      if (Meets(*o)) MeetLaterObjects(o, id);
      if (InSector(o, id))
        next = NextInSector(o, id);
      else if (next != nullptr && !InSector(next, id))
        break;
      o = next;
    }
  }
}
