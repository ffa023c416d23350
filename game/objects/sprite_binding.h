// The sprite records the orb and the map features draw with, from the match's sprite tables.
#pragma once
#include <span>

#include "game/objects/object_list.h"
#include "game/objects/sprite_record.h"

struct FeatureSpriteTables {
  std::span<const SpriteRecord> items;     // 30 rows
  std::span<const SpriteRecord> features;  // 12 rows
  std::span<const SpriteRecord> orbs;      // 4 rows
};

// Walks the list: the orb draws the orb row of its team; every map feature is made active and
// gets its records by subtype. A row a table does not have binds no record (nothing is drawn).
void BindMapObjectSprites(ObjectList& objects, const FeatureSpriteTables& tables);
