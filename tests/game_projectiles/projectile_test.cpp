// The projectiles in flight: arming, bounces, sticking, bursts, the beam's trace, homing,
// lobbing, riding, and their ends against blocks, mechs and explosions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "sound/sound_ids.h"
#include "tests/game_mechs/mech_match.h"

namespace {

using mech_test::MechMatch;

constexpr uint32_t kShooterId = 7;

// Fires single projectiles into a match with a clock and recorded sounds. Tests that need a shot
// in its sector before a frame has run file it there themselves.
class Projectiles : public MechMatch {
protected:
  // Returns null when the pool has no shot of this kind left. The owner is always kShooterId with
  // team 0, and a null target means there is no point to home in on or lob at.
  Projectile* Fire(uint32_t kind, WorldPoint at, WorldPoint direction, float speed, uint8_t damage, float extra = 0,
                   double lifetime = 4, const WorldPoint* target = nullptr) {
    Projectile* shot = TakeProjectile(*game, kind);
    if (shot != nullptr) shot->Launch(kShooterId, 0, at, direction, speed, extra, lifetime, damage, target);
    return shot;
  }
  // Removed, or already given back to the pool by the frame's walk.
  static bool Ended(const GameObject* o) { return o->remove != 0 || o->active == 0; }
  int Heard(int32_t slot) const {
    return static_cast<int>(
        std::count_if(sounds.played.begin(), sounds.played.end(), [&](const auto& p) { return p.first == slot; }));
  }
  // The spreads of the live pellets about the direction d (sorted).
  std::vector<int> PelletSpreads(WorldPoint d) const {
    // Takes in every live pellet of the match, so pellets left from an earlier burst would be
    // counted as well.
    std::vector<int> spreads;
    for (const Projectile* p : Shots(kPellet)) {
      // A pellet of spread s leaves along d + 0.04 s (d.y, -d.x).
      const float along = p->directionX * d.x + p->directionY * d.y;
      // Dividing across by along cancels the length of the direction. For d = (0, 1) and spread 3
      // the pellet leaves along (0.12, 1): across is 0.12, along is 1, and 0.12 / 0.04 gives 3.
      const float across = p->directionX * d.y - p->directionY * d.x;
      spreads.push_back(static_cast<int>(std::lround(across / along / 0.04f)));
    }
    std::sort(spreads.begin(), spreads.end());
    return spreads;
  }
};

TEST_F(Projectiles, AShotCannotHitItsShooterBeforeItIsArmed) {
  struct Case {
    const char* what;
    uint32_t kind;
    double after;  // seconds after the launch when the shooter walks into it
    bool hits;
  };
  const Case kCases[] = {
      {"bolt at once", kBoltShot, 0, false},
      {"bolt after 0.1 s", kBoltShot, 0.1, true},
      {"Phang shot at once", kPhangShot, 0, false},
      {"Phang shot after 1 s", kPhangShot, 1, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    Mech* shooter = AddMech(kShooterId, 300, 300);
    ASSERT_NE(shooter, nullptr);
    Projectile* shot = Fire(c.kind, {300, 300}, {0, 1}, 1, 10, 1);
    ASSERT_NE(shot, nullptr);
    // The velocity is cleared after the launch instead of launching without a direction, because a
    // Phang shot with no direction is removed at once.
    shot->velocityY = 0;  // it waits where the shooter stands
    // Moving the clock alone is enough to arm the bolt, with no frames in between. The default
    // lifetime of 4 seconds keeps both kinds alive past the longest wait of 1 second.
    GameTime += c.after;
    Frame();
    EXPECT_EQ(shooter->health < kMechFullHealth, c.hits);
    shooter->remove = shot->remove = 1;
    Frame();
  }
}

TEST_F(Projectiles, OnlyBlocksStopAProjectile) {
  // The collision pass hands a projectile every later object of its sector.
  GameObject feature(kKindMapFeature, 5, nullptr);
  feature.x = 300, feature.y = 300, feature.halfWidth = feature.halfHeight = feature.radius = 20;
  feature.active = 1;
  // The loop relies on the projectile kinds being consecutive numbers from kBoltShot to
  // kSpassBall.
  for (uint32_t kind = kBoltShot; kind <= kSpassBall; ++kind) {
    SCOPED_TRACE(kind);
    Projectile* shot = Fire(kind, {300, 300}, {1, 0}, 5, 10);
    Projectile* other = Fire(kBoltShot, {300, 300}, {1, 0}, 5, 10);
    ASSERT_NE(other, nullptr);
    for (GameObject* o : {static_cast<GameObject*>(other), &feature}) {
      // OnCollide is called directly, so the result does not depend on the order of objects in a
      // sector. The shot must neither end nor be set back from the other object.
      EXPECT_FALSE(shot->OnCollide(o));
      EXPECT_EQ(shot->remove, 0);
      EXPECT_EQ(shot->x, 300);
    }
    shot->remove = other->remove = 1;
    Frame();
  }
}

TEST_F(Projectiles, AStillPhangShotOrBeamIsRemovedAtOnce) {
  struct Case {
    uint32_t kind;
    WorldPoint direction;
    uint8_t removed;
  };
  const Case kCases[] = {
      {kPhangShot, {0, 0}, 1}, {kRmpBeam, {0, 0}, 1}, {kPhangShot, {1, 0}, 0}, {kRmpBeam, {1, 0}, 0}};
  for (const Case& c : kCases) {
    Projectile* shot = Fire(c.kind, {300, 300}, c.direction, 8, 10, 1, 0.09);
    ASSERT_NE(shot, nullptr);
    // The mark is read before any frame has run, so it comes from the launch itself. The two cases
    // with a direction show that the launch does not remove every shot.
    EXPECT_EQ(shot->remove, c.removed) << c.kind;
    shot->remove = 1;
    Frame();
  }
}

TEST_F(Projectiles, FramesWrapOnlyOverFramesThatExist) {
  struct Case {
    int frame;
    long count;
    int8_t wrapped;
  };
  // Frame 5 of 4 wraps to 5 - 4 = 1. A count of 0 or less gives frame 0, which also avoids a
  // division by zero.
  for (const Case& c : {Case{5, 4, 1}, Case{3, 4, 3}, Case{5, 0, 0}, Case{5, -1, 0}}) {
    EXPECT_EQ(WrapFrame(c.frame, c.count), c.wrapped) << c.frame << " of " << c.count;
  }
  // Without a sprite record nothing is drawn and frames stay put.
  for (uint32_t kind = kBoltShot; kind <= kSpassBall; ++kind) {
    Projectile* shot = Fire(kind, {300, 300}, {1, 0}, 1, 10, 1);
    ASSERT_NE(shot, nullptr);
    shot->SetSpriteRecord(nullptr);
    shot->Draw();
    RunFor(0.2);
    shot->remove = 1;
    Frame();
  }
}

TEST_F(Projectiles, ExplosionsEndTheKindsWithTheBlastFlag) {
  struct Case {
    uint32_t kind;
    bool ended;
  };
  const Case kCases[] = {{kBoltShot, false}, {kNfbBall, true},        {kPellet, false},         {kPhangShot, false},
                         {kRmpBeam, false},  {kHornetMissile, false}, {kRepeaterMissile, true}, {kSpassBall, true}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.kind);
    // The tiny speed keeps the shot in place, 20 pixels from the centre of a blast with radius 64,
    // so only its kind decides whether it ends.
    Projectile* shot = Fire(c.kind, {300, 300}, {1, 0}, 0.01f, 10, 1);
    ASSERT_NE(shot, nullptr);
    game->InsertInSector(shot);
    game->AreaDamage({320, 300}, 64, 50, 9, 0, 17);
    EXPECT_EQ(shot->remove != 0, c.ended);
    shot->remove = 1;
    RunFor(0.2);
  }
}

TEST_F(Projectiles, AnEndedProjectileEndsOnce) {
  struct Case {
    uint32_t kind;
    int32_t sound;  // heard once per end
  };
  for (const Case& c : {Case{kHornetMissile, kSoundExplosion01}, Case{kNfbBall, kSoundNfbXplode},
                        Case{kSpassBall, kSoundExplosion02}, Case{kRepeaterMissile, kSoundExplosion03}}) {
    SCOPED_TRACE(c.kind);
    sounds.played.clear();
    // Two blocks the shot overlaps in one sector: the pass meets both.
    Block* first = AddBlock(38, 320, 300, 10, 30);
    // The blocks cover y from 270 to 330 and from 290 to 350, and both begin at x = 310, so the
    // shot's centre at (312, 310) lies inside both.
    Block* second = AddBlock(38, 320, 320, 10, 30);
    Projectile* shot = Fire(c.kind, {312, 310}, {1, 0}, 0.01f, 10, 1);
    ASSERT_NE(shot, nullptr);
    game->InsertInSector(shot);
    game->CollideCells();
    // One more attempt to end a shot that the blocks have already ended. It must add neither a
    // sound nor a burst.
    shot->Kill();
    EXPECT_EQ(Heard(c.sound), 1);
    EXPECT_EQ(shot->remove, 1);
    if (c.kind == kNfbBall) {
      // One burst makes eight pellets, so a second end would show up as sixteen.
      EXPECT_EQ(Shots(kPellet).size(), 8u);
    }
    for (Block* b : {first, second}) {
      // The block has to leave its sectors and the main chain before it is deleted, or those lists
      // would keep pointers to freed memory.
      game->UnlinkFromSectors(b, false);
      game->objectList.Remove(b, kMainChain);
      delete b;
    }
    RunFor(1);
  }
}

TEST_F(Projectiles, AnExplodingBallIsNotSetOffByItsOwnBlast) {
  // Before, each ball's blast reached the ball itself and exploded it again, without end.
  Projectile* ball = Fire(kSpassBall, {300, 300}, {1, 0}, 0.01f, 40);
  Projectile* missile = Fire(kRepeaterMissile, {340, 300}, {1, 0}, 0.01f, 50, 12.2f);
  ASSERT_NE(missile, nullptr);
  // A blast finds its objects through the sectors. The ball is filed too and sits at the centre of
  // its own blast, so the blast does come back to it.
  for (Projectile* p : {ball, missile}) game->InsertInSector(p);
  sounds.played.clear();
  ball->Kill();
  EXPECT_EQ(ball->remove, 1);
  EXPECT_EQ(missile->remove, 1) << "the free missile in its reach";
  EXPECT_EQ(Heard(kSoundExplosion02), 1);
  EXPECT_EQ(Heard(kSoundExplosion03), 1);
}

TEST_F(Projectiles, AHomingRepeaterExplodesTwice) {
  Mech* target = AddMech(9, 300, 580);
  ASSERT_NE(target, nullptr);
  // The wall's near side is at x = 485 and it covers y from 200 to 400, right in the missile's
  // path. The lock point lies well off that path, so the missile meets the wall first.
  AddBlock(38, 500, 300, 15, 100);
  const WorldPoint lock{300, 580};
  auto* missile = static_cast<RepeaterMissile*>(Fire(kRepeaterMissile, {300, 300}, {1, 0}, 3, 30, 12.2f, 4, &lock));
  ASSERT_NE(missile, nullptr);
  sounds.played.clear();
  // The frame limit makes a missile that never reaches its second stage fail the test instead of
  // hanging it.
  for (int i = 0; i < 240 && missile->secondStage == 0; ++i) Frame();
  ASSERT_EQ(missile->secondStage, 1) << "the wall set off the first stage";
  EXPECT_EQ(missile->remove, 0) << "it flies on";
  // The second stage carries double the launch damage of 30.
  EXPECT_EQ(missile->damage, 60);
  EXPECT_EQ(Heard(kSoundExplosion04), 1);
  EXPECT_LT(missile->x, 500);
  const float toLockX = lock.x - missile->x, toLockY = lock.y - missile->y, length = std::hypot(toLockX, toLockY);
  // The dot product of two unit vectors is the cosine of the angle between them, so 1 means that
  // the missile points straight at the lock point.
  EXPECT_NEAR(missile->directionX * toLockX / length + missile->directionY * toLockY / length, 1, 1e-4);
  for (int i = 0; i < 240 && !Ended(missile); ++i) {
    Frame();
    // Puts the mech back on the lock point after each frame, so that the second stage finds it
    // there.
    Place(*target, 300, 580);
  }
  EXPECT_EQ(Heard(kSoundExplosion01), 1) << "the second stage at the lock point";
  EXPECT_LT(target->health, kMechFullHealth);
}

TEST_F(Projectiles, AnNfbBallSticksToAWallItMeetsHeadOnAndBurstsNarrowly) {
  struct Case {
    const char* what;
    WorldPoint at, direction;
    int8_t frame;
  };
  // A block at (300, 300), 40 x 40.
  const Case kCases[] = {
      {"from the left", {250, 300}, {1, 0}, 14},
      {"from the right", {350, 300}, {-1, 0}, 12},
      {"from above", {300, 350}, {0, -1}, 15},
      {"from below", {300, 250}, {0, 1}, 13},
  };
  Block* block = AddBlock(38, 300, 300, 20, 20);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    auto* ball = static_cast<NfbBall*>(Fire(kNfbBall, c.at, c.direction, 8.2f, 32, 0, 2));
    ASSERT_NE(ball, nullptr);
    for (int i = 0; i < 30 && ball->stuck == 0; ++i) Frame();
    ASSERT_EQ(ball->stuck, 1);
    EXPECT_EQ(ball->frame, c.frame);
    // Touching edges count as an overlap, so the ball has to rest with a gap between it and the
    // block.
    EXPECT_FALSE(ball->BoxOverlap(*block));
    const double stuckAt = GameTime;
    for (int i = 0; i < 120 && !Ended(ball); ++i) Frame();
    // The ball has at most 30 pixels to fly at 8.2 pixels per hundredth of a second, about 0.04
    // seconds. Of its 2 seconds, the hit takes one, which leaves about 0.96.
    EXPECT_NEAR(GameTime - stuckAt, 1, 0.1) << "a bounce took a second off its life";
    EXPECT_EQ(PelletSpreads(c.direction), (std::vector<int>{-4, -3, -2, -1, 0, 1, 2, 3}));
    // Gives the pellets time to go, since the next case would count any that are left.
    RunFor(1);
  }
}

TEST_F(Projectiles, AFreeNfbBallBurstsWide) {
  auto* ball = static_cast<NfbBall*>(Fire(kNfbBall, {300, 300}, {0, 1}, 0.5f, 32, 0, 0.5));
  ASSERT_NE(ball, nullptr);
  RunFor(0.6);
  EXPECT_TRUE(Ended(ball));
  // Eight pellets again, but in steps of 4 instead of 1. The widest leaves at 16 x 0.04 = 0.64
  // across for 1 along, about 33 degrees, against about 9 degrees from a wall.
  EXPECT_EQ(PelletSpreads({0, 1}), (std::vector<int>{-16, -12, -8, -4, 0, 4, 8, 12}));
}

TEST_F(Projectiles, AGlancingNfbBallBounces) {
  // The top of the block is at y = 320 and it reaches from x = 200 to 400. Falling 30 pixels takes
  // the ball 96 to the right, to x = 346 at most, so it meets the top and not an end. It comes in
  // at about 17 degrees to the surface, too flat to stick.
  AddBlock(38, 300, 300, 100, 20);
  const float length = std::hypot(1.6f, 0.5f);
  auto* ball = static_cast<NfbBall*>(Fire(kNfbBall, {250, 350}, {1.6f / length, -0.5f / length}, 8.2f, 32, 0, 2));
  ASSERT_NE(ball, nullptr);
  const float dx = ball->directionX;
  for (int i = 0; i < 30 && ball->directionY < 0; ++i) Frame();
  EXPECT_EQ(ball->stuck, 0);
  // Only the part of the direction that points into the surface is turned round. The part along it
  // and the speed are kept.
  EXPECT_NEAR(ball->directionX, dx, 1e-5);
  EXPECT_GT(ball->directionY, 0);
  EXPECT_NEAR(std::hypot(ball->velocityX, ball->velocityY), 8.2f, 1e-4);
}

TEST_F(Projectiles, TheRmpBeamAgainstWalls) {
  struct Case {
    const char* what;
    uint32_t mapType;
    float halfWidth;
    uint8_t damage;
    bool through;
    int8_t damageLeft;
  };
  // A beam from (100, 300) along +x at a wall centred at x = 300.
  const Case kCases[] = {
      {"20 does not pierce", 38, 10, 20, false, 10},        {"30 pierces a thin wall", 38, 20, 30, true, 10},
      {"a wall of 60 is too thick", 38, 30, 30, false, 10}, {"a mirror reflects", 36, 10, 30, false, 20},
      {"material 1 reflects", 35, 10, 70, false, 60},
  };
  // The cases on material 38 with 30 damage lose 20, whether the beam gets through the 40 pixel
  // wall or is turned back by the one of 60. The other three are turned back and lose 10, such as
  // 70 to 60, so even a strong beam does not pierce material 35.
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    Block* block = AddBlock(c.mapType, 300, 300, c.halfWidth, 100);
    Projectile* beam = Fire(kRmpBeam, {100, 300}, {1, 0}, 25, c.damage, 0, 0.9);
    ASSERT_NE(beam, nullptr);
    // Runs until the beam is 2 pixels past the far side or has been turned back, so the damage is
    // read after this one wall.
    for (int i = 0; i < 20 && beam->x < 300 + c.halfWidth + 2 && beam->directionX > 0; ++i) Frame();
    EXPECT_EQ(beam->directionX > 0, c.through);
    EXPECT_EQ(beam->damage, c.damageLeft);
    beam->remove = 1;
    Frame();
    game->UnlinkFromSectors(block, false);
    game->objectList.Remove(block, kMainChain);
    delete block;
  }
}

TEST_F(Projectiles, ALobbedSpassBallFliesOverLowWalls) {
  struct Case {
    uint32_t mapType;
    bool landsBehind;
  };
  for (const Case& c : {Case{34, true}, Case{36, false}}) {
    SCOPED_TRACE(c.mapType);
    Block* block = AddBlock(c.mapType, 300, 300, 15, 100);
    const WorldPoint target{450, 300};
    // The 1 passed as the extra value, together with a target, gives a lobbed shot. The target
    // lies 150 pixels behind the wall's centre.
    auto* ball = static_cast<SpassBall*>(Fire(kSpassBall, {150, 300}, {1, 0}, 5.2f, 50, 1, 3.2, &target));
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->lobbed, 1);
    for (int i = 0; i < 120 && !Ended(ball); ++i) Frame();
    EXPECT_TRUE(Ended(ball));
    // The ball may already be back in the pool, which leaves its last position readable. The
    // wall's centre at x = 300 separates the two sides.
    EXPECT_EQ(ball->x > 300, c.landsBehind);
    game->UnlinkFromSectors(block, false);
    game->objectList.Remove(block, kMainChain);
    delete block;
    RunFor(0.5);
  }
}

TEST_F(Projectiles, ASpassBallSticksOrBounces) {
  struct Case {
    uint32_t mapType;
    bool sticks;
  };
  for (const Case& c : {Case{35, true}, Case{38, false}}) {
    SCOPED_TRACE(c.mapType);
    Block* block = AddBlock(c.mapType, 300, 300, 15, 100);
    auto* ball = static_cast<SpassBall*>(Fire(kSpassBall, {200, 300}, {1, 0}, 8, 40, 0, 3.5));
    ASSERT_NE(ball, nullptr);
    for (int i = 0; i < 30 && ball->stuck == 0 && ball->directionX > 0; ++i) Frame();
    EXPECT_EQ(ball->stuck != 0, c.sticks);
    EXPECT_EQ(ball->directionX < 0, !c.sticks);
    // The wall begins 85 pixels from the start, about 0.1 seconds at this speed. That leaves 3.5 -
    // 0.1 - 1 = 2.4 seconds, within the tolerance, and the second is lost whether the ball sticks
    // or bounces.
    EXPECT_NEAR(ball->lifeEnd - GameTime, 2.5, 0.2) << "a bounce takes a second off its life";
    // Longer than the life that is left, so the ball ends in both cases.
    RunFor(3);
    EXPECT_TRUE(Ended(ball));
    game->UnlinkFromSectors(block, false);
    game->objectList.Remove(block, kMainChain);
    delete block;
  }
}

TEST_F(Projectiles, ASpassBallRidesTheMechItHits) {
  Mech* mech = AddMech(9, 400, 300);
  ASSERT_NE(mech, nullptr);
  auto* ball = static_cast<SpassBall*>(Fire(kSpassBall, {300, 300}, {1, 0}, 8, 40, 0, 1));
  ASSERT_NE(ball, nullptr);
  for (int i = 0; i < 30 && ball->riding == 0; ++i) Frame();
  ASSERT_EQ(ball->riding, 1);
  EXPECT_EQ(mech->health, kMechFullHealth) << "the blast does the damage";
  // The mech is moved far from where it was hit, so the ball can match the new place only by
  // following it.
  Place(*mech, 500, 400);
  Frame();
  // The ball came from the left, so it stays on that side, 5 pixels inside the mech's radius. With
  // a radius of 20, for example, it would sit 15 pixels left of the centre.
  EXPECT_NEAR(ball->x - mech->x, -(mech->radius - 5), 0.5);
  EXPECT_NEAR(ball->y, mech->y, 0.5);
  // The ball was launched with a life of 1 second and part of that is gone, so it explodes on the
  // mech within this time.
  RunFor(1);
  EXPECT_TRUE(Ended(ball));
  EXPECT_LT(mech->health, kMechFullHealth);
}

}  // namespace
