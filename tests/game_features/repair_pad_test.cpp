// A repair pad heals the one mech on it in steps of 5 every half second while its charge
// lasts, empties, and comes back full.
#include "game/features/repair_pad.h"

#include <gtest/gtest.h>

#include "sound/sound_ids.h"
#include "tests/game_features/feature_match.h"

namespace {

using feature_test::FeatureMatch;

class RepairPads : public FeatureMatch {
protected:
  void SetUp() override {
    FeatureMatch::SetUp();
    pad = Place(std::make_unique<RepairPad>(6u, 6u));
    pad->radius = 20;
  }
  // Frames until the mech's health changes (or the time is up); the seconds that took.
  double SecondsUntilHealed(const Mech& mech, double most) {
    // The loop ends on a change in either direction, so callers check the new health themselves.
    // If nothing happens, the result is about the full time allowed.
    const int16_t before = mech.health;
    const double start = GameTime;
    while (mech.health == before && GameTime - start < most) Frame();
    return GameTime - start;
  }
  RepairPad* pad = nullptr;
};

TEST_F(RepairPads, HealsFiveEveryHalfSecondAndEmptiesAfterItsLastCharge) {
  struct Case {
    const char* what;
    int16_t charge;
    int heals;  // before the pad empties
  };
  // A heal is still given when the charge is already 0, and that one empties the pad. Charge 5
  // therefore lasts for 2 heals and charge 0 for 1.
  const Case kCases[] = {
      {"a full pad", kPadFullCharge, 19},
      {"charge 5", 5, 2},
      {"charge 0", 0, 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    pad->charge = c.charge;
    pad->active = 1;
    Mech* mech = MechOn(*pad);
    ASSERT_NE(mech, nullptr);
    int heals = 0;
    double lastHeal = 0;
    // The limit of 40 ends the loop if the pad does not empty.
    while (pad->active != 0 && heals < 40) {
      // Set back before each heal so that the mech does not fill up, and each heal shows as 15.
      mech->health = 10;
      const double waited = SecondsUntilHealed(*mech, 2);
      ASSERT_EQ(mech->health, 15) << "heal " << heals;
      if (heals > 0) {
        EXPECT_NEAR(GameTime - lastHeal, 0.5, 0.02) << "heal " << heals;
      } else {
        EXPECT_LT(waited, 0.05) << "the first heal comes at once";
      }
      lastHeal = GameTime;
      ++heals;
    }
    EXPECT_EQ(heals, c.heals);
    EXPECT_EQ(pad->charge, 0);
    EXPECT_TRUE(sounds.Heard(kSoundRepairBay));
    mech->health = 10;
    // The pad is away for about 15 seconds: still gone after 14.8, back 0.3 later. The mech stays
    // on it meanwhile to show that an empty pad heals nothing.
    RunFor(14.8);
    EXPECT_EQ(pad->active, 0) << "back too soon";
    EXPECT_EQ(mech->health, 10);
    // With health 10 the mech would draw on the pad as soon as it returned, and the charge would
    // no longer be full.
    Away(*mech);
    RunFor(0.3);
    EXPECT_EQ(pad->active, 1);
    EXPECT_EQ(pad->charge, kPadFullCharge);
    mech->Die(kDeathLeft);
    Frame();
  }
}

TEST_F(RepairPads, AMechAt88ReachesFullHealthAndThePadKeepsItsCharge) {
  Mech* mech = MechOn(*pad);
  ASSERT_NE(mech, nullptr);
  mech->health = 88;
  RunFor(3);
  EXPECT_EQ(mech->health, kMechFullHealth);
  EXPECT_EQ(pad->charge, kPadFullCharge);
  EXPECT_FALSE(sounds.Heard(kSoundRepairBay));
}

TEST_F(RepairPads, ServesOneMechAtATimeAndRechargesWhenNobodyIsOnIt) {
  Mech* first = MechOn(*pad, 7);
  ASSERT_NE(first, nullptr);
  first->health = 10;
  Frame();
  EXPECT_EQ(pad->currentMech, first);
  // 10 pixels from the centre is within the pad's radius of 20, so only the first mech's presence
  // keeps this one from being healed.
  Mech* second = AddMech(8, pad->x + 10, pad->y);
  ASSERT_NE(second, nullptr);
  second->health = 10;
  RunFor(1);
  EXPECT_GT(first->health, 15);
  EXPECT_EQ(second->health, 10) << "a second mech waits its turn";
  const int16_t charge = pad->charge;
  Away(*first);
  Away(*second);
  // Away puts both mechs on the same spot, so the second is moved on.
  Place(*second, 600, 600);
  // 3.1 seconds at 2 a second come to 6.2, of which 6 whole points show.
  RunFor(3.1);
  EXPECT_EQ(pad->currentMech, nullptr);
  EXPECT_EQ(pad->charge, charge + 6) << "2 a second while idle";
}

}  // namespace
