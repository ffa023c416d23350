/*
 * Checks the pool that hands out game objects made in advance. Preallocate fills one free list per
 * entry of ListOf, Acquire takes an object from the list for its kind and subtype, and Release
 * puts it back there. An empty list gives null instead of a new object, so what a test takes and
 * returns decides what the next call gets.
 */
#include "game/objects/object_pool.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/features/pickup.h"
#include "game/mechs/mech.h"
#include "game/projectiles/projectiles.h"
#include "game/units/drone.h"

namespace {

TEST(ObjectPool, CapacitiesForSixteenPlayers) {
  const std::vector<SpriteRecord> mechs(1, SpriteRecord{0, 0, 20, 20, nullptr});
  std::vector<SpriteRecord> projectiles(9);
  // Each record gets its own half width, from 1 to 9, so the width of an acquired object tells
  // which record it was given.
  for (size_t i = 0; i < projectiles.size(); ++i) projectiles[i].halfWidth = static_cast<float>(i + 1);
  ObjectPool pool;
  int progress = 0;
  ASSERT_TRUE(pool.Preallocate(16, 5, 3, mechs, projectiles, [&] { ++progress; }));
  EXPECT_EQ(progress, 1);
  struct Case {
    uint32_t kind;
    int32_t subtype;
    size_t count;
    float halfWidth;
  };
  // The projectile counts are multiples of the 16 players, such as 80 = 5 x 16, while the 5 and 3
  // passed in are used as they are. The records do not follow the subtypes: subtype 2 takes the
  // second and subtype 1 the third, and the ninth goes to kind 1.
  const Case kCases[] = {
      {0, 0, 16, 20}, {0, 1, 5, 20}, {3, 0, 64, 0},  {2, 0, 80, 1}, {2, 2, 256, 2}, {2, 1, 32, 3},
      {2, 3, 96, 4},  {2, 4, 48, 5}, {2, 5, 128, 6}, {2, 6, 48, 7}, {2, 7, 96, 8},  {1, 0, 3, 9},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.subtype));
    const int list = ObjectPool::ListOf(c.kind, c.subtype);
    EXPECT_EQ(pool.FreeCount(list), c.count);
    GameObject* o = pool.Acquire(c.kind, c.subtype);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->kind, c.kind);
    EXPECT_EQ(o->subtype, static_cast<uint32_t>(c.subtype));
    EXPECT_EQ(o->active, 1);
    EXPECT_FLOAT_EQ(o->halfWidth, c.halfWidth);
    pool.Release(o);
  }
}

TEST(ObjectPool, ListsByKindAndSubtype) {
  struct Case {
    uint32_t kind;
    int64_t subtype;
    int list;
  };
  // Kind 2 fills lists 3 to 10. Its subtypes -1 and 8 must be refused, because counting on from
  // list 3 they would land in lists 2 and 11, which belong to other kinds.
  const Case kCases[] = {
      {3, 0, 0},  {3, 29, 0},  {0, 0, 1},  {0, 1, 2},  {0, 7, 2},
      {2, 0, 3},  {2, 7, 10},  {1, 0, 11}, {1, 1, -1},  // the orb
      {4, 0, -1},                                       // blocks
      {2, 8, -1}, {2, -1, -1}, {9, 0, -1},
  };
  for (const auto& c : kCases) EXPECT_EQ(ObjectPool::ListOf(c.kind, c.subtype), c.list) << c.kind << "/" << c.subtype;
}

TEST(ObjectPool, AcquireAndReleaseStackLastOnTop) {
  ObjectPool pool;
  ASSERT_TRUE(pool.Preallocate(1, 0, 0, {}, {}, nullptr));
  EXPECT_EQ(pool.FreeCount(1), 1u);
  GameObject* mech = pool.Acquire(0, 0);
  ASSERT_NE(mech, nullptr);
  EXPECT_EQ(pool.Acquire(0, 0), nullptr);  // empty: null, the pool never grows
  mech->remove = 1;
  pool.Release(mech);
  EXPECT_EQ(mech->active, 0);
  // Release clears the mark too, or the next user would get a mech already due for removal.
  EXPECT_EQ(mech->remove, 0);
  EXPECT_EQ(pool.Acquire(0, 0), mech);
  GameObject* feature = pool.Acquire(3, 12345);  // kind 3 ignores the subtype
  ASSERT_NE(feature, nullptr);
  EXPECT_EQ(feature->kind, 3u);
  pool.Release(feature);
  // One player gives four features, and this one is back in list 0 in spite of its odd subtype.
  EXPECT_EQ(pool.FreeCount(0), 4u);
  GameObject orb(1, 1, nullptr);
  pool.Release(&orb);  // no list: left alone
  EXPECT_EQ(pool.Acquire(1, 1), nullptr);
  pool.Release(mech);
}

TEST(ObjectPool, MakesTheRealKinds) {
  ObjectPool pool;
  ASSERT_TRUE(pool.Preallocate(1, 1, 1, {}, {}, nullptr));
  struct Case {
    uint32_t kind;
    int32_t subtype;
    bool (*isKind)(GameObject*);
    int blastFlag;  // the kinds explosions end; -1 for objects that do not move
  };
  // The null pointer passed in only carries the type. The inner lambda captures nothing, so it
  // converts to the plain function pointer in Case.
  auto is = []<typename T>(T*) { return [](GameObject* o) { return dynamic_cast<T*>(o) != nullptr; }; };
  const Case kCases[] = {
      {0, 0, is(static_cast<Mech*>(nullptr)), 0},
      {0, 1, is(static_cast<Mech*>(nullptr)), 0},
      {2, 0, is(static_cast<BoltShot*>(nullptr)), 0},
      {2, 1, is(static_cast<NfbBall*>(nullptr)), 1},
      {2, 2, is(static_cast<Pellet*>(nullptr)), 0},
      {2, 3, is(static_cast<PhangShot*>(nullptr)), 0},
      {2, 4, is(static_cast<RmpBeam*>(nullptr)), 0},
      {2, 5, is(static_cast<HornetMissile*>(nullptr)), 0},
      {2, 6, is(static_cast<RepeaterMissile*>(nullptr)), 1},
      {2, 7, is(static_cast<SpassBall*>(nullptr)), 1},
      {1, 0, is(static_cast<Drone*>(nullptr)), 1},
      {3, 0, is(static_cast<Pickup*>(nullptr)), -1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.subtype));
    GameObject* o = pool.Acquire(c.kind, c.subtype);
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(c.isKind(o));
    if (c.blastFlag >= 0) {
      // The cast is unchecked, so it may run only for moving objects, which is why the pickup has
      // -1.
      EXPECT_EQ(static_cast<MovingObject*>(o)->blastFlag, c.blastFlag);
    }
    pool.Release(o);
  }
}

// Whoever keeps a pointer to a pooled object (a trail) tells a reused one by its generation.
TEST(ObjectPool, EveryHandOutBumpsTheGeneration) {
  ObjectPool pool;
  ASSERT_TRUE(pool.Preallocate(1, 0, 0, {}, {}, nullptr));
  GameObject* shot = pool.Acquire(2, 0);
  ASSERT_NE(shot, nullptr);
  const uint32_t first = shot->generation;
  pool.Release(shot);
  EXPECT_EQ(shot->generation, first);  // giving back alone changes nothing
  // Release puts the shot on top of its list, so the same address comes straight back and only the
  // generation tells the two uses apart.
  ASSERT_EQ(pool.Acquire(2, 0), shot);
  EXPECT_EQ(shot->generation, first + 1);
  pool.Release(shot);
}

}  // namespace
