// Two mechs driven directly: one scripted to fire each weapon at the other, which stands
// still, dies, waits and comes back when the test lets it; and a cluster of Spass balls that
// one explosion sets off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/input/command_bits.h"
#include "sound/sound_ids.h"
#include "tests/game_mechs/mech_match.h"

namespace {

using mech_test::MechMatch;

// Drives mechs and projectiles frame by frame in the MechMatch world and reads the outcome from
// their state and the sound log. The weapon cases set the shooter's command bits, run a frame and
// put both mechs back in place, so the range stays at 250 px. All cases share one pair of mechs,
// so each has to end with the target alive again and the shooter healed.
class Exchange : public MechMatch {};

TEST_F(Exchange, EveryWeaponKillsTheStandingMech) {
  struct Case {
    int weapon;
    uint32_t bits;
    // With a release of 0 one press runs straight into the next; 3.1 and 0.5 hold the bits for 3.1
    // s of every 3.6.
    double hold, release;  // a press of hold seconds, then release seconds without
  };
  const Case kCases[] = {
      {0, CommandBits::kPrimaryFire, 0.5, 0},     {1, CommandBits::kPrimaryFire, 0.5, 0},
      {1, CommandBits::kSecondaryFire, 0.5, 0},   {2, CommandBits::kPrimaryFire, 0.5, 0},
      {2, CommandBits::kSecondaryFire, 0.7, 0},   {3, CommandBits::kPrimaryFire, 0.5, 0},
      {3, CommandBits::kSecondaryFire, 3.1, 0.5}, {4, CommandBits::kPrimaryFire, 1.6, 1},
      {5, CommandBits::kPrimaryFire, 0.5, 0},     {6, CommandBits::kPrimaryFire, 0.5, 0},
      {6, CommandBits::kSecondaryFire, 0.5, 0},
  };
  constexpr float kShooterX = 200, kTargetX = 450, kY = 300;
  Mech* shooter = AddMech(1, kShooterX, kY);
  Mech* target = AddMech(2, kTargetX, kY);
  ASSERT_NE(target, nullptr);
  game->spawnPoints = {{3, {kTargetX, kY}}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "weapon " << c.weapon << " bits " << c.bits);
    shooter->currentWeapon = c.weapon;
    shooter->WeaponAt(c.weapon)->Give(1, static_cast<int8_t>(shooter->WeaponAt(c.weapon)->maxAmmo));
    // Zero can mean "still alive" because the fixture starts the clock at 100.
    double diedAt = 0;
    for (double end = GameTime + 60; GameTime < end && diedAt == 0;) {
      const double pressStart = GameTime;
      while (GameTime < pressStart + c.hold + c.release && diedAt == 0) {
        shooter->commands = GameTime < pressStart + c.hold ? c.bits : 0;
        // Frame moves the clock on after the objects have run, so a death belongs to the time read
        // here, not to the later GameTime.
        const double frameStart = GameTime;
        Frame();
        Place(*shooter, kShooterX, kY);
        Aim(*shooter, kTargetX, kY);
        // A dead target is not put back: Place would file it again in the sectors it left on
        // dying.
        if (target->active == 0)
          diedAt = frameStart;
        else
          Place(*target, kTargetX, kY);
      }
    }
    ASSERT_NE(diedAt, 0) << "the target lives";
    EXPECT_LE(target->health, 0);
    EXPECT_DOUBLE_EQ(target->respawnTime, diedAt + 6);
    // Neither local nor a bot: it waits for the test, however long.
    shooter->commands = 0;
    // Seven seconds outlast the 6 s respawn wait, so a mech that came back unasked would show.
    RunFor(7);
    EXPECT_EQ(target->active, 0);
    // Dying stored the chosen spawn point in previousX and previousY.
    Place(*target, target->previousX, target->previousY);
    target->SpawnIn();
    EXPECT_EQ(target->active, 1);
    EXPECT_EQ(target->health, kMechFullHealth);
    EXPECT_EQ(shooter->active, 1) << "the shooter stands clear of every blast";
    shooter->health = kMechFullHealth;
  }
}

TEST_F(Exchange, OneExplosionSetsOffAClusterOfSpassBalls) {
  std::vector<Projectile*> balls;
  // Taking balls until none is left empties the pool's share of this kind.
  while (Projectile* ball = TakeProjectile(*game, kSpassBall)) {
    const auto i = static_cast<float>(balls.size());
    // Rows of twelve, 10 px apart: ball 13 lies at (110, 110), and 96 balls make eight rows
    // centred on the blast.
    ball->Launch(1, 0, {100 + 10 * std::fmod(i, 12.0f), 100 + 10 * std::floor(i / 12)}, {1, 0}, 0, 0, 3.5, 40, nullptr);
    game->InsertInSector(ball);
    balls.push_back(ball);
  }
  ASSERT_EQ(balls.size(), 96u);
  sounds.played.clear();
  game->AreaDamage({155, 135}, 64, 40, 1, 0, kSpassBall);
  // No frame runs after the blast, so the whole chain has to finish within AreaDamage.
  EXPECT_TRUE(std::all_of(balls.begin(), balls.end(), [](const Projectile* b) { return b->remove != 0; }));
  // One sound for each ball: a ball reached by several blasts must still go off only once.
  EXPECT_EQ(std::count_if(sounds.played.begin(), sounds.played.end(),
                          [](const auto& p) { return p.first == kSoundExplosion02; }),
            96);
}

}  // namespace
