// An orb base is invaded by an enemy's touch and alerted by a team mate's after that.
#include "game/features/orb_base.h"

#include <gtest/gtest.h>

#include "game/maps/map_objects.h"
#include "tests/game_features/feature_match.h"

namespace {

TEST(OrbBase, TouchesByEachTeam) {
  struct Case {
    uint32_t stateBefore, toucherTeam, stateAfter;
  };
  constexpr uint32_t kOwn = 1, kEnemy = 2;
  const Case kCases[] = {
      {kBaseQuiet, kEnemy, kBaseInvaded}, {kBaseAlerted, kEnemy, kBaseInvaded}, {kBaseInvaded, kEnemy, kBaseInvaded},
      {kBaseInvaded, kOwn, kBaseAlerted}, {kBaseQuiet, kOwn, kBaseQuiet},       {kBaseAlerted, kOwn, kBaseAlerted},
  };
  OrbBase base(kOrbBaseTeam1, 3, 3);
  ASSERT_EQ(base.team, kOwn);
  Mech mech(kKindMech, 0, nullptr);
  for (const Case& c : kCases) {
    base.state = c.stateBefore;
    mech.team = c.toucherTeam;
    base.Touch(&mech);
    EXPECT_EQ(base.state, c.stateAfter) << c.stateBefore << " touched by team " << c.toucherTeam;
  }
}

}  // namespace
