#include "game/world/telefrag.h"

std::vector<GameObject*> TelefragVictims(SectorLists& sectors, WorldPoint position) {
  std::vector<GameObject*> victims;
  const int sector = sectors.Grid().SectorOf(position);
  ObjectList* list = sectors.ListOf(sector);
  if (list == nullptr) return victims;
  const uint8_t id = static_cast<uint8_t>(sector);
  // Mechs come first in every sector list, so the walk stops at the first other kind.
  for (GameObject* o = list->Head(); o != nullptr && o->kind == kKindMech; o = ObjectList::LinksOf(o, id)->next)
    if (o->active != 0 && IsTelefragged(position, {o->x, o->y})) victims.push_back(o);
  return victims;
}
