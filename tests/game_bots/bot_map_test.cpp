// Bots on real maps: a map of one sector, whose sector has no neighbours at all, and a
// generated map on which a bot sees the shots flying at it, scores the enemies it can see and
// follows the paths it plans.
#include <cmath>
#include <cstdlib>
#include <string>

#include "base/frame_clock.h"
#include "game/bots/bot_mech.h"
#include "game/bots/bot_tables.h"
#include "game/features/orb_base.h"
#include "game/input/command_bits.h"
#include "game/maps/map_objects.h"
#include "game/projectiles/projectile.h"
#include "game/units/orb.h"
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
    if (!game) MakeGame();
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
  BotMech* bot = ReadyBot(1);  // alone, so that only the test's shots fly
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
  enemy.active = 1;  // the two may have fought already: the enemy is scored as in play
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
  const WorldPoint at = Open();
  Place(*bot, at.x, at.y);
  std::srand(1);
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

// Capture The Orb on Tighten: roles settled among team mates, the fitness check, the escort of
// a carrier and the dash at a loose orb.
class BotTeamPlay : public BotMap {
protected:
  void SetUp() override {
    BotMap::SetUp();
    LinkContentMaps();
  }
  void StartTeams(int bots) {
    if (!game) MakeGame();
    game->spectatorRequest = 1;
    MatchSettings settings = Practice("", kGameCaptureTheOrbType);
    settings.bots = static_cast<uint8_t>(bots);
    settings.botSkill = 2;
    ASSERT_TRUE(game->StartMatch(settings, nullptr));
  }
  std::vector<BotMech*> Team(uint32_t team) const {
    std::vector<BotMech*> mates;
    for (BotMech* bot : Bots())
      if (bot->team == team) mates.push_back(bot);
    return mates;
  }
  static int Attackers(const std::vector<BotMech*>& bots) {
    int n = 0;
    for (const BotMech* bot : bots) n += bot->botState == kRoleAttacker ? 1 : 0;
    return n;
  }
};

// Bots waiting to enter play settle their roles: two team mates on one attacker and one
// defender, three on two and one.
TEST_F(BotTeamPlay, TeamMatesWaitingToEnterSettleTheirRoles) {
  struct Case {
    int bots;
    size_t perTeam;
  };
  for (const Case& c : {Case{4, 2}, Case{6, 3}}) {
    SCOPED_TRACE(c.bots);
    StartTeams(c.bots);
    RunFor(3);  // the first bot enters 6 s after the start
    for (uint32_t team : {1u, 2u}) {
      const auto mates = Team(team);
      ASSERT_EQ(mates.size(), c.perTeam);
      for (const BotMech* bot : mates) ASSERT_EQ(bot->active, 0);
      const int attackers = Attackers(mates);
      EXPECT_TRUE(attackers == 1 || static_cast<size_t>(attackers) == c.perTeam - 1) << attackers;
      EXPECT_GE(attackers, 1);
      EXPECT_LT(static_cast<size_t>(attackers), c.perTeam);
    }
    game->EndMatch();
  }
}

// A bot with fewer than two loaded weapons goes for weapons unless it is returning to base;
// a weak bot that finds no health item lowers its threshold by 5 each frame.
TEST_F(BotTeamPlay, TheFitnessCheckSendsWeakBotsForItems) {
  StartTeams(2);
  RunFor(10);
  // Bots fight from their entry on: the one tested is put back in play, where it stands.
  BotMech* bot = Bots()[0];
  bot->active = 1;
  bot->sector = static_cast<int8_t>(game->sectors.Grid().SectorOf({bot->x, bot->y}));
  ASSERT_GE(bot->sector, 0);
  bot->boltGun.Give(1, 40);
  for (int32_t index = 1; index < kWeaponCount; ++index) bot->WeaponAt(index)->Give(0, 0);
  bot->currentWeapon = 0;
  ASSERT_EQ(bot->CountWeapons(), 1) << "the bolt gun alone";
  bot->state = kStateReturnToBase;
  bot->fit = 0;
  bot->CheckFitness();
  EXPECT_EQ(bot->fit, 1);
  bot->state = 0;
  bot->action = kActionNone;
  bot->CheckFitness();
  EXPECT_EQ(bot->fit, 0);
  EXPECT_EQ(bot->action, kActionItem) << "Tighten has weapons on both sides";
  EXPECT_LE(bot->itemTarget->subtype, 10u);

  bot->shotgun.Give(1, 10);
  bot->health = 20;
  bot->action = kActionNone;
  bot->sector = -1;  // no item search: nothing is found
  for (int8_t threshold : {55, 50, 45}) {
    bot->CheckFitness();
    EXPECT_EQ(bot->fit, 0);
    EXPECT_EQ(bot->healthThreshold, threshold);
  }
  bot->health = 60;
  bot->CheckFitness();
  EXPECT_EQ(bot->fit, 1);
}

// A defender whose team mate carries its own loose orb home escorts it from 84 px behind the
// carrier's facing.
TEST_F(BotTeamPlay, ADefenderEscortsATeamMateCarryingTheOrb) {
  StartTeams(4);
  RunFor(12);
  const auto mates = Team(2);
  ASSERT_EQ(mates.size(), 2u);
  BotMech* defender = mates[0];
  BotMech* carrier = mates[1];
  defender->active = carrier->active = 1;  // as if neither had fallen yet
  defender->botState = kRoleDefender;
  defender->fit = 1;
  defender->state = 0;
  auto* orb = static_cast<Orb*>(defender->ownOrb);
  ASSERT_NE(orb, nullptr);
  orb->state = kOrbCarried;
  orb->carrier = carrier;
  defender->DefenderThink();
  EXPECT_EQ(defender->state, kStateEscort);
  ASSERT_NE(defender->escort, nullptr);
  EXPECT_EQ(defender->escort->mech, carrier);

  Place(*defender, 1000, 700);
  Place(*carrier, 1400, 700);
  carrier->aimDirectionX = 1, carrier->aimDirectionY = 0;
  carrier->directionX = 0, carrier->directionY = 0;
  defender->pathActive = 0;
  defender->StateEscort();
  EXPECT_EQ(defender->goal, (NavCell{static_cast<int32_t>((1400 - 84) / 45.0f), static_cast<int32_t>(700 / 45.0f)}));
  orb->carrier = nullptr;
  orb->state = kOrbAtHome;
}

// An attacker a cell from the loose enemy orb dashes straight at it.
TEST_F(BotTeamPlay, AnAttackerNextToTheLooseEnemyOrbDashesAtIt) {
  StartTeams(2);
  RunFor(10);
  BotMech* bot = Bots()[0];
  auto* orb = static_cast<Orb*>(bot->enemyOrb);
  ASSERT_NE(orb, nullptr);
  struct Case {
    float dx, dy;
    uint32_t dash;
  };
  const Case kCases[] = {{45, 10, CommandBits::kDashRight},
                         {-45, 10, CommandBits::kDashLeft},
                         {10, 45, CommandBits::kDashUp},
                         {10, -45, CommandBits::kDashDown}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dy));
    Place(*bot, orb->x - c.dx, orb->y - c.dy);
    bot->action = kActionTravel;
    bot->goal = {static_cast<int32_t>(orb->cell.column), static_cast<int32_t>(orb->cell.row)};
    bot->commands = 0;
    bot->StateTakeOrb();
    EXPECT_EQ(bot->commands & 0xF0u, c.dash);
  }
}

// A weak carrier (one weapon, little health) with items about keeps to its way home: no item
// fetch starts, and the way home is not planned afresh on the next frame.
TEST_F(BotTeamPlay, AWeakCarrierKeepsToItsWayHome) {
  StartTeams(2);
  RunFor(10);
  BotMech* bot = Bots()[0];
  auto* orb = static_cast<Orb*>(bot->enemyOrb);
  ASSERT_NE(orb, nullptr);
  ASSERT_NE(orb->homeBase, nullptr);
  bot->active = 1;
  Place(*bot, orb->homeBase->x, orb->homeBase->y - 90);
  bot->sector = static_cast<int8_t>(game->sectors.Grid().SectorOf({bot->x, bot->y}));
  ASSERT_GE(bot->sector, 0);
  bot->boltGun.Give(1, 40);
  for (int32_t index = 1; index < kWeaponCount; ++index) bot->WeaponAt(index)->Give(0, 0);
  bot->currentWeapon = 0;
  bot->health = 20;
  orb->state = kOrbCarried;
  orb->carrier = bot;
  bot->itemTarget = nullptr;
  bot->SetState(kStateCarryHome);
  bot->CtoThink();
  EXPECT_EQ(bot->action, kActionGoToBase);
  EXPECT_EQ(bot->pathActive, 1u);
  EXPECT_EQ(bot->itemTarget, nullptr);
  const double deadline = GameTime + 100;
  bot->pathDeadline = deadline;
  bot->CtoThink();
  EXPECT_EQ(bot->action, kActionGoToBase);
  EXPECT_EQ(bot->pathDeadline, deadline) << "the way home was planned again";
  EXPECT_EQ(bot->itemTarget, nullptr);
  orb->carrier = nullptr;
  orb->ReturnHome();
}
