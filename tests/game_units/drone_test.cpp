// A deployed drone fires at the nearest visible mech but its owner until its shots, health
// or life run out, and explodes where it stands.
#include "game/units/drone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/match_items.h"
#include "sound/sound_ids.h"
#include "tests/game_mechs/mech_match.h"

namespace {

constexpr uint32_t kOwner = 7, kRival = 8;

class Drones : public mech_test::MechMatch {
protected:
  void SetUp() override {
    MechMatch::SetUp();
    ASSERT_TRUE(game->objectPool.Preallocate(0, 0, 2, mechRows, projectileRows, nullptr));
    owner = AddMech(kOwner, 200, 300);
    ASSERT_NE(owner, nullptr);
  }
  // DeployDrone reports just success or failure, so the new drone is looked up as the first active
  // unit of its subtype in the object list. An earlier drone that is still active could be found
  // instead, so tests that deploy twice see the first one gone before they call this again.
  Drone* Deploy(uint32_t variant) {
    if (!DeployDrone(*game, *owner, variant)) return nullptr;
    for (GameObject* o = game->objectList.Head(); o != nullptr; o = o->list.next)
      if (o->kind == kKindUnit && o->subtype == kDroneSubtype && o->active != 0) return static_cast<Drone*>(o);
    return nullptr;
  }
  // A rival the missiles fly through, so it stays where it is, in sight of the drone.
  Mech* Target(float x, float y, uint32_t id = kRival) {
    Mech* mech = AddMech(id, x, y);
    if (mech != nullptr) mech->collidable = 0;
    return mech;
  }
  // Runs frames of the step until the drone is gone or the time is up; the game times of the
  // missiles it fired.
  std::vector<double> RunDrone(const Drone& drone, double step, double most) {
    std::vector<double> shots;
    sounds.played.clear();
    FrameRate = 1 / step;
    const double start = GameTime;
    size_t heard = 0;
    // The loop stops after the frame that marks the drone for removal and before another update,
    // so callers can still read its remove flag.
    for (int k = 1; drone.active != 0 && drone.remove == 0 && GameTime - start < most; ++k) {
      game->UpdateObjects();
      game->CollideCells();
      // Shots are recognised by their sound. The index carries over between frames so that no
      // sound is counted twice, and the time is taken before GameTime moves on, so a shot in the
      // first frame counts as 0 s.
      for (; heard < sounds.played.size(); ++heard)
        if (sounds.played[heard].first == kSoundHornetFire) shots.push_back(GameTime - start);
      // Computed from the start instead of added up, so rounding errors do not pile up over as
      // many as 60000 steps of 1 ms.
      GameTime = start + k * step;
    }
    return shots;
  }
  // Drones aim at mechs out of play too: one that left goes far away.
  void Leave(Mech& mech) {
    // From a drone at (242.5, 300), the point (1200, 1200) is about 1314 px away, well beyond its
    // range of 600 px.
    mech.Die(kDeathLeft);
    mech.x = mech.y = 1200;
    Frame();
  }
  Mech* owner = nullptr;
};

TEST_F(Drones, FireTheirShotsAtTheirPaceAndExplodeWhenEmpty) {
  struct Case {
    uint32_t variant;
    size_t shots;
    double intervalSeconds, emptySeconds;
  };
  // Sixty shots have 59 gaps: 59 * 0.2 = 11.8 s, within the 12 s allowed; 41 * 0.4 = 16.4 s stays
  // within 16.8 s. Shots fall on frames, so each gap may run late by up to one step. At 1 ms that
  // adds at most 0.06 s, while steps of 10 ms could add 0.59 s and break the first limit.
  const Case kCases[] = {{0, 60, 0.2, 12}, {1, 42, 0.4, 16.8}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.variant);
    // The last drone's blast reached the owner.
    owner->health = kMechFullHealth;
    owner->velocityX = owner->velocityY = 0;
    Place(*owner, 200, 300);
    Aim(*owner, 700, 300);
    Drone* drone = Deploy(c.variant);
    ASSERT_NE(drone, nullptr);
    EXPECT_FLOAT_EQ(drone->x, 200 + 22.5f + 20);
    Mech* rival = Target(700, 300, kRival + c.variant);
    ASSERT_NE(rival, nullptr);
    const std::vector<double> shots = RunDrone(*drone, 0.001, 60);
    ASSERT_EQ(shots.size(), c.shots);
    EXPECT_LT(shots.front(), 0.01) << "facing its target, it fires at once";
    for (size_t i = 1; i < shots.size(); ++i) EXPECT_GE(shots[i] - shots[i - 1], c.intervalSeconds - 1e-6) << i;
    EXPECT_LE(shots.back(), c.emptySeconds);
    EXPECT_NE(drone->remove, 0) << "empty, it explodes";
    Leave(*rival);
  }
}

TEST_F(Drones, LiveFortyTwoSecondsAtMost) {
  Drone* drone = Deploy(1);
  ASSERT_NE(drone, nullptr);
  const std::vector<double> shots = RunDrone(*drone, 0.01, 60);
  EXPECT_TRUE(shots.empty()) << "its owner is no target";
  EXPECT_NE(drone->remove, 0);
  EXPECT_NEAR(GameTime - (drone->lifeEnd - 42), 42, 0.03);
}

TEST_F(Drones, AimAtEveryMechButTheirOwnerWithinSixHundredPixels) {
  struct Case {
    const char* what;
    uint32_t id, team;
    float x, y;
    bool targeted;
  };
  // The drone stands at (242.5, 300), which puts these mechs 457.5, 457.5, 601 and 300 px away.
  const Case kCases[] = {
      {"a rival in range", kRival, 0, 700, 300, true},
      {"a team mate of the owner", kRival + 1, 1, 700, 300, true},
      {"a rival just out of range", kRival + 2, 0, 242.5f + 601, 300, false},
      {"a rival behind the drone, in range", kRival + 3, 0, 242.5f, 600, true},
  };
  owner->team = 1;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    Drone* drone = Deploy(0);
    ASSERT_NE(drone, nullptr);
    Mech* mech = Target(c.x, c.y, c.id);
    ASSERT_NE(mech, nullptr);
    mech->team = c.team;
    Frame();
    EXPECT_EQ(drone->target, c.targeted ? mech : nullptr);
    const std::vector<double> shots = RunDrone(*drone, 0.01, 3);
    EXPECT_EQ(!shots.empty(), c.targeted);
    Leave(*mech);
    drone->remove = 1;  // gone without its blast, which would reach the owner
    Frame();
  }
}

TEST_F(Drones, ABlockBetweenHidesTheTarget) {
  // The block stands on the straight line from the drone at x 242.5 to the rival at x 700, both at
  // y 300.
  AddBlock(38, 450, 300, 20, 60);
  Drone* drone = Deploy(0);
  ASSERT_NE(drone, nullptr);
  ASSERT_NE(Target(700, 300), nullptr);
  EXPECT_TRUE(RunDrone(*drone, 0.01, 2).empty());
  EXPECT_EQ(drone->target, nullptr);
}

TEST_F(Drones, ADroneCannotBeDeployedIntoABlock) {
  AddBlock(38, 250, 300, 10, 10);
  // Counted before the attempt, so that a refused deployment that kept its pool object would show
  // up as one fewer.
  const size_t free = game->objectPool.FreeCount(ObjectPool::ListOf(kKindUnit, kDroneSubtype));
  EXPECT_FALSE(DeployDrone(*game, *owner, 0));
  EXPECT_EQ(game->objectPool.FreeCount(ObjectPool::ListOf(kKindUnit, kDroneSubtype)), free);
}

TEST_F(Drones, BigHitsNeverWrapTheHealthBackUp) {
  Drone* drone = Deploy(0);
  ASSERT_NE(drone, nullptr);
  // Two hits of 127 take the health from 120 to -134. A signed byte cannot hold that: it would
  // wrap to 122 and leave the drone healthier than before.
  for (int i = 0; i < 2; ++i) {
    Projectile* shot = TakeProjectile(*game, kBoltShot);
    ASSERT_NE(shot, nullptr);
    shot->Launch(kRival, 0, {drone->x, drone->y}, {1, 0}, 0.01f, 0, 5, 127, nullptr);
  }
  Frame();
  EXPECT_EQ(drone->health, 120 - 2 * 127);
  // The hits land in one frame and the drone goes in the next, hence the second frame before the
  // check.
  Frame();
  EXPECT_NE(drone->remove, 0);
}

TEST_F(Drones, ExplodeWhereTheyStand) {
  Drone* drone = Deploy(0);
  ASSERT_NE(drone, nullptr);
  // This mech is 50 px from the drone; the other is near (0, 0) and would be hurt if the blast
  // were placed at the origin instead of at the drone.
  Mech* near = AddMech(kRival, drone->x + 40, drone->y + 30);
  Mech* atOrigin = AddMech(kRival + 1, 30, 30);
  ASSERT_NE(near, nullptr);
  ASSERT_NE(atOrigin, nullptr);
  drone->health = 0;
  Frame();
  EXPECT_NE(drone->remove, 0);
  EXPECT_LT(near->health, kMechFullHealth);
  EXPECT_EQ(atOrigin->health, kMechFullHealth);
}

}  // namespace
