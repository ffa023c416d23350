// A chain of world objects sorted by ascending kind (the newest first among equals), so walks
// find mechs at the head and can stop at the first map feature or block. One class serves as
// the match's main list (sector id 255) and as each sector's list, through the object's own
// link pair for that chain.
#pragma once
#include <cstdint>

#include "game/objects/game_object.h"

class ObjectList {
public:
  ObjectList() = default;
  ObjectList(const ObjectList&) = delete;
  ObjectList& operator=(const ObjectList&) = delete;

  // Links the object into the chain named by sectorId. A sector chain takes the object's
  // first free sector slot; with none free, or when the object is already in that chain, the
  // insert is refused (and logged), never made through slot -1 or a second slot.
  bool Insert(GameObject* object, uint8_t sectorId);
  // Unlinks the object from that chain; false (nothing changed) when it is not filed there.
  bool Remove(GameObject* object, uint8_t sectorId);
  // The first block of the chain, also kept as Found().
  GameObject* FindFirstStatic(uint8_t sectorId);
  // Destroys every object of the main chain.
  void DeleteAll();

  GameObject* Head() const { return head_; }
  GameObject* Found() const { return found_; }
  uint32_t Count() const { return count_; }

  // The link pair of the object for the chain, or null when it is not filed in that sector.
  static GameObject::Links* LinksOf(GameObject* object, uint8_t sectorId);

private:
  // In this main chain (its head, or linked behind another object), or filed in the sector.
  bool IsLinked(GameObject* object, uint8_t sectorId) const;

  GameObject* head_ = nullptr;
  GameObject* found_ = nullptr;
  uint32_t count_ = 0;
};
