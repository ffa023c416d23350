// A mech's damage rule, weapons on entering play, motion, items, death and respawn.
#include <gtest/gtest.h>

#include <cmath>

#include "game/input/command_bits.h"
#include "game/maps/map_objects.h"
#include "sound/sound_ids.h"
#include "tests/game_mechs/mech_match.h"

namespace {

using mech_test::MechMatch;

// Checks the mech's rules one at a time, mostly through tables whose rows hold a starting state
// and the state expected afterwards. A case sets the mech's fields directly, then calls the one
// method under test, or sets command bits and runs Update or whole frames when timing matters.
// Timers are compared with the global GameTime, which moves only when Frame runs or a test sets
// it. Where a table reuses one mech, the loop first resets what the last row left behind;
// elsewhere the mech is flagged for removal and a frame is run before the next row adds player 7
// again.
class Mechs : public MechMatch {};

TEST_F(Mechs, TheDamageRule) {
  struct Case {
    const char* what;
    int16_t health;
    bool shield;
    int16_t shieldPoints;
    // Team 0 shields nobody: with 0 on both sides the hit still counts, while 1 against 1 is
    // immune unless ownerId is the mech's own id.
    uint32_t team, hitTeam, ownerId;
    int damage;
    // The values expected after the hit. A hit of 10 on 90 health and 70 shield points leaves 89
    // and 61; with only 5 points left the shield still takes 9 of the 10, but it is then gone.
    int16_t health2, shieldPoints2;
    bool shieldLeft;
  };
  constexpr uint32_t kSelf = 7, kOther = 8;
  const Case kCases[] = {
      {"shield takes 9 of 10", 90, true, 70, 0, 0, kOther, 10, 89, 61, true},
      {"shield takes all of 5", 90, true, 70, 0, 0, kOther, 5, 90, 65, true},
      {"shield worn out", 90, true, 5, 0, 0, kOther, 10, 89, 0, false},
      {"no shield", 90, false, 0, 0, 0, kOther, 10, 80, 0, false},
      {"healing is capped", 80, false, 0, 0, 0, kOther, -20, 90, 0, false},
      {"healing passes the shield", 50, true, 70, 0, 0, kOther, -20, 70, 70, true},
      {"team mates are immune", 90, false, 0, 1, 1, kOther, 30, 90, 0, false},
      {"the shooter is not", 90, false, 0, 1, 1, kSelf, 30, 60, 0, false},
      {"other teams hurt", 90, false, 0, 1, 2, kOther, 30, 60, 0, false},
  };
  Mech* mech = AddMech(kSelf, 300, 300);
  ASSERT_NE(mech, nullptr);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    mech->health = c.health;
    mech->team = c.team;
    // Without this a shield from the previous row would soak up damage in a row that has none.
    mech->item.Clear();
    if (c.shield) {
      mech->item.Give(kItemShield);
      mech->item.UseSpecial();
      // Set after UseSpecial, which fills the shield to 70 and would overwrite a smaller value.
      mech->item.shieldPoints = c.shieldPoints;
    }
    mech->TakeHit(c.damage, c.ownerId, c.hitTeam);
    EXPECT_EQ(mech->health, c.health2);
    EXPECT_EQ(mech->item.ShieldRunning(), c.shieldLeft);
    // The points matter only while the shield runs, so the 0 in the other rows is not compared.
    if (c.shieldLeft) {
      EXPECT_EQ(mech->item.shieldPoints, c.shieldPoints2);
    }
  }
}

TEST_F(Mechs, WeaponsOnEnteringPlay) {
  struct Case {
    uint32_t gameType;
    int ammo[kWeaponCount];
    bool owned[kWeaponCount];
  };
  const Case kCases[] = {
      {kGameDeathmatch, {39, 0, 0, 0, 0, 0, 0}, {true, false, false, false, false, false, false}},
      {kGameLastManStanding, {79, 30, 60, 20, 40, 30, 30}, {true, true, true, true, true, true, true}},
  };
  Mech* mech = AddMech(7, 300, 300);
  ASSERT_NE(mech, nullptr);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.gameType);
    game->matchSettings.gameType = c.gameType;
    // Any weapon other than 0 will do here: it shows that SpawnIn itself goes back to the first
    // one.
    mech->currentWeapon = 3;
    mech->SpawnIn();
    EXPECT_EQ(mech->currentWeapon, 0);
    EXPECT_EQ(mech->health, kMechFullHealth);
    for (int i = 0; i < kWeaponCount; ++i) {
      // The bolt gun's 39 and 79 fit gifts of 40 and 80, since its Give stores one less than it is
      // handed.
      EXPECT_EQ(mech->WeaponAt(i)->ammo, c.ammo[i]) << i;
      EXPECT_EQ(mech->WeaponAt(i)->owned != 0, c.owned[i]) << i;
    }
  }
}

TEST_F(Mechs, TheBoltGunHoldsOneLessThanGiven) {
  struct Case {
    int8_t given, held;
  };
  Mech* mech = AddMech(7, 300, 300);
  ASSERT_NE(mech, nullptr);
  // 120 ends at 79 just as 80 does, so the store is capped, and a gift of 0 leaves -1 rather than
  // 0.
  for (const Case& c : {Case{80, 79}, Case{40, 39}, Case{120, 79}, Case{0, -1}}) {
    mech->boltGun.Give(1, c.given);
    EXPECT_EQ(mech->boltGun.ammo, c.held) << int{c.given};
  }
}

TEST_F(Mechs, WalkingDashingAndTheSpeedCap) {
  struct Case {
    const char* what;
    uint32_t held;           // held every frame
    uint32_t dashes;         // dash bits set in the first frame only
    float startVx, startVy;  // velocity before the first frame
    double seconds;
    float vx, vy;  // velocity afterwards (within 0.01)
  };
  // Walking diagonally keeps the total speed at 3.25, so each axis gets 3.25 / sqrt(2), about
  // 2.298.
  const float kDiagonal = 3.25f / std::sqrt(2.0f);
  const Case kCases[] = {
      {"at rest stays at rest", 0, 0, 0, 0, 2, 0, 0},
      {"walks right at 3.25", CommandBits::kMoveRight, 0, 0, 0, 3, 3.25f, 0},
      {"up and down steer up", CommandBits::kMoveUp | CommandBits::kMoveDown, 0, 0, 0, 3, 0, 3.25f},
      {"up and left walk diagonally", CommandBits::kMoveUp | CommandBits::kMoveLeft, 0, 0, 0, 3, -kDiagonal, kDiagonal},
      {"a drift brakes to rest", 0, 0, -0.5f, 0, 3, 0, 0},
      {"faster than 8.125 is capped", 0, 0, 20, 0, mech_test::kFrameSeconds / 2, 8.125f, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    Mech* mech = AddMech(7, 600, 600);
    ASSERT_NE(mech, nullptr);
    mech->velocityX = c.startVx;
    mech->velocityY = c.startVy;
    mech->commands = c.held | c.dashes;
    // Half a frame of seconds still runs exactly one Frame, which lets the last row see the cap of
    // 8.125 before braking lowers the speed further.
    for (double end = GameTime + c.seconds; GameTime < end;) {
      Frame();
      mech->commands = c.held;
      // Place leaves the velocity alone; it only keeps a long walk away from the map's edge, where
      // UpdateSectors would make the mech die.
      Place(*mech, 600, 600);
    }
    EXPECT_NEAR(mech->velocityX, c.vx, 0.01);
    EXPECT_NEAR(mech->velocityY, c.vy, 0.01);
    mech->remove = 1;
    Frame();
  }
}

TEST_F(Mechs, ADashOnceEveryTwoSeconds) {
  struct Case {
    // The wait counts from the last dash that worked. The ignored try at 1 s does not restart it,
    // so 2 s is allowed, and 2.5 s is refused because only 0.5 s have passed since then.
    double after;  // seconds since the first dash
    uint32_t bits;
    float vx, vy;
  };
  const Case kCases[] = {
      {0, CommandBits::kDashRight | CommandBits::kDashUp, 0, 4.8763f},  // only the first of up, down, left, right
      {1, CommandBits::kDashRight, 0, 0},                               // too soon: ignored
      {2, CommandBits::kDashLeft, -4.8763f, 0},
      {2.5, CommandBits::kDashDown, 0, 0},
  };
  Mech* mech = AddMech(7, 600, 600);
  ASSERT_NE(mech, nullptr);
  const double start = GameTime;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.after);
    GameTime = start + c.after;
    // Starting from rest makes the velocity after Update come from this row's dash alone.
    mech->velocityX = mech->velocityY = 0;
    Place(*mech, 600, 600);
    mech->commands = c.bits;
    mech->Update();
    EXPECT_NEAR(mech->velocityX, c.vx, 1e-4);
    EXPECT_NEAR(mech->velocityY, c.vy, 1e-4);
    // Dash bits are used up even when the dash is refused, so an early press cannot fire later.
    EXPECT_EQ(mech->commands &
                  (CommandBits::kDashUp | CommandBits::kDashRight | CommandBits::kDashLeft | CommandBits::kDashDown),
              0u);
  }
}

TEST_F(Mechs, SmokeComesFasterAsHealthDrops) {
  struct Case {
    int16_t health;
    double interval;
  };
  Mech* mech = AddMech(7, 600, 600);
  ASSERT_NE(mech, nullptr);
  // The interval goes from 3 s at 49 health to 2 s at 35 and 0.2 s at 19, and gets no shorter at
  // 5.
  for (const Case& c : {Case{49, 3}, Case{35, 2}, Case{19, 0.2}, Case{5, 0.2}}) {
    mech->health = c.health;
    // Zero lies before the clock, so smoke is due at once and Update has to set the next time.
    mech->nextSmokeTime = 0;
    mech->Update();
    EXPECT_DOUBLE_EQ(mech->smokeInterval, c.interval) << c.health;
    EXPECT_DOUBLE_EQ(mech->nextSmokeTime, GameTime + c.interval) << c.health;
  }
}

TEST_F(Mechs, DeathSoundsAndTheCrowd) {
  struct Case {
    int16_t health;  // when killed
    bool cheers;
  };
  // The crowd stays quiet at -15 and cheers from -16 down. It also cheers for a mech killed while
  // it still had 30 health, which must then end at 0 or less.
  for (const Case& c : {Case{0, false}, Case{-15, false}, Case{-16, true}, Case{-60, true}, Case{30, true}}) {
    SCOPED_TRACE(c.health);
    Mech* mech = AddMech(7, 600, 600);
    ASSERT_NE(mech, nullptr);
    sounds.played.clear();
    mech->health = c.health;
    mech->Die(kDeathKilled);
    int explosions = 0, cheers = 0;
    for (const auto& [slot, positional] : sounds.played) {
      // The explosion is one of three sounds played at a position, the cheer one of four played
      // without; both tests rely on the ids in each group being consecutive.
      if (slot >= kSoundMechExplode1 && slot <= kSoundMechExplode3 && positional) ++explosions;
      if (slot >= kSoundAudience1 && slot <= kSoundAudience4 && !positional) ++cheers;
    }
    EXPECT_EQ(explosions, 1);
    EXPECT_EQ(cheers, c.cheers ? 1 : 0);
    EXPECT_LE(mech->health, 0);
    // The next chant is put off by 21 s after every death here, with or without a cheer.
    EXPECT_DOUBLE_EQ(game->nextChantTime, GameTime + 21);
    mech->remove = 1;
    Frame();
  }
}

TEST_F(Mechs, ADeadMechWaitsSixSecondsAtASpawnPoint) {
  // With a single spawn point the choice made on dying is certain.
  game->spawnPoints = {{kSpawnFreeForAll, {900, 400}}};
  Mech* mech = AddMech(7, 600, 600);
  ASSERT_NE(mech, nullptr);
  mech->SpawnIn();
  mech->Die(kDeathKilled);
  EXPECT_EQ(mech->active, 0);
  EXPECT_DOUBLE_EQ(mech->respawnTime, GameTime + 6);
  // The spawn point waits in previousX and previousY, while x and y stay where the mech fell until
  // it comes back.
  EXPECT_EQ(mech->previousX, 900);
  EXPECT_EQ(mech->previousY, 400);
  EXPECT_EQ(mech->FreeCellSlot(), 0) << "it left its sectors";
  for (int i = 0; i < kWeaponCount; ++i) EXPECT_EQ(mech->WeaponAt(i)->owned, 0u);
  // Dead, it neither moves nor fires.
  mech->commands = CommandBits::kMoveRight | CommandBits::kPrimaryFire;
  RunFor(1);
  EXPECT_EQ(mech->x, 600);
  EXPECT_TRUE(Shots(kBoltShot).empty());
}

TEST_F(Mechs, Items) {
  struct Case {
    int32_t kind;
    // The kit adds 35 up to full health: 40 becomes 75, while 70 stops at 90.
    int16_t health, health2;
    // A running shield stays in the item slot, and an unknown kind such as 7 is used up without
    // effect.
    bool kept;  // still carried after use
  };
  const Case kCases[] = {
      {kItemRepairKit, 70, 90, false},
      {kItemRepairKit, 40, 75, false},
      {kItemShield, 50, 50, true},
      {kItemDrone, 50, 50, true},  // no drone could be placed: the item stays
      {7, 50, 50, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.kind);
    Mech* mech = AddMech(7, 600, 600);
    ASSERT_NE(mech, nullptr);
    mech->health = c.health;
    mech->item.Give(c.kind);
    mech->itemUseTime = 0;
    mech->commands = CommandBits::kUseItem;
    mech->Update();
    // The bit is cleared even if the item could not be used, so one press makes one attempt.
    EXPECT_EQ(mech->commands & CommandBits::kUseItem, 0u);
    EXPECT_EQ(mech->health, c.health2);
    EXPECT_EQ(mech->item.hasItem != 0, c.kept);
    mech->remove = 1;
    Frame();
  }
}

TEST_F(Mechs, TheShieldHoldsSeventyPointsForTenSeconds) {
  Mech* mech = AddMech(7, 600, 600);
  ASSERT_NE(mech, nullptr);
  mech->item.Give(kItemShield);
  mech->item.UseSpecial();
  EXPECT_EQ(mech->item.shieldPoints, 70);
  // RunFor may overshoot by up to a frame, so 9.9 s ends no later than about 9.92, still short of
  // ten; the next 0.2 s go past it.
  RunFor(9.9);
  EXPECT_TRUE(mech->item.ShieldRunning());
  RunFor(0.2);
  EXPECT_FALSE(mech->item.ShieldRunning());
  EXPECT_EQ(mech->item.hasItem, 0u);
}

TEST_F(Mechs, WeaponCycling) {
  struct Case {
    const char* what;
    std::vector<int> owned;  // with ammo
    int from, step, to;
  };
  const Case kCases[] = {
      {"only the BoltGun", {0}, 0, +1, 0},
      {"up to the next owned", {0, 3, 5}, 0, +1, 3},
      {"down wraps to 6", {0, 6}, 0, -1, 6},
      {"up wraps to 0", {0, 6}, 6, +1, 0},
  };
  Mech* mech = AddMech(7, 600, 600);
  ASSERT_NE(mech, nullptr);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // Takes every weapon away first, so that none owned in an earlier row can be picked.
    for (int i = 0; i < kWeaponCount; ++i) mech->WeaponAt(i)->Give(0, 0);
    for (int i : c.owned) mech->WeaponAt(i)->Give(1, 10);
    mech->currentWeapon = c.from;
    // Lifts the 0.3 s wait that the previous row's switch has set.
    mech->weaponSwitchTime = 0;
    if (c.step > 0)
      mech->NextWeapon();
    else
      mech->PreviousWeapon();
    EXPECT_EQ(mech->currentWeapon, c.to);
    EXPECT_DOUBLE_EQ(mech->weaponSwitchTime, GameTime + 0.3);
    // Back at the starting weapon, a second switch that did get through would show in the rows
    // with another weapon to go to.
    mech->currentWeapon = c.from;
    mech->NextWeapon();  // within 0.3 s: nothing
    EXPECT_EQ(mech->currentWeapon, c.from);
  }
}

TEST_F(Mechs, PushingApart) {
  struct Case {
    const char* what;
    float otherX, otherY, half;
    // The push runs along the axis that overlaps least and goes 1 px beyond contact. Centres 30 px
    // apart with half sizes of 22.5 overlap by 45 - 30 = 15, so the mech moves 16, from 600 to
    // 616.
    float x, y;  // where this mech ends
  };
  const Case kCases[] = {
      {"above", 600, 570, 22.5f, 600, 616},
      {"to the left", 570, 590, 22.5f, 616, 600},
      {"below", 600, 630, 22.5f, 600, 584},
      {"sizeless rows are not pushed", 600, 600, 0, 600, 600},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    Mech* mech = AddMech(7, 600, 600);
    Mech* other = AddMech(8, c.otherX, c.otherY);
    ASSERT_NE(other, nullptr);
    for (Mech* m : {mech, other}) m->halfWidth = m->halfHeight = m->radius = c.half;
    mech->PushApart(*other);
    EXPECT_FLOAT_EQ(mech->x, c.x);
    EXPECT_FLOAT_EQ(mech->y, c.y);
    // In the sizeless row both centres coincide, so a direction worked out by dividing by their
    // distance would not be finite.
    EXPECT_TRUE(std::isfinite(mech->velocityX) && std::isfinite(mech->velocityY));
    mech->remove = other->remove = 1;
    Frame();
  }
}

TEST_F(Mechs, AMechMeetingAMovingMechTakesItsSpeed) {
  Mech* mech = AddMech(7, 600, 600);
  Mech* other = AddMech(8, 600, 570);
  ASSERT_NE(other, nullptr);
  other->velocityY = 2;
  mech->OnCollide(other);
  // Comes to 2.205: the mech at rest takes on slightly more than the other's speed of 2, and the
  // other one stops.
  EXPECT_NEAR(mech->velocityY, 0.42 * 5.25 / 2 * 2, 1e-5);
  EXPECT_NEAR(other->velocityY, 0, 1e-6);
}

TEST_F(Mechs, StoppingAtBlocks) {
  struct Case {
    const char* what;
    // The previous position tells from which side the mech came, which the overlap alone cannot
    // show after a long step.
    float x, y, vx, vy, previousX, previousY;
    float half;
    // Contact lies 10 + 22.5 = 32.5 px from the block's centre, hence 567.5 and 632.5, and only
    // the speed into the block is lost. The step from 640 to 575 passed the centre, so the mech
    // goes back to 640 and keeps its speed.
    float x2, y2, vx2, vy2;
  };
  // A 20 x 20 block at (600, 600); the mech's box is 45 x 45.
  const Case kCases[] = {
      {"from the left", 570, 600, 2, 0, 568, 600, 22.5f, 567.5f, 600, 0, 0},
      {"from above", 600, 630, 1, -2, 600, 632, 22.5f, 600, 632.5f, 1, 0},
      {"through the middle in one step", 600, 575, 0, -80, 600, 640, 22.5f, 600, 640, 0, -80},
      {"sizeless rows are not pushed", 600, 600, 2, 0, 600, 600, 0, 600, 600, 2, 0},
  };
  Block* block = AddBlock(38, 600, 600, 10, 10);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    Mech* mech = AddMech(7, c.x, c.y);
    ASSERT_NE(mech, nullptr);
    mech->halfWidth = mech->halfHeight = c.half;
    // The block is shared by all rows, so its size is zeroed for this one only and restored before
    // the next frame.
    if (c.half == 0) block->halfWidth = block->halfHeight = 0;
    mech->velocityX = c.vx, mech->velocityY = c.vy;
    mech->previousX = c.previousX, mech->previousY = c.previousY;
    // The collision is reported even when the sizeless row moves nothing.
    EXPECT_TRUE(mech->OnCollide(block));
    EXPECT_FLOAT_EQ(mech->x, c.x2);
    EXPECT_FLOAT_EQ(mech->y, c.y2);
    EXPECT_FLOAT_EQ(mech->velocityX, c.vx2);
    EXPECT_FLOAT_EQ(mech->velocityY, c.vy2);
    block->halfWidth = block->halfHeight = 10;
    mech->remove = 1;
    Frame();
  }
}

}  // namespace
