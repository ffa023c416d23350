// The seven weapons driven through their mech's command bits, frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "game/input/command_bits.h"
#include "platform/time.h"
#include "sound/sound_ids.h"
#include "tests/game_mechs/mech_match.h"
#include "tests/platform_audio/wav_fixture.h"

namespace {

using mech_test::MechMatch;

class Weapons : public MechMatch {
protected:
  // A mech at (200, 600) facing +x with the weapon owned and current.
  Mech* Shooter(int weaponIndex, int8_t ammo) {
    // Every shooter gets id 7, so tests that need several in turn remove the last one and run a
    // frame before they ask for the next. The index picks the weapon: 0 is the bolt gun, 1 the
    // shotgun, 2 the phang gun, 3 the RMP gun, 4 the hornet launcher and 5 the repeater gun.
    Mech* mech = AddMech(7, 200, 600);
    if (mech == nullptr) return nullptr;
    mech->WeaponAt(weaponIndex)->Give(1, ammo);
    mech->currentWeapon = weaponIndex;
    return mech;
  }
  // Frames for the seconds with the bits set before each frame; the shooter stays put.
  void Hold(Mech& mech, uint32_t bits, double seconds) {
    for (double end = GameTime + seconds; GameTime < end;) {
      // The bits are set again for each frame because firing can clear them, as it does for the
      // local player. They are added to what is there, and stay set after the last frame unless
      // something clears them.
      mech.commands |= bits;
      Frame();
      Place(mech, 200, 600);
    }
  }
  int Heard(int32_t slot) const {
    return static_cast<int>(
        std::count_if(sounds.played.begin(), sounds.played.end(), [&](const auto& p) { return p.first == slot; }));
  }
};

TEST_F(Weapons, LocalPlayersAndBotsFireOncePerPress) {
  struct Case {
    const char* who;
    uint32_t subtype;
    bool local;
    size_t shots;  // in 0.9 s of a press held
  };
  // A remote player keeps firing at the refire interval of 0.33 s: at about 0, 0.33 and 0.66 s,
  // three shots in 0.9 s. For the other two the first shot uses up the press.
  const Case kCases[] = {
      {"the local player", kMechSubtypePlayer, true, 1},
      {"a bot", kMechSubtypeBot, false, 1},
      {"a remote player", kMechSubtypePlayer, false, 3},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.who);
    Mech* mech = Shooter(0, 40);
    ASSERT_NE(mech, nullptr);
    mech->subtype = c.subtype;
    game->localMech = c.local ? mech : nullptr;
    game->input.commandWord = CommandBits::kPrimaryFire | CommandBits::kMoveUp;
    // Set once and not in the loop, so that a trigger cleared by the first shot stays cleared.
    // Hold would press it again in each frame.
    mech->commands = CommandBits::kPrimaryFire;
    size_t fired = 0;
    for (double end = GameTime + 0.9; GameTime < end;) {
      Frame();
      fired = std::max(fired, 40 - static_cast<size_t>(mech->boltGun.ammo + 1));
      Place(*mech, 200, 600);
    }
    EXPECT_EQ(fired, c.shots);
    // The input word loses its fire bit in the same cases in which the press is used up, while the
    // movement bit beside it must survive.
    EXPECT_EQ(game->input.commandWord & CommandBits::kPrimaryFire, c.shots == 1 ? 0u : CommandBits::kPrimaryFire);
    EXPECT_EQ(game->input.commandWord & CommandBits::kMoveUp, CommandBits::kMoveUp);
    // The object pool's lists go by kind and subtype, so the mech gets its own subtype back before
    // it is removed.
    mech->subtype = kMechSubtypePlayer;
    mech->remove = 1;
    Frame();
  }
  game->localMech = nullptr;
}

TEST_F(Weapons, AnEmptyWeaponClicksOncePerRefireInterval) {
  struct Case {
    int weapon;
    uint32_t bits;
    double seconds;
    int clicks;
  };
  // The first click comes at once, so the count is one more than the whole intervals that fit: 0.9
  // s holds two of 0.33 s and gives 3 clicks, and 2 s holds one of 1.5 s and gives 2. The charge
  // has an interval of 1.5 s too.
  const Case kCases[] = {
      {0, CommandBits::kPrimaryFire, 0.9, 3},    // every 0.33 s
      {1, CommandBits::kPrimaryFire, 2, 2},      // every 1.5 s
      {6, CommandBits::kPrimaryFire, 2, 2},      // every 1.15 s
      {6, CommandBits::kSecondaryFire, 2, 3},    // the lob: every 0.9 s
      {3, CommandBits::kSecondaryFire, 2.5, 2},  // a charge needs ammunition
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.weapon);
    Mech* mech = Shooter(c.weapon, 0);
    ASSERT_NE(mech, nullptr);
    sounds.played.clear();
    Hold(*mech, c.bits, c.seconds);
    EXPECT_EQ(Heard(kSoundDryfire), c.clicks);
    mech->remove = 1;
    Frame();
  }
}

TEST_F(Weapons, EighteenBoltsKillFromFullHealth) {
  Mech* shooter = Shooter(0, 80);
  Mech* target = AddMech(8, 500, 600);
  ASSERT_NE(target, nullptr);
  for (int hit = 1; hit <= 18; ++hit) {
    SCOPED_TRACE(hit);
    // Checked before each shot, so the test also shows that the first seventeen bolts do not kill.
    ASSERT_EQ(target->active, 1);
    // The trigger is down for a single frame, which gives one bolt. The half second after it
    // outlasts the refire interval of 0.33 s and gives the bolt time to cross the 300 px.
    shooter->commands = CommandBits::kPrimaryFire;
    Frame();
    shooter->commands = 0;
    Place(*shooter, 200, 600);
    RunFor(0.5);
    Place(*target, 500, 600);
    EXPECT_EQ(target->health, hit < 18 ? kMechFullHealth - 5 * hit : -kMechFullHealth + 5 * hit);
  }
  EXPECT_EQ(target->active, 0);
}

TEST_F(Weapons, TheShotgunBlast) {
  Mech* mech = Shooter(1, 10);
  ASSERT_NE(mech, nullptr);
  mech->commands = CommandBits::kPrimaryFire;
  Frame();
  const auto pellets = Shots(kPellet);
  ASSERT_EQ(pellets.size(), 8u);
  std::vector<std::pair<int, float>> fan;  // spread and speed of each pellet
  for (const Projectile* p : pellets) {
    // A pellet of spread s leaves along (1, -0.04 s) for an aim along +x.
    const int spread = static_cast<int>(std::lround(-p->velocityY / p->velocityX / 0.04f));
    fan.emplace_back(spread, std::hypot(p->velocityX, p->velocityY));
    EXPECT_EQ(p->armed, 0);
  }
  // Sorting by spread makes the check independent of the order in which Shots lists the pellets.
  std::sort(fan.begin(), fan.end());
  for (int i = 0; i < 8; ++i) {
    // The spreads run from -4 to 3, so the fan is not symmetrical about the aim. Pellets of even
    // spread leave at 9.0 and those of odd spread at 9.2.
    EXPECT_EQ(fan[static_cast<size_t>(i)].first, i - 4);
    EXPECT_NEAR(fan[static_cast<size_t>(i)].second, i % 2 == 0 ? 9.0f : 9.2f, 1e-4);
  }
  // Each pellet ends with its animation: frame 7 is its last.
  int lastFrame = 0;
  while (!Shots(kPellet).empty()) {
    // Read before the frame that may remove the pellet, so after the loop it holds the last
    // animation frame seen.
    lastFrame = Shots(kPellet).front()->frame;
    Frame();
  }
  EXPECT_EQ(lastFrame, 7);
}

TEST_F(Weapons, AShotgunBlastFiresWhatThePoolHolds) {
  std::vector<GameObject*> taken;
  // Leaves five free pellets where a blast wants eight. The shot still costs one round, 10 to 9,
  // however few pellets leave.
  while (game->objectPool.FreeCount(ObjectPool::ListOf(kKindProjectile, kPellet)) > 5)
    taken.push_back(game->objectPool.Acquire(kKindProjectile, kPellet));
  Mech* mech = Shooter(1, 10);
  ASSERT_NE(mech, nullptr);
  mech->commands = CommandBits::kPrimaryFire;
  Frame();
  EXPECT_EQ(Shots(kPellet).size(), 5u);
  EXPECT_EQ(mech->shotgun.ammo, 9);
  // These objects were taken straight from the pool and never joined the game, so the test has to
  // return them itself.
  for (GameObject* o : taken) game->objectPool.Release(o);
}

TEST_F(Weapons, TheRmpChargeAndItsPowerDown) {
  struct Case {
    double at;  // seconds after the charge started
    uint8_t damage;
    int8_t ammo;
    bool charging;
  };
  // Tested at each refire interval: the power-down falls at 9.0 s.
  const Case kCases[] = {
      {0, 20, 20, true}, {1.5, 30, 19, true}, {3, 40, 18, true},  {4.5, 50, 17, true},
      {6, 60, 16, true}, {7.5, 70, 15, true}, {9, 20, 15, false},
  };
  Mech* mech = Shooter(3, 20);
  ASSERT_NE(mech, nullptr);
  const double start = GameTime;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.at);
    // The microsecond puts each call just past its interval, where rounding cannot make it come
    // too early.
    GameTime = start + c.at + 1e-6;
    // Called directly, with no frames in between, because a frame without the fire bit would
    // release the charge as a beam.
    mech->rmpGun.SecondaryFire();
    EXPECT_EQ(mech->rmpGun.damage, c.damage);
    EXPECT_EQ(mech->rmpGun.ammo, c.ammo);
    EXPECT_EQ(mech->rmpGun.charging != 0, c.charging);
  }
  EXPECT_TRUE(Shots(kRmpBeam).empty()) << "a lost charge fires nothing";
  // Losing the charge costs more than the usual wait before the weapon can fire again.
  EXPECT_GT(mech->rmpGun.nextFire - GameTime, mech->rmpGun.refire);
}

TEST_F(Weapons, TheChargedBeamLeavesOnRelease) {
  Mech* mech = Shooter(3, 20);
  ASSERT_NE(mech, nullptr);
  // The steps fall at 0, 1.5 and 3 s, so 3.1 s includes the third one. The first is free, which
  // leaves 18 of 20 rounds.
  Hold(*mech, CommandBits::kSecondaryFire, 3.1);  // 20, then 30 and 40
  EXPECT_TRUE(Shots(kRmpBeam).empty());
  EXPECT_FALSE(mech->rmpGun.CanSwitch());
  mech->commands = 0;
  Frame();
  const auto beams = Shots(kRmpBeam);
  ASSERT_EQ(beams.size(), 1u);
  EXPECT_EQ(beams[0]->damage, 40);
  EXPECT_EQ(mech->rmpGun.damage, 20);
  EXPECT_EQ(mech->rmpGun.ammo, 18);
}

TEST_F(Weapons, AStaleChargeSoundHandleStopsNothing) {
  plat::VirtualClockEnable(16);
  // 22050 / 5 samples at 22050 Hz last 0.2 s, so the sleep of 300 ms below outlasts the sound.
  const std::string wav = wavfixture::WriteTemp(
      wavfixture::Wav(plat::MakePcmFormat(1, 22050, 16), wavfixture::Pcm16(std::vector<int16_t>(22050 / 5, 1000))),
      "hexarm-rmp");
  ASSERT_TRUE(game->sound.Init(nullptr, 0, kSoundSlotCount, 1, 5, -500, -2500, 0, 0));
  game->sound.SetSoundOff(0);
  ASSERT_TRUE(game->sound.LoadSound(kSoundRmpCharge, wav));
  Mech* mech = Shooter(3, 20);
  ASSERT_NE(mech, nullptr);
  game->viewCentre = {mech->x, mech->y};
  mech->rmpGun.SecondaryFire();
  const SoundChannel charge = mech->rmpGun.chargeSound;
  ASSERT_TRUE(charge);
  plat::Sleep(300);  // the charge sound ends and its channel is reaped by the next play
  const SoundChannel next = game->sound.Play(kSoundRmpCharge, 0);
  // The case needs the new play to take over the channel of the old one. The gun's handle then has
  // the index of a channel that is playing something else, and stopping by index alone would
  // silence it.
  ASSERT_EQ(next.index, charge.index);
  mech->rmpGun.Give(1, 20);  // stops the charge sound it holds
  uint32_t status = 0;
  game->sound.ChannelBuffer(next)->GetStatus(&status);
  EXPECT_TRUE(status & plat::kBufferStatusPlaying) << "the new play goes on";
  game->sound.StopAll();
  std::remove(wav.c_str());
  plat::VirtualClockDisable();
}

TEST_F(Weapons, TheHornetLauncherLoadsAndReleases) {
  struct Case {
    double held;
    int loaded;
    std::vector<double> gaps;  // seconds between launches, the first from the release
  };
  const Case kCases[] = {
      {0.1, 1, {0}},
      {0.8, 2, {0, 0}},  // both in one frame
      {1.6, 3, {0, 0.205, 0.205}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.held);
    Mech* mech = Shooter(4, 40);
    ASSERT_NE(mech, nullptr);
    Hold(*mech, CommandBits::kPrimaryFire, c.held);
    EXPECT_EQ(mech->hornetLauncher.loaded, c.loaded);
    // Ammunition is taken when a missile is loaded, not when it is launched, and nothing leaves
    // while the trigger is held.
    EXPECT_EQ(mech->hornetLauncher.ammo, 40 - c.loaded);
    EXPECT_TRUE(Shots(kHornetMissile).empty());
    mech->commands = 0;
    const double release = GameTime;
    std::vector<double> launches;
    // Launches are found by the number of missiles growing. This works as long as no missile ends
    // within the second watched, because a shrinking count would hide a new launch.
    for (size_t seen = 0; GameTime < release + 1;) {
      Frame();
      Place(*mech, 200, 600);
      for (size_t n = Shots(kHornetMissile).size(); seen < n; ++seen) launches.push_back(GameTime - release);
    }
    ASSERT_EQ(launches.size(), c.gaps.size()) << testing::PrintToString(launches);
    // Launches fall on frames: each gap is within one frame of its interval.
    for (size_t i = 0; i < launches.size(); ++i)
      EXPECT_NEAR(launches[i] - (i > 0 ? launches[i - 1] : launches[0]), c.gaps[i], mech_test::kFrameSeconds * 1.01)
          << i;
    EXPECT_EQ(mech->hornetLauncher.loaded, 0);
    mech->remove = 1;
    // Gives the missiles of this case time to end, since the next case expects none in flight
    // before its release.
    RunFor(4.5);
  }
}

TEST_F(Weapons, AFullLauncherLoadsNoFourth) {
  Mech* mech = Shooter(4, 40);
  ASSERT_NE(mech, nullptr);
  game->localMech = mech;
  // Rounds are taken on loading, so 37 left of 40 means three loads and no fourth, although the
  // trigger is pressed again in each frame.
  Hold(*mech, CommandBits::kPrimaryFire, 2.3);
  // The third load clears the local player's trigger, which releases the salvo.
  EXPECT_EQ(mech->hornetLauncher.ammo, 37);
  game->localMech = nullptr;
}

TEST_F(Weapons, ARepeaterLockServesTheNextShotOnly) {
  Mech* mech = Shooter(5, 30);
  ASSERT_NE(mech, nullptr);
  // The lock takes the point aimed at when secondary fire is pressed, and the homing missile below
  // must carry the same point.
  Aim(*mech, 700, 800);
  mech->commands = CommandBits::kSecondaryFire;
  Frame();
  EXPECT_EQ(mech->repeaterGun.locked, 1);
  struct Case {
    uint8_t homing;
    int8_t damage;
  };
  // The first shot uses the lock: it homes and does 30 damage. The second finds no lock, flies
  // straight and does 50.
  for (const Case& c : {Case{1, 30}, Case{0, 50}}) {
    mech->commands = CommandBits::kPrimaryFire;
    Frame();
    mech->commands = 0;
    Place(*mech, 200, 600);
    auto missiles = Shots(kRepeaterMissile);
    ASSERT_FALSE(missiles.empty());
    auto* newest = static_cast<RepeaterMissile*>(missiles.front());
    EXPECT_EQ(newest->homing, c.homing);
    EXPECT_EQ(newest->damage, c.damage);
    if (c.homing != 0) {
      EXPECT_EQ(newest->lockX, 700);
      EXPECT_EQ(newest->lockY, 800);
    }
    // This wait has to outlast the refire time, or the second press would fire nothing and the
    // check would see the old missile.
    RunFor(1.4);
  }
}

TEST_F(Weapons, ThePhangGunCharge) {
  struct Case {
    int8_t ammo;
    bool charges;
  };
  // A charge costs 4 rounds but needs at least 5: from 5 it leaves 1, while with exactly 4 it does
  // not start and primary fire works as usual.
  for (const Case& c : {Case{20, true}, Case{5, true}, Case{4, false}}) {
    SCOPED_TRACE(int{c.ammo});
    Mech* mech = Shooter(2, c.ammo);
    ASSERT_NE(mech, nullptr);
    mech->commands = CommandBits::kSecondaryFire;
    Frame();
    EXPECT_EQ(mech->phangGun.charging != 0, c.charges);
    Hold(*mech, CommandBits::kPrimaryFire, 0.4);
    EXPECT_EQ(Shots(kPhangShot).empty(), c.charges) << "primary fire waits for the charged shot";
    RunFor(0.2);
    if (c.charges) {
      const auto shots = Shots(kPhangShot);
      ASSERT_EQ(shots.size(), 1u);
      EXPECT_EQ(shots[0]->damage, 60);
      EXPECT_EQ(mech->phangGun.ammo, c.ammo - 4);
    }
    mech->remove = 1;
    // Clears the shots before the next case. The one with 4 rounds expects to see a shot, and a
    // leftover would satisfy it wrongly.
    RunFor(5);
  }
}

}  // namespace
