/*
 * Gives the orb and the map features their sprite records in one walk over the object list.
 * Features found in a small row table take up to three rows of the feature table, and the rest
 * pick an item row by subtype. Row lookups go through one bounds check, so a table shorter than
 * expected yields null records, not a read past its end.
 */
#include "game/objects/sprite_binding.h"

#include <cstdint>

#include "game/maps/map_objects.h"

namespace {

constexpr uint32_t kTeamOne = 1;
constexpr int64_t kOrbRowOfTeamOne = 2, kOrbRowOfOthers = 1;
constexpr int kUnchanged = -1;

// The map-feature rows of the features that draw from that table (picture, ring, marker);
// every other subtype n draws item row n - 1.
struct FeatureRows {
  uint32_t subtype;
  int first, second, third;
};
constexpr FeatureRows kFeatureRows[] = {
    {kSpawnTeam1, 7, 0, 4},
    {kSpawnTeam2, 5, 0, 2},
    {kSpawnFreeForAll, 6, 0, 3},
    {kOrbBaseTeam2, 9, 8, kUnchanged},
    {kOrbBaseTeam1, 11, 8, kUnchanged},
    {kRepairPad, 3, 0, 1},
};

const SpriteRecord* RowOf(std::span<const SpriteRecord> table, int64_t row) {
  return row >= 0 && static_cast<uint64_t>(row) < table.size() ? &table[static_cast<size_t>(row)] : nullptr;
}

void BindFeature(GameObject& feature, const FeatureSpriteTables& tables) {
  feature.active = 1;
  for (const FeatureRows& rows : kFeatureRows) {
    if (rows.subtype != feature.subtype) continue;
    feature.SetSpriteRecord(RowOf(tables.features, rows.first));
    // The third row is optional: kUnchanged passes null here without a lookup.
    feature.SetExtraSpriteRecords(RowOf(tables.features, rows.second),
                                  rows.third == kUnchanged ? nullptr : RowOf(tables.features, rows.third));
    return;
  }
  // Subtype 1 draws row 0; subtype 0 gives row -1, which RowOf turns into null.
  feature.SetSpriteRecord(RowOf(tables.items, static_cast<int64_t>(feature.subtype) - 1));
}

}  // namespace

void BindMapObjectSprites(ObjectList& objects, const FeatureSpriteTables& tables) {
  for (GameObject* o = objects.Head(); o != nullptr; o = o->list.next) {
    if (o->kind == kKindUnit && o->subtype == kOrbSubtype)
      o->SetSpriteRecord(RowOf(tables.orbs, o->Team() == kTeamOne ? kOrbRowOfTeamOne : kOrbRowOfOthers));
    else if (o->kind == kKindMapFeature)
      BindFeature(*o, tables);
  }
}
