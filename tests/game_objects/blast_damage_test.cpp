// Explosions and spawn kills applied to world objects: mechs are pushed and hurt by the damage
// rule and scored before they die, units and projectiles are killed.
#include "game/world/blast_damage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/objects/moving_object.h"
#include "tests/game_objects/test_mech.h"

namespace {

using test_mech::g_log;
using test_mech::TestMech;

class Events : public KillEvents {
public:
  void OnKill(GameObject& victim, uint32_t killer, uint32_t kind) override {
    g_log.push_back("kill " + Name(victim) + " by " + std::to_string(killer) + " kind " + std::to_string(kind));
  }
  void OnDied(GameObject& victim, uint32_t, uint32_t) override { g_log.push_back("died " + Name(victim)); }
  void OnPushed(GameObject& mech) override { g_log.push_back("pushed " + Name(mech)); }
  static std::string Name(GameObject& o) {
    auto* m = dynamic_cast<TestMech*>(&o);
    return m ? m->name : "?";
  }
};

class BlastDamage : public testing::Test {
protected:
  void SetUp() override {
    g_log.clear();
    sectors.Create(2, 2, 1260, 1260);
  }
  void File(GameObject& o, float x, float y, float half = 20) { test_mech::FileObject(sectors, o, x, y, half); }
  void Blow(WorldPoint centre, int damage, uint32_t killer = 7, uint32_t team = 0, bool hurtsMechs = true,
            float radius = 128) {
    ApplyAreaDamage(sectors, 1260, 1260, {centre, radius, damage, killer, team, 17}, hurtsMechs, events);
  }

  SectorLists sectors;
  Events events;
};

TEST_F(BlastDamage, HurtAndPushFallOffWithDistance) {
  struct Case {
    int damage;
    float distance;
    int loss;
    float push;  // along +x, away from the centre
    float half = 20;
  };
  // The push is hurt / 4.2 and never more than 4.2 pixels per hundredth of a second.
  const Case cases[] = {
      {70, 64, 35, 4.2f}, {10, 64, 5, 5 / 4.2f}, {70, 0, 70, 0}, {70, 120, 4, 4.375f / 4.2f},
      {70, 128, 0, 0},    {70, 140, 0, 0, 80},  // a big mech within reach beyond the radius: nothing, never a heal
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.damage << " at " << c.distance);
    TestMech mech("m", 1, 0, 80);
    File(mech, 300 + c.distance, 300, c.half);
    Blow({300, 300}, c.damage);
    EXPECT_EQ(mech.health, 80 - c.loss);
    EXPECT_NEAR(mech.velocityX, c.push, 1e-4);
    EXPECT_EQ(mech.velocityY, 0);
    EXPECT_EQ(mech.hits, 1);
    sectors.UnlinkFromSectors(&mech);
  }
}

TEST_F(BlastDamage, TheBlastPushesAwayFromItsCentreInBothAxes) {
  TestMech mech("m", 1, 0, 90);
  File(mech, 300 - 30, 300 - 40);  // 50 pixels down and to the left
  Blow({300, 300}, 10);
  const float push = (1 - 50.0f / 128) * 10 / 4.2f;
  EXPECT_NEAR(mech.velocityX, -push * 0.6f, 1e-4);
  EXPECT_NEAR(mech.velocityY, -push * 0.8f, 1e-4);
}

TEST_F(BlastDamage, TeamMatesAreSparedButTheKillerIsNot) {
  TestMech mate("mate", 2, 1, 90), enemy("enemy", 3, 2, 90), loner("loner", 4, 0, 90), killer("killer", 7, 1, 90);
  File(mate, 340, 300);
  File(enemy, 300, 340);
  File(loner, 260, 300);
  File(killer, 300, 260);
  Blow({300, 300}, 70, 7, 1);
  EXPECT_EQ(mate.health, 90);
  EXPECT_LT(enemy.health, 90);
  EXPECT_LT(loner.health, 90);
  EXPECT_LT(killer.health, 90);  // its own blast hurts it whatever its team
  EXPECT_GT(mate.velocityX, 0);  // mates are still pushed
}

TEST_F(BlastDamage, AKilledMechIsScoredThenDies) {
  TestMech victim("victim", 1, 0, 30);
  File(victim, 310, 300);
  Blow({300, 300}, 70, 9);
  EXPECT_EQ(g_log,
            (std::vector<std::string>{"pushed victim", "kill victim by 9 kind 17", "die victim 1", "died victim"}));
}

TEST_F(BlastDamage, AMechAcrossSectorsIsHurtOnce) {
  TestMech mech("m", 1, 0, 90);
  File(mech, 630, 630);  // in all four sectors
  Blow({600, 600}, 70);
  EXPECT_EQ(mech.hits, 1);
}

TEST_F(BlastDamage, OnlyAHostOrPracticeHurtsMechsButShotsAlwaysEnd) {
  TestMech mech("m", 1, 0, 90);
  MovingObject flagged(kKindProjectile, 1, nullptr), plain(kKindProjectile, 0, nullptr), drone(kKindUnit, 0, nullptr);
  flagged.blastFlag = drone.blastFlag = 1;
  File(mech, 320, 300);
  File(flagged, 290, 300, 4);
  File(plain, 300, 310, 4);
  File(drone, 300, 280, 8);
  Blow({300, 300}, 70, 7, 0, false);
  EXPECT_EQ(mech.hits, 0);
  EXPECT_EQ(mech.velocityX, 0);
  EXPECT_EQ(flagged.remove, 1);
  EXPECT_EQ(drone.remove, 1);
  EXPECT_EQ(plain.remove, 0);  // shots without the flag fly on
}

TEST_F(BlastDamage, AChainOfDeathsHitsEveryMechOnce) {
  TestMech first("first", 1, 0, 10), second("second", 2, 0, 10);
  File(first, 300, 300);
  File(second, 360, 300);
  // A dying mech explodes where it stands, and that blast ends the other one first.
  first.onDeath = [&] { Blow({first.x, first.y}, 70, first.id); };
  Blow({290, 300}, 70);
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "die second 1"), 1);
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "die first 1"), 1);
  EXPECT_EQ(second.hits, 1);
}

TEST_F(BlastDamage, ASpawnKillsTheActiveMechsOnItsSpot) {
  TestMech near64("at64", 1, 0, 90), far65("at65", 2, 0, 90), idle("idle", 3, 0, 90);
  File(near64, 364, 300);
  File(far65, 300, 365);
  File(idle, 310, 300);
  idle.active = 0;
  ApplyTelefrag(sectors, {300, 300}, 5, events);
  EXPECT_EQ(g_log, (std::vector<std::string>{"kill at64 by 5 kind 18", "die at64 1", "died at64"}));
  EXPECT_EQ(far65.active, 1);
}

}  // namespace
