// The objects' part of a match frame: the update walk of the object list and the collision
// pass of every sector.
#include "game/game.h"

namespace {

bool Meets(const GameObject& o) { return o.active != 0 && o.collidable != 0 && o.remove == 0; }

// The next object of the sector's chain, or null when the object has left the sector (a mech
// that died during the pass).
GameObject* NextInSector(GameObject* o, uint8_t id) {
  GameObject::Links* links = ObjectList::LinksOf(o, id);
  return links != nullptr ? links->next : nullptr;
}

}  // namespace

void Game::UpdateObjects() {
  GameObject* o = objectList.Head();
  while (o != nullptr && o->kind != kKindBlock) {
    if (o->remove != 0) {
      GameObject* next = o->list.next;
      UnlinkFromSectors(o, true);
      if (o->kind == kKindMech && playerCount > 0) --playerCount;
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
    for (GameObject* o = sectors.ListOf(sector)->Head(); o != nullptr && o->kind < kKindMapFeature;) {
      GameObject* next = NextInSector(o, id);
      // An object that ended (or left the sector) in a meeting meets nothing more this pass.
      for (GameObject* other = next; other != nullptr && Meets(*o) && ObjectList::LinksOf(o, id) != nullptr;) {
        GameObject* after = NextInSector(other, id);
        if (Meets(*other)) o->OnCollide(other);
        other = after;
      }
      if (ObjectList::LinksOf(o, id) != nullptr)
        next = NextInSector(o, id);
      else if (next != nullptr && ObjectList::LinksOf(next, id) == nullptr)
        break;
      o = next;
    }
  }
}
