// What a mech takes from weapon, ammunition and item pickups, when they come back, and the
// weapon a killed mech drops.
#include <gtest/gtest.h>

#include "game/input/command_bits.h"
#include "game/match_items.h"
#include "game/objects/object_pool.h"
#include "sound/sound_ids.h"
#include "tests/game_features/feature_match.h"

namespace {

using feature_test::FeatureMatch;

class Pickups : public FeatureMatch {
protected:
  // Frames until the pickup is active again; the seconds that took.
  double SecondsUntilBack(const Pickup& pickup, double most) {
    const double start = GameTime;
    while (pickup.active == 0 && GameTime - start < most) Frame();
    return GameTime - start;
  }
};

TEST_F(Pickups, WeaponsAndAmmunitionAddTheirRoundsAndComeBack) {
  struct Case {
    uint32_t type;
    int weapon;
    bool ownedBefore;
    int8_t ammoBefore;
    int8_t ammoAfter;
    double backSeconds;
  };
  const Case kCases[] = {
      {4, 0, false, 0, 10, 10},   // a bolt gun becomes owned
      {4, 0, true, 75, 80, 10},   // owned already: only rounds, up to the maximum
      {6, 2, false, 5, 25, 10},   // Phang gun
      {10, 6, false, 0, 10, 10},  // Spass gun
      {13, 0, false, 0, 20, 5},   // bolt rounds stay in a weapon not owned
      {15, 2, true, 50, 60, 5},   // Phang rounds, capped
      {16, 3, false, 0, 10, 5},   // RMP rounds
      {19, 6, false, 25, 30, 5},  // Spass rounds, capped
  };
  uint32_t column = 2, id = 10;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.type);
    Pickup* pickup = PlacePickup(c.type, column, 6);
    column += 3;
    Mech* mech = MechOn(*pickup, id++);
    ASSERT_NE(mech, nullptr);
    Weapon* weapon = mech->WeaponAt(c.weapon);
    weapon->owned = c.ownedBefore ? 1 : 0;
    weapon->ammo = c.ammoBefore;
    Frame();
    EXPECT_EQ(pickup->active, 0);
    EXPECT_EQ(pickup->collidable, 0);
    EXPECT_EQ(weapon->ammo, c.ammoAfter);
    EXPECT_EQ(weapon->owned != 0, c.ownedBefore || c.type < 11);
    Away(*mech);
    sounds.played.clear();
    EXPECT_NEAR(SecondsUntilBack(*pickup, 30), c.backSeconds, 0.05);
    EXPECT_EQ(pickup->collidable, 1);
    EXPECT_TRUE(sounds.Heard(kSoundSpawnItem));
    mech->Die(kDeathLeft);
  }
}

TEST_F(Pickups, AnItemComesBackOnlyOnceItIsUsedUp) {
  struct Case {
    uint32_t type;
    int32_t kind;
    double backSeconds;
  };
  const Case kCases[] = {
      {22, kItemRepairKit, 10},
      {23, kItemStrongDrone, 15},
      {24, kItemDrone, 15},
      {25, kItemShield, 15},
  };
  uint32_t id = 10;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.type);
    Pickup* pickup = PlacePickup(c.type, 4 + (c.type - 22) * 3, 8);
    Mech* mech = MechOn(*pickup, id++);
    ASSERT_NE(mech, nullptr);
    mech->commands = CommandBits::kUseItem;
    Frame();
    EXPECT_EQ(pickup->active, 0);
    EXPECT_EQ(mech->item.hasItem, 1u);
    EXPECT_EQ(mech->item.itemKind, c.kind);
    EXPECT_EQ(mech->commands & CommandBits::kUseItem, 0u) << "the held use bit would spend it at once";
    Away(*mech);
    RunFor(30);
    EXPECT_EQ(pickup->active, 0) << "back while the item is still carried";
    mech->item.Clear();  // used up, or its carrier died
    EXPECT_NEAR(SecondsUntilBack(*pickup, 40), c.backSeconds, 0.05);
  }
}

TEST_F(Pickups, AMechCarryingAnItemLeavesTheOthersInPlace) {
  Pickup* shield = PlacePickup(25);
  Mech* carrier = MechOn(*shield, 7);
  ASSERT_NE(carrier, nullptr);
  carrier->item.Give(kItemDrone);
  Frame();
  EXPECT_EQ(shield->active, 1);
  EXPECT_EQ(shield->holder, nullptr);
  EXPECT_EQ(carrier->item.itemKind, kItemDrone);
  Away(*carrier);
  Mech* next = MechOn(*shield, 8);
  ASSERT_NE(next, nullptr);
  Frame();
  EXPECT_EQ(shield->active, 0);
  EXPECT_EQ(next->item.itemKind, kItemShield);
}

TEST_F(Pickups, ADroppedWeaponIsGoneOnceTakenAndItsPickupBackInThePool) {
  const int list = ObjectPool::ListOf(kKindMapFeature, 0);
  const size_t free = game->objectPool.FreeCount(list);
  ASSERT_GT(free, 0u);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(SpawnDrop(*game, {300, 300}, 4));  // a dropped hornet launcher
    EXPECT_EQ(game->objectPool.FreeCount(list), free - 1);
    GameObject* drop = nullptr;
    for (GameObject* o = game->objectList.Head(); o != nullptr; o = o->list.next)
      if (o->kind == kKindMapFeature && o->subtype == 8) drop = o;
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(static_cast<Pickup*>(drop)->respawns, 0);
    Mech* mech = AddMech(7, 300, 300);
    ASSERT_NE(mech, nullptr);
    mech->hornetLauncher.Give(0, 0);
    Frame();
    EXPECT_EQ(mech->hornetLauncher.owned, 1u);
    EXPECT_EQ(mech->hornetLauncher.ammo, 20);
    Frame();  // the next walk gives the taken drop back
    EXPECT_EQ(game->objectPool.FreeCount(list), free);
    RunFor(11);
    EXPECT_EQ(CountInList(kKindMapFeature), 0u) << "a dropped weapon does not come back";
    mech->Die(kDeathLeft);
    Frame();
  }
}

// Spawn points turn and step their frames; one without a picture keeps frame 0.
TEST_F(Pickups, ASpawnPointWithoutAPictureStillTurns) {
  Pickup* spawn = PlacePickup(3);
  spawn->frame = 3;
  RunFor(1);
  EXPECT_EQ(spawn->frame, 0);
  EXPECT_NEAR(spawn->rotation, 45, 1.5);
}

}  // namespace
