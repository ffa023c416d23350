/*
 * Keeps each object filed in the lists of the sectors it occupies. An object's own sector slots
 * and the lists must agree, so changes go through Insert and Remove, and a slot is cleared
 * directly only when its sector has no list. InsertInSector files an object by its centre in one
 * sector, while UpdateSectors files a mech by the corners of its box in up to four.
 */
#include "game/world/sector_lists.h"

#include <algorithm>
#include <array>

bool SectorLists::Create(int across, int down, float mapWidth, float mapHeight) {
  Free();
  if (!grid_.Create(across, down)) return false;
  // The grid has to be made first, since its count sizes the array.
  lists_ = std::make_unique<ObjectList[]>(static_cast<size_t>(grid_.Count()));
  width_ = mapWidth;
  height_ = mapHeight;
  return true;
}

void SectorLists::Free() {
  lists_.reset();
  grid_.Free();
  width_ = height_ = 0;
}

ObjectList* SectorLists::ListOf(int sector) {
  return sector >= 0 && sector < grid_.Count() && lists_ ? &lists_[static_cast<size_t>(sector)] : nullptr;
}

void SectorLists::InsertInSector(GameObject* object) {
  const int sector = grid_.SectorOf({object->x, object->y});
  ObjectList* list = ListOf(sector);
  if (list == nullptr) {
    // Off the grid the object is only marked; it stays in its old sector's list until it is
    // unlinked.
    object->remove = 1;
    return;
  }
  if (object->FindCellSlot(static_cast<uint8_t>(sector)) >= 0) return;
  // The cursor is set back before the call so the search starts at the first slot, and after it so
  // the next walk does too. The result is a sector id, not a slot number.
  object->slotCursor = 0;
  const int first = object->NextCellSlot();
  object->slotCursor = 0;
  if (first >= 0) ListOf(first)->Remove(object, static_cast<uint8_t>(first));
  list->Insert(object, static_cast<uint8_t>(sector));
}

bool SectorLists::UpdateSectors(GameObject* mech) {
  // Written as a negated test so that an edge that is not a number fails as well. On false the
  // mech's filing is left as it was.
  if (!(mech->left >= 0 && mech->right <= width_ && mech->bottom >= 0 && mech->top <= height_)) return false;
  std::array<int, 4> wanted = {grid_.SectorOf({mech->left, mech->top}), grid_.SectorOf({mech->right, mech->top}),
                               grid_.SectorOf({mech->right, mech->bottom}), grid_.SectorOf({mech->left, mech->bottom})};
  auto isWanted = [&](int id) { return std::find(wanted.begin(), wanted.end(), id) != wanted.end(); };
  // Old sectors are left before new ones are entered, so their slots are free again. Moving from
  // sectors 0 and 1 to 1 and 2 drops 0, keeps 1 and adds 2.
  for (int slot = 0; slot < kSectorSlots; ++slot) {
    const uint8_t id = mech->sectorIds[slot];
    if (id == kFreeSlot || isWanted(id)) continue;
    // A slot naming a sector the grid no longer has is only cleared.
    if (ObjectList* list = ListOf(id))
      list->Remove(mech, id);
    else
      mech->sectorIds[slot] = kFreeSlot;
  }
  for (int id : wanted) {
    ObjectList* list = ListOf(id);
    // The list is tested first because a sector of -1 would become 255 in the cast. A mech within
    // one sector has the same id four times; the slot check files it once.
    if (list != nullptr && mech->FindCellSlot(static_cast<uint8_t>(id)) < 0)
      list->Insert(mech, static_cast<uint8_t>(id));
  }
  return true;
}

// Goes through all the slots, so an object filed nowhere is left unchanged. ReleaseFromWorld calls
// this before the object returns to the pool, while its links still hold.
void SectorLists::UnlinkFromSectors(GameObject* object) {
  for (int slot = 0; slot < kSectorSlots; ++slot) {
    const uint8_t id = object->sectorIds[slot];
    if (id == kFreeSlot) continue;
    if (ObjectList* list = ListOf(id))
      list->Remove(object, id);
    else
      object->sectorIds[slot] = kFreeSlot;
  }
}
