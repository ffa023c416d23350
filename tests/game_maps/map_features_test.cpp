/*
 * Checks how one map record becomes a game object, depending on its type and the game type.
 * CreateMapObject answers with a feature, a skip or a failure, with a note for the log where one
 * is due, and for an orb base also with the orb that belongs to it. CheckMapObjects applies the
 * failing cases to a whole map and names the offending record.
 */
#include "game/maps/map_features.h"

#include <gtest/gtest.h>

#include "game/features/orb_base.h"
#include "game/features/repair_pad.h"
#include "game/maps/map_objects.h"
#include "game/units/orb.h"

namespace {

enum class Made { Pickup, RepairPad, OrbBase, Skipped, Fails };

// Reduces a result to one value for the table. The skip is tested first, because a skipped record
// without a feature would otherwise read as a failure. A feature of an unexpected class also
// counts as Fails.
Made WhatWasMade(const MapFeature& m) {
  if (m.skipped) return Made::Skipped;
  if (!m.feature) return Made::Fails;
  if (dynamic_cast<OrbBase*>(m.feature.get()) != nullptr) return Made::OrbBase;
  if (dynamic_cast<RepairPad*>(m.feature.get()) != nullptr) return Made::RepairPad;
  return dynamic_cast<Pickup*>(m.feature.get()) != nullptr ? Made::Pickup : Made::Fails;
}

TEST(CreateMapObject, EachTypeInEachGameType) {
  struct Case {
    uint32_t type, gameType;
    Made made;
    uint32_t subtype;
    bool noted;  // a log line says why the record is left out or fails
  };
  constexpr uint32_t kDm = kGameDeathmatch, kLms = kGameLastManStanding, kCto = kGameCaptureTheOrbType;
  // The same type can end differently by game: 28 is an orb base in capture the orb but is quietly
  // skipped in deathmatch, and 27 fails except in last man standing, which skips it. Types 1 and 2
  // become subtype 3 outside capture the orb.
  const Case kCases[] = {
      {1, kDm, Made::Pickup, 3, false},         {2, kCto, Made::Pickup, 2, false},
      {0, kLms, Made::Pickup, 3, false},        {2, kLms, Made::Pickup, 3, false},
      {5, kDm, Made::Pickup, 5, false},         {19, kCto, Made::Pickup, 19, false},
      {25, kDm, Made::Pickup, 25, false},       {30, kDm, Made::RepairPad, 30, false},
      {28, kCto, Made::OrbBase, 28, false},     {29, kCto, Made::OrbBase, 29, false},
      {28, kDm, Made::Skipped, 0, false},       {5, kLms, Made::Skipped, 0, false},
      {27, kLms, Made::Skipped, 0, false},      {31, kLms, Made::Skipped, 0, false},
      {0, kDm, Made::Skipped, 0, true},         {11, kDm, Made::Skipped, 0, true},
      {12, kCto, Made::Skipped, 0, true},       {20, kDm, Made::Skipped, 0, true},
      {21, kCto, Made::Skipped, 0, true},       {26, kDm, Made::Fails, 0, true},
      {27, kCto, Made::Fails, 0, true},         {31, kDm, Made::Fails, 0, true},
      {0xFFFFFFFF, kCto, Made::Fails, 0, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.type) + " in " + std::to_string(c.gameType));
    const MapFeature m = CreateMapObject({c.type, 3, 4}, c.gameType);
    EXPECT_EQ(WhatWasMade(m), c.made);
    EXPECT_EQ(!m.note.empty(), c.noted) << m.note;
    if (c.noted) {
      EXPECT_NE(m.note.find("type " + std::to_string(c.type)), std::string::npos) << m.note;
    }
    if (!m.feature) continue;
    EXPECT_EQ(m.feature->kind, kKindMapFeature);
    EXPECT_EQ(m.feature->subtype, c.subtype);
    EXPECT_EQ(m.feature->active, 0);  // the sprite binding activates it
    // Cells are 45 units wide and objects sit at their centres, so cell (3, 4) gives (157.5,
    // 202.5).
    EXPECT_FLOAT_EQ(m.feature->x, 3 * 45 + 22.5f);
    EXPECT_FLOAT_EQ(m.feature->y, 4 * 45 + 22.5f);
    EXPECT_EQ(m.orb != nullptr, c.made == Made::OrbBase);
  }
}

TEST(CreateMapObject, AnOrbBaseBringsItsTeamsOrbAtItsCell) {
  // The team numbers run against the types: 28 belongs to team 2 and 29 to team 1.
  for (const auto& [type, team] : {std::pair{28u, 2u}, std::pair{29u, 1u}}) {
    const MapFeature m = CreateMapObject({type, 7, 2}, kGameCaptureTheOrbType);
    auto* base = dynamic_cast<OrbBase*>(m.feature.get());
    auto* orb = dynamic_cast<Orb*>(m.orb.get());
    ASSERT_NE(base, nullptr);
    ASSERT_NE(orb, nullptr);
    EXPECT_EQ(base->team, team);
    EXPECT_EQ(orb->team, team);
    EXPECT_EQ(orb->Team(), team);
    // Base and orb point at each other, so both links have to be set when the pair is made.
    EXPECT_EQ(base->orb, orb);
    EXPECT_EQ(orb->homeBase, base);
    EXPECT_EQ(orb->state, kOrbAtHome);
    EXPECT_FLOAT_EQ(orb->x, base->x);
    EXPECT_FLOAT_EQ(orb->y, base->y);
  }
}

TEST(CheckMapObjects, TypesWithoutAnyObjectFailOutsideLastManStanding) {
  MapData map;
  map.objects = {{3, 0, 0}, {11, 1, 0}, {27, 2, 0}};
  std::string why;
  EXPECT_FALSE(CheckMapObjects(map, kGameDeathmatch, &why));
  // Records are counted from 0, so type 27 is record 2. Type 11 before it does not fail the map,
  // as it is only skipped with a note.
  EXPECT_EQ(why, "object record 2: type 27 is not a map object");
  EXPECT_FALSE(CheckMapObjects(map, kGameCaptureTheOrbType, &why));
  EXPECT_TRUE(CheckMapObjects(map, kGameLastManStanding, &why));
  // Removes the type 27 record, the only one that made deathmatch refuse the map.
  map.objects.pop_back();
  EXPECT_TRUE(CheckMapObjects(map, kGameDeathmatch, &why));
}

}  // namespace
