// Trails follow their shot or particle only while it is the same one and in play, and a beam
// trail lays a mark every 10 pixels along the beam's last step.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/effects/effect_groups.h"
#include "game/projectiles/projectiles.h"
#include "tests/game_effects/effects_fixture.h"

namespace {

using effects_test::Effects;

class Trails : public Effects {
protected:
  // The beam's last step goes 35 pixels along x, from 100 to 135 at y 200, which is what a trail
  // covers unless a test moves an end.
  void SetUp() override {
    Effects::SetUp();
    beam.active = 1;
    beam.previousX = 100;
    beam.previousY = 200;
    beam.x = 135;
    beam.y = 200;
    beam.damage = 30;
  }
  std::vector<float> MarksAlongX(const ParticleEmitter& e) const {
    std::vector<float> xs;
    // The emitter's list starts with the newest mark. Inserting at the front turns it round, so
    // the result is in the order the marks were laid.
    for (const Particle* p = e.particles; p != nullptr; p = p->next) xs.insert(xs.begin(), p->x);
    return xs;
  }
  RmpBeam beam{nullptr};
};

TEST_F(Trails, ABeamTrailLaysAMarkEveryTenPixelsOfTheBeamsStep) {
  struct Case {
    float length;
    std::vector<float> marks;
  };
  // Marks lie at 100 plus multiples of 10 that are smaller than the length, with the one at 100
  // laid in any case. Length 10 therefore gives one mark, and 10.5 adds the one at 110.
  const Case kCases[] = {
      {35, {100, 110, 120, 130}},
      {0, {100}},  // at least one
      {9, {100}},
      {10, {100}},
      {10.5f, {100, 110}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.length);
    beam.x = 100 + c.length;
    ASSERT_TRUE(effects.SpawnWithParam({beam.x, beam.y}, {}, {}, &beam, 1));
    const ParticleEmitter* trail = Newest();
    Frame();
    EXPECT_EQ(MarksAlongX(*trail), c.marks);
    for (const Particle* p = trail->particles; p != nullptr; p = p->next) {
      EXPECT_EQ(p->type, 1u);
      // The division is in whole numbers: 30 / 9 is 3, plus 1 is 4, times 4 is 16.
      EXPECT_EQ(p->life, 16) << "(30 / 9 + 1) x 4 steps";
      EXPECT_EQ(p->frame, 4);
    }
    effects.StopAll();
  }
}

TEST_F(Trails, ABeamTrailStopsAtTheFirstMarkItCannotTake) {
  std::vector<Particle*> taken;
  while (effects.Pools().FreeParticles(EffectGroup::Trail) > 2) taken.push_back(effects.Pools().TakeParticle(1));
  // The step asks for four marks, 100 to 130, but only two particles are left. That the first two
  // appear shows that marks are laid from the beam's previous position onwards.
  ASSERT_TRUE(effects.SpawnWithParam({beam.x, beam.y}, {}, {}, &beam, 1));
  const ParticleEmitter* trail = Newest();
  Frame();
  EXPECT_EQ(MarksAlongX(*trail), (std::vector<float>{100, 110}));
  EXPECT_EQ(effects.Pools().FreeParticles(EffectGroup::Trail), 0u);
  effects.StopAll();
  for (Particle* p : taken) effects.Pools().ReleaseParticle(p);
}

TEST_F(Trails, TrailsLoseAShotThatLeftPlayOrWasHandedOutAgain) {
  struct Case {
    const char* what;
    std::function<void(GameObject&)> change;
  };
  const Case kCases[] = {
      {"made inactive", [](GameObject& o) { o.active = 0; }},
      {"marked for removal", [](GameObject& o) { o.remove = 1; }},
      // Released and taken again within one walk: active, not marked, but another shot.
      {"handed out again", [](GameObject& o) { ++o.generation; }},
  };
  for (int32_t type : {0, 1, 13, 14, 15, 17}) {
    for (const Case& c : kCases) {
      SCOPED_TRACE(std::to_string(type) + ": " + c.what);
      // The case before may have left the beam inactive or marked. The generation needs no reset,
      // since a new trail follows the shot with whatever generation it has at the spawn.
      beam.active = 1;
      beam.remove = 0;
      ASSERT_TRUE(effects.SpawnWithParam({beam.x, beam.y}, {2, 0}, {}, &beam, type));
      const ParticleEmitter* trail = Newest();
      Frame();
      // Shows that the trail did follow at first; otherwise the check after the change would prove
      // nothing.
      EXPECT_EQ(trail->following, 1);
      EXPECT_EQ(effects.ActiveCount(), 1u);
      c.change(beam);
      Frame();
      EXPECT_EQ(trail->following, 0);
      // A trail that lost its shot may still have particles to play out, for which 120 frames
      // allow 2 seconds.
      for (int i = 0; i < 120 && effects.ActiveCount() > 0; ++i) Frame();
      EXPECT_EQ(effects.ActiveCount(), 0u) << "the effect ends with its last particle";
      effects.StopAll();
    }
  }
}

TEST_F(Trails, AFollowedShotIsFollowedWhileItFlies) {
  ASSERT_TRUE(effects.SpawnWithParam({beam.x, beam.y}, {2, 0}, {}, &beam, 13));
  const ParticleEmitter* trail = Newest();
  for (int i = 0; i < 60; ++i) {
    // The beam moves before the update, so the trail should end each frame exactly at the beam's
    // place. One second is also well past the time limit of type 17 in the next test.
    beam.x += 2;
    Frame();
  }
  EXPECT_EQ(trail->following, 1);
  EXPECT_FLOAT_EQ(trail->x, beam.x);
  EXPECT_EQ(effects.ActiveCount(), 1u);
}

TEST_F(Trails, ALaunchTrailFollowsItsBallForAFifthOfASecondOnly) {
  ASSERT_TRUE(effects.SpawnWithParam({beam.x, beam.y}, {2, 0}, {}, &beam, 17));
  const ParticleEmitter* trail = Newest();
  const double start = GameTime;
  while (trail->following != 0 && GameTime - start < 2) Frame();
  // 0.2 seconds are 12 frames, with two frames of tolerance. A trail that does not let go leaves
  // the loop after 2 seconds and fails here.
  EXPECT_NEAR(GameTime - start, 0.2, 2 * effects_test::kFrameSeconds);
}

TEST_F(Trails, ADebrisTrailLosesItsParticleOnceThatIsHandedOutAgain) {
  Particle* piece = effects.Pools().TakeParticle(20);
  ASSERT_NE(piece, nullptr);
  // The piece comes straight from the pool without an emitter, so the test has to set it alive
  // itself.
  piece->alive = 1;
  ASSERT_TRUE(effects.SpawnLinked({0, 0}, piece, 16));
  const ParticleEmitter* trail = Newest();
  piece->x = 50;
  Frame();
  EXPECT_EQ(trail->following, 1);
  EXPECT_FLOAT_EQ(trail->x, 50);
  effects.Pools().ReleaseParticle(piece);
  // The test needs the very same particle back. With its address and alive flag as before, the
  // trail can't tell by those two that it now belongs to another effect.
  ASSERT_EQ(effects.Pools().TakeParticle(20), piece);
  piece->alive = 1;  // alive again, for another effect
  Frame();
  EXPECT_EQ(trail->following, 0);
  effects.Pools().ReleaseParticle(piece);
}

}  // namespace
