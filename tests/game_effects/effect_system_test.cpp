// The effects' pools, and effects that end at once, play once or burst into pieces.
#include <gtest/gtest.h>

#include <vector>

#include "game/effects/effect_groups.h"
#include "tests/game_effects/effects_fixture.h"

namespace {

using effects_test::Effects;

// The counts are multiples of kMatchFactor: the 800 particles of Puff are 16 x 50 and its 160
// emitters 16 x 10.
TEST_F(Effects, TheMatchsPoolsHoldSixteenTimesEachGroupsCounts) {
  struct Case {
    EffectGroup group;
    size_t particles, emitters;
  };
  const Case kCases[] = {
      {EffectGroup::Default, 80, 80}, {EffectGroup::Blast, 160, 160}, {EffectGroup::Puff, 800, 160},
      {EffectGroup::Flash, 80, 160},  {EffectGroup::Trail, 480, 160}, {EffectGroup::Debris, 320, 160},
      {EffectGroup::Spray, 320, 160}, {EffectGroup::Mark, 320, 160},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(effects.Pools().FreeParticles(c.group), c.particles) << GroupIndex(c.group);
    EXPECT_EQ(effects.Pools().FreeEmitters(c.group), c.emitters) << GroupIndex(c.group);
  }
  // Clear leaves the pools with nothing to hand out, unlike StopAll, after which the tests below
  // find them full again.
  effects.Clear();
  EXPECT_EQ(effects.Pools().FreeParticles(EffectGroup::Puff), 0u);
  EXPECT_EQ(effects.Pools().FreeEmitters(EffectGroup::Puff), 0u);
}

TEST_F(Effects, TheTypesDrawFromTheirGroups) {
  struct Case {
    int32_t type;
    EffectGroup group;
  };
  // Where several neighbouring types share a group, the first and last of the run are tried, such
  // as 2 and 7 for Blast or 9 and 17 for Puff. Type -1 stands for a number outside the table and
  // falls to Default.
  const Case kCases[] = {
      {0, EffectGroup::Trail},    {1, EffectGroup::Trail},   {2, EffectGroup::Blast},    {7, EffectGroup::Blast},
      {8, EffectGroup::Default},  {9, EffectGroup::Puff},    {17, EffectGroup::Puff},    {18, EffectGroup::Flash},
      {19, EffectGroup::Flash},   {20, EffectGroup::Debris}, {21, EffectGroup::Default}, {22, EffectGroup::Spray},
      {23, EffectGroup::Default}, {24, EffectGroup::Mark},   {25, EffectGroup::Default}, {-1, EffectGroup::Default},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.type);
    const size_t free = effects.Pools().FreeEmitters(c.group);
    ASSERT_TRUE(effects.SpawnAt(c.type, {10, 10}));
    EXPECT_EQ(effects.Pools().FreeEmitters(c.group), free - 1);
    // The emitter keeps its type unsigned, so -1 is compared as its unsigned value. This has to be
    // read before StopAll gives the emitter back.
    EXPECT_EQ(Newest()->type, static_cast<uint32_t>(c.type));
    effects.StopAll();
    EXPECT_EQ(effects.Pools().FreeEmitters(c.group), free);
  }
}

TEST_F(Effects, ADefaultEffectEmitsNothingAndIsBackAtTheNextUpdate) {
  ASSERT_TRUE(effects.SpawnAt(21, {10, 10}));
  EXPECT_EQ(effects.ActiveCount(), 1u);
  Frame();
  EXPECT_EQ(effects.ActiveCount(), 0u);
  EXPECT_EQ(effects.Pools().FreeEmitters(EffectGroup::Default), 80u);
  EXPECT_EQ(effects.Pools().FreeParticles(EffectGroup::Default), 80u);
}

TEST_F(Effects, The161stSimultaneousExplosionShowsNothing) {
  // The types run through 2 to 7, which share the Blast group, so 160 spawns use up its emitters
  // and both ways of spawning then fail.
  for (int i = 0; i < 160; ++i) ASSERT_TRUE(effects.SpawnAt(2 + i % 6, {static_cast<float>(i), 0})) << i;
  EXPECT_FALSE(effects.SpawnAt(5, {0, 0}));
  EXPECT_FALSE(effects.Spawn(3, {0, 0}, {}, {}));
  EXPECT_EQ(effects.ActiveCount(), 160u);
  Frame();
  // Spawning takes only the emitter; the particle is taken in the update, so a frame has to pass
  // before this count reaches 0.
  EXPECT_EQ(effects.Pools().FreeParticles(EffectGroup::Blast), 0u) << "each plays one particle";
  EXPECT_TRUE(effects.SpawnAt(21, {0, 0})) << "other groups still have theirs";
}

TEST_F(Effects, ABlastWithoutAParticleEmitsNothingAndEndsAtOnce) {
  std::vector<Particle*> taken;
  while (Particle* p = effects.Pools().TakeParticle(2)) taken.push_back(p);
  // This succeeds because emitters are counted apart from particles. Only the update finds that
  // there is no particle to take.
  ASSERT_TRUE(effects.SpawnAt(2, {0, 0}));
  Frame();
  EXPECT_EQ(effects.ActiveCount(), 0u);
  EXPECT_EQ(effects.Pools().FreeEmitters(EffectGroup::Blast), 160u);
  // These were taken straight from the pool and belong to no emitter, so the test has to return
  // them itself.
  for (Particle* p : taken) effects.Pools().ReleaseParticle(p);
}

TEST_F(Effects, DebrisThrowsItsCountOfPiecesUpToTenEachTrailingSmoke) {
  struct Case {
    float count;
    int32_t pieces;
  };
  // A mech dying at health -40 asks for |-40 / 4| + 3 = 13, one dying at 0 for 3.
  const Case kCases[] = {{13, 10}, {3, 3}, {0, 0}, {-2, 0}, {10.9f, 10}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.count);
    // The count travels in the x of the first vector after the position. 13 is cut to 10, and a
    // count of 0 or below throws nothing.
    ASSERT_TRUE(effects.Spawn(20, {500, 500}, {c.count, 0}, {c.count, 0}));
    // Kept before the frame, because the smoke trails start during it and Newest would then return
    // one of them.
    const ParticleEmitter* debris = Newest();
    Frame();
    EXPECT_EQ(debris->particleCount, c.pieces);
    // Each piece has its smoke trail; without pieces the burst is over at once.
    EXPECT_EQ(effects.ActiveCount(), c.pieces > 0 ? static_cast<size_t>(1 + c.pieces) : 0u);
    for (const Particle* p = debris->particles; p != nullptr; p = p->next) {
      // The emitter's velocity is the count of pieces, not a push on them.
      EXPECT_EQ(p->accelerationX, 0);
      EXPECT_EQ(p->accelerationY, 0);
      // Compares squares: a piece leaves with a speed of at least 2, and the factor 0.99 leaves
      // room for float rounding.
      EXPECT_GE(p->velocityX * p->velocityX + p->velocityY * p->velocityY, 2 * 2 * 0.99f);
    }
    effects.StopAll();
  }
}

TEST_F(Effects, APieceEndsInASmallExplosionAndItsTrailThen) {
  ASSERT_TRUE(effects.Spawn(20, {500, 500}, {3, 0}, {}));
  Frame();  // the pieces leave
  // The debris emitter and one smoke trail for each of the 3 pieces.
  ASSERT_EQ(effects.ActiveCount(), 4u);
  Frame();  // without frames they end at their first step, each in a blast; the trails lose them
  EXPECT_EQ(effects.Pools().FreeEmitters(EffectGroup::Blast), 160u - 3);
  // Gives the three blasts and the smoke left behind by the trails time to run out.
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(effects.ActiveCount(), 0u);
  EXPECT_EQ(effects.Pools().FreeEmitters(EffectGroup::Puff), 160u);
  EXPECT_EQ(effects.Pools().FreeParticles(EffectGroup::Debris), 320u);
}

TEST_F(Effects, StopAllGivesEverythingBack) {
  for (int type = 0; type < 25; ++type) effects.Spawn(type, {100, 100}, {3, 1}, {});
  // One update lets the emitters take particles and the debris start its trails, so StopAll has
  // more to return than the emitters spawned here.
  Frame();
  effects.StopAll();
  EXPECT_EQ(effects.ActiveCount(), 0u);
  EXPECT_EQ(effects.Pools().FreeParticles(EffectGroup::Puff), 800u);
  EXPECT_EQ(effects.Pools().FreeEmitters(EffectGroup::Blast), 160u);
  EXPECT_EQ(effects.Pools().FreeParticles(EffectGroup::Debris), 320u);
}

}  // namespace
