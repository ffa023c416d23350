// Bots on real maps: a map of one sector, whose sector has no neighbours at all, and a
// generated map on which a bot sees the shots flying at it, scores the enemies it can see and
// follows the paths it plans.
#include <cmath>
#include <cstdlib>
#include <string>

#include "base/frame_clock.h"
#include "game/bots/bot_mech.h"
#include "game/bots/bot_tables.h"
#include "game/input/command_bits.h"
#include "game/maps/map_objects.h"
#include "game/projectiles/projectile.h"
#include "platform/time.h"
#include "tests/game_maps/map_fixture.h"
#include "tests/game_match/match_fixture.h"

namespace {

constexpr double kFrameSeconds = 0.016;

class BotMap : public MatchTest {
protected:
  void TearDown() override {
    MatchTest::TearDown();
    std::srand(1);
  }
  // A practice match watched by a spectator, with bots of the skill.
  void Start(const std::string& map, int bots, uint8_t skill = 2) {
    MakeGame();
    game->spectatorRequest = 1;
    MatchSettings settings = Practice(map);
    settings.bots = static_cast<uint8_t>(bots);
    settings.botSkill = skill;
    ASSERT_TRUE(game->StartMatch(settings, nullptr));
  }
  void RunFor(double seconds) {
    for (const double end = GameTime + seconds; GameTime < end;) {
      plat::VirtualClockFrame();
      UpdateGameTime(game->GameStartTick);
      game->Tick();
      game->Update();
    }
  }
  std::vector<BotMech*> Bots() const {
    std::vector<BotMech*> bots;
    for (GameObject* o = game->objectList.Head(); o != nullptr && o->kind == kKindMech; o = o->list.next)
      if (BotMech* bot = AsBot(static_cast<Mech*>(o))) bots.push_back(bot);
    return bots;
  }
  // Puts the bot at (x, y) in play, as if it had walked there.
  void Place(BotMech& bot, float x, float y) {
    bot.x = bot.previousX = x;
    bot.y = bot.previousY = y;
    bot.cellColumn = static_cast<int32_t>(x / 45);
    bot.cellRow = static_cast<int32_t>(y / 45);
    bot.cellIndex = bot.cellRow * static_cast<int32_t>(game->cellsAcross) + bot.cellColumn;
    bot.top = y + bot.halfHeight, bot.bottom = y - bot.halfHeight;
    bot.left = x - bot.halfWidth, bot.right = x + bot.halfWidth;
    game->UpdateSectors(&bot);
  }
  // An open point of the map: the first spawn point.
  WorldPoint Open() const { return game->spawnPoints.front().position; }
};

// Every neighbour slot of the only sector is empty: the scan tries each slot once and the
// bot plays on.
TEST_F(BotMap, ABotPlaysOnAMapOfOneSector) {
  folder->Write("maps/One.hxm", SmallMapBytes());
  Start("maps//One.hxm", 1);
  ASSERT_EQ(game->sectors.Grid().Count(), 1);
  RunFor(8);  // the bot enters 6 s after the start
  const auto bots = Bots();
  ASSERT_EQ(bots.size(), 1u);
  for (BotMech* bot : bots) {
    EXPECT_EQ(bot->active, 1);
    EXPECT_EQ(bot->sector, 0);
    EXPECT_GE(bot->neighbourCursor, 0);
    EXPECT_LT(bot->neighbourCursor, 8);
  }
}

class BotOnGeneratedMap : public BotMap {
protected:
  void SetUp() override {
    BotMap::SetUp();
    LinkContentMaps();
  }
  BotMech* ReadyBot(int bots = 2, uint8_t skill = 2) {
    Start("maps//Crucible.hxm", bots, skill);
    RunFor(10);  // bots enter 6 and 8 s after the start
    auto all = Bots();
    return all.empty() || all[0]->active == 0 ? nullptr : all[0];
  }
};

// A shot is a threat only while it flies towards the bot's side of its line.
TEST_F(BotOnGeneratedMap, OnlyShotsFlyingAtTheBotAreThreats) {
  BotMech* bot = ReadyBot();
  ASSERT_NE(bot, nullptr);
  const WorldPoint at = Open();
  struct Case {
    float fromX, directionX;
    int threats;
  };
  const Case kCases[] = {{-60, 1, 1}, {-60, -1, 0}, {60, -1, 1}, {-200, 1, 0}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.fromX) + " flying " + std::to_string(c.directionX));
    Place(*bot, at.x, at.y);
    Projectile* shot = TakeProjectile(*game, 0);
    ASSERT_NE(shot, nullptr);
    shot->Launch(999, 0, {at.x + c.fromX, at.y + 10}, {c.directionX, 0}, 8, 0, 2, 5, nullptr);
    game->InsertInSector(shot);
    bot->threatCount = 0;
    bot->Perceive();
    EXPECT_EQ(bot->threatCount, c.threats);
    if (c.threats > 0) {
      EXPECT_FLOAT_EQ(bot->dodgeY, -10) << "from the shot's line to the bot";
    }
    shot->remove = 1;
    game->UpdateObjects();
  }
}

// An enemy beyond 800 px scores nothing and keeps its seen count; a near one in sight gains.
TEST_F(BotOnGeneratedMap, EnemiesAreScoredByDistanceAndSight) {
  BotMech* bot = ReadyBot();
  ASSERT_NE(bot, nullptr);
  ASSERT_EQ(PtrArrayCount(bot->enemies), 1u);
  auto* record = static_cast<EnemyRecord*>(PtrArrayAt(bot->enemies, 0));
  Mech& enemy = *record->mech;
  const WorldPoint at = Open();
  Place(*bot, at.x, at.y);
  enemy.x = at.x + 900;
  enemy.y = at.y;
  record->seenCount = 7;
  bot->ScoreEnemy(*record);
  EXPECT_EQ(record->score, 0);
  EXPECT_EQ(record->visible, 0u);
  EXPECT_EQ(record->seenCount, 7);
  enemy.x = at.x;
  enemy.y = at.y;
  bot->ScoreEnemy(*record);
  EXPECT_EQ(record->visible, 1u);
  EXPECT_EQ(record->seenCount, 8);
  EXPECT_EQ(record->score, 25 + 16);
}

// A skill-0 bot that sees the enemy it attacks stands and only turns and shoots; an enemy
// closer than 168 px turns an attack into a retreat.
TEST_F(BotOnGeneratedMap, AnAttackStandsAtSkillZeroAndRetreatsFromCloseEnemies) {
  BotMech* bot = ReadyBot(2, 0);
  ASSERT_NE(bot, nullptr);
  EnemyRecord record;
  record.mech = Bots()[1];
  record.visible = 1;
  record.distance2 = 90000;
  bot->currentEnemy = &record;
  bot->action = kActionAttack;
  bot->commands = CommandBits::kMoveUp | CommandBits::kMoveLeft;
  bot->AttackStep();
  EXPECT_EQ(bot->commands & kMovementBits, 0u);
  EXPECT_EQ(bot->action, kActionAttack);
  record.distance2 = 20000;
  bot->AttackStep();
  EXPECT_EQ(bot->action, kActionRetreat);
  EXPECT_EQ(bot->actionRoutine, &BotMech::RetreatStep);
  bot->currentEnemy = nullptr;
}

// A travel to a waypoint some cells away plans a path over the waypoints, and the bot walks
// it to its end there.
TEST_F(BotOnGeneratedMap, ATravelWalksItsPathToTheGoal) {
  BotMech* bot = ReadyBot(1);
  ASSERT_NE(bot, nullptr);
  bot->thinkRoutine = nullptr;  // nothing else decides for it
  const NavCell start{bot->cellColumn, bot->cellRow};
  NavCell goal{-1, -1};
  for (NavWaypoint* w = game->navGrid.Waypoints(); w != nullptr && goal.column < 0; w = w->next) {
    const int32_t d = NavManhattan(w->cell, start);
    if (d >= 8 && d <= 16 && game->navGrid.FindWaypointPath(start, w->cell, 1)) goal = w->cell;
  }
  ASSERT_GE(goal.column, 0);
  ASSERT_TRUE(bot->Travel(&goal));
  EXPECT_EQ(bot->pathActive, 1u);
  EXPECT_EQ(bot->action, kActionTravel);
  for (int frame = 0; frame < 3000 && bot->pathActive != 0; ++frame) RunFor(kFrameSeconds);
  EXPECT_EQ(bot->pathActive, 0u);
  EXPECT_EQ(bot->action, kActionNone);
  EXPECT_LE(NavManhattan({bot->cellColumn, bot->cellRow}, goal), 1) << "from " << start.column << ", " << start.row;
}

}  // namespace
