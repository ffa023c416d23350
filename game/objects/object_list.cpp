#include "game/objects/object_list.h"

#include <string>

#include "base/log_line.h"

GameObject::Links* ObjectList::LinksOf(GameObject* object, uint8_t sectorId) {
  if (sectorId == kMainChain) return &object->list;
  const int8_t slot = object->FindCellSlot(sectorId);
  return slot < 0 ? nullptr : &object->sectorLinks[slot];
}

bool ObjectList::Insert(GameObject* object, uint8_t sectorId) {
  // Linking an object into a chain it is already in would loop the chain or, for a sector,
  // file it under a second slot whose links the walks never follow.
  if (IsLinked(object, sectorId)) {
    LogLine(
        ("Object list: an object already filed in chain " + std::to_string(sectorId) + " was not filed again").c_str());
    return false;
  }
  if (sectorId != kMainChain) {
    const int8_t slot = object->FreeCellSlot();
    if (slot < 0) {
      LogLine(("Object list: no free sector slot to file an object in sector " + std::to_string(sectorId)).c_str());
      return false;
    }
    object->sectorIds[slot] = sectorId;
  }
  GameObject::Links* own = LinksOf(object, sectorId);
  *own = {};
  // Before the first object of an equal or greater kind, so the newest of a kind comes first.
  GameObject* before = nullptr;
  GameObject* at = head_;
  while (at != nullptr && static_cast<int32_t>(at->kind) < static_cast<int32_t>(object->kind)) {
    before = at;
    at = LinksOf(at, sectorId)->next;
  }
  own->previous = before;
  own->next = at;
  if (before != nullptr)
    LinksOf(before, sectorId)->next = object;
  else
    head_ = object;
  if (at != nullptr) LinksOf(at, sectorId)->previous = object;
  ++count_;
  return true;
}

bool ObjectList::IsLinked(GameObject* object, uint8_t sectorId) const {
  if (sectorId != kMainChain) return object->FindCellSlot(sectorId) >= 0;
  return object == head_ || object->list.previous != nullptr;
}

bool ObjectList::Remove(GameObject* object, uint8_t sectorId) {
  GameObject::Links* own = LinksOf(object, sectorId);
  if (own == nullptr) return false;
  if (own->previous != nullptr)
    LinksOf(own->previous, sectorId)->next = own->next;
  else if (head_ == object)
    head_ = own->next;
  else
    return false;  // not in this chain
  if (own->next != nullptr) LinksOf(own->next, sectorId)->previous = own->previous;
  *own = {};
  if (sectorId != kMainChain) object->sectorIds[object->FindCellSlot(sectorId)] = kFreeSlot;
  if (found_ == object) found_ = nullptr;
  --count_;
  return true;
}

GameObject* ObjectList::FindFirstStatic(uint8_t sectorId) {
  found_ = nullptr;
  for (GameObject* at = head_; at != nullptr; at = LinksOf(at, sectorId)->next) {
    if (at->kind == kKindBlock) {
      found_ = at;
      break;
    }
  }
  return found_;
}

void ObjectList::DeleteAll() {
  GameObject* at = head_;
  while (at != nullptr) {
    GameObject* next = at->list.next;
    delete at;
    at = next;
  }
  head_ = found_ = nullptr;
  count_ = 0;
}
