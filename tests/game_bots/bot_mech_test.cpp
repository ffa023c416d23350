// A bot's tables and rules on a practice world without a map: skill rows, names, the dodge
// bits, the aim test's thresholds, the lead of a shot, its personality, giving way to team
// mates, the scores of far drones and the falls back where a map gives a bot nothing to go by.
#include "game/bots/bot_mech.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <string>

#include "game/bots/bot_tables.h"
#include "game/input/command_bits.h"
#include "game/maps/map_objects.h"
#include "tests/game_mechs/mech_match.h"

namespace {

using mech_test::MechMatch;

constexpr uint32_t kOtherBits = CommandBits::kPrimaryFire | CommandBits::kUseItem;

class BotRules : public MechMatch {
protected:
  void SetUp() override {
    MechMatch::SetUp();
    game->objectPool.DeleteAll();
    ASSERT_TRUE(game->objectPool.Preallocate(16, kPoolBots, 0, mechRows, projectileRows, nullptr));
  }
  void TearDown() override {
    MechMatch::TearDown();
    std::srand(1);  // bots seed the generator; back to the seed a program starts with
  }
  // A bot in play at (x, y), facing +x.
  BotMech* AddBot(float x, float y, uint8_t skill = 2) {
    game->matchSettings.botSkill = skill;
    BotMech* bot = AsBot(game->AddBot());
    if (bot == nullptr) return nullptr;
    bot->SpawnIn();
    Place(*bot, x, y);
    Aim(*bot, x + 500, y);
    return bot;
  }
  static constexpr uint8_t kPoolBots = 17;
};

TEST_F(BotRules, SkillsTakeTheirRowsAndOtherValuesTheMiddleOne) {
  struct Case {
    uint8_t skill;
    int8_t divisor, dash;
    uint32_t fire2, threat2;
  };
  const Case kCases[] = {
      {0, 30, 42, 250000, 4200}, {1, 20, 42, 250000, 4200}, {2, 10, 10, 300000, 8100},   {3, 5, 4, 340000, 25600},
      {4, 3, 2, 410000, 30000},  {7, 10, 10, 300000, 8100}, {200, 10, 10, 300000, 8100},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(int{c.skill});
    BotMech* bot = AddBot(100, 100, c.skill);
    ASSERT_NE(bot, nullptr);
    EXPECT_EQ(bot->skill, c.skill);
    EXPECT_EQ(bot->aimErrorDivisor, c.divisor);
    EXPECT_EQ(bot->dashCooldown, c.dash);
    EXPECT_EQ(bot->fireRange2, c.fire2);
    EXPECT_EQ(bot->threatRange2, c.threat2);
  }
}

TEST_F(BotRules, TheRandomSkillIsDrawnOncePerBot) {
  std::set<int> drawn;
  for (int i = 0; i < 12; ++i) {
    BotMech* bot = AddBot(100, 100, kRandomSkill);
    ASSERT_NE(bot, nullptr);
    ASSERT_LT(bot->skill, kSkillLevels);
    EXPECT_EQ(bot->aimErrorDivisor, SkillRow(bot->skill).aimErrorDivisor);
    drawn.insert(bot->skill);
    bot->Reset();
    EXPECT_EQ(bot->skill, *drawn.find(bot->skill)) << "a reset keeps the skill";
  }
  EXPECT_GT(drawn.size(), 1u);
}

// Each name begins with a backslash and "r", the game font's colour escape, and the first
// sixteen bots of a match all differ; the seventeenth still gets one.
TEST_F(BotRules, BotsOfAMatchTakeDifferentNamesWhileTheyLast) {
  // The draw gives up and clears the marks after 36 used draws, and its seed comes from the
  // clock: the last free names can repeat (for the 16th bot one seed in ten). With at most 11
  // names taken, 36 used draws in a row happen less than once in 10^5 seeds.
  constexpr uint32_t kSurelyDistinctBots = 12;
  std::set<std::string> names;
  for (uint32_t id = 1; id <= 17; ++id) {
    BotMech* bot = AddBot(100, 100);
    ASSERT_NE(bot, nullptr);
    ASSERT_EQ(bot->playerId, id);
    ASSERT_EQ(bot->name[0], '\\');
    ASSERT_EQ(bot->name[1], 'r');
    EXPECT_NE(bot->name[1], '\r');
    bool listed = false;
    for (const char* n : kBotNameTable) listed = listed || std::strcmp(n, bot->name) == 0;
    EXPECT_TRUE(listed) << bot->name;
    EXPECT_EQ(bot->nameLength, std::strlen(bot->name) - 2) << "the escape takes no room";
    if (id <= kSurelyDistinctBots) {
      EXPECT_TRUE(names.insert(bot->name).second) << bot->name;
    }
  }
  EXPECT_EQ(names.size(), kSurelyDistinctBots);
}

TEST_F(BotRules, ADodgeMovesAndDashesAwayFromTheShotsLine) {
  struct Case {
    float x, y;
    uint32_t bits;
  };
  const Case kCases[] = {
      {1, 0, 0x88},   {0, 1, 0x11},  {1, 1, 0x89},  {-1, 1, 0x15},     {-1, 0, 0x44},
      {-1, -1, 0x46}, {0, -1, 0x22}, {1, -1, 0x2A}, {1, -0.05f, 0x88},
  };
  BotMech* bot = AddBot(300, 300);
  ASSERT_NE(bot, nullptr);
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    bot->commands = 0xFF | kOtherBits;
    bot->dodgeX = c.x;
    bot->dodgeY = c.y;
    bot->Dodge();
    EXPECT_EQ(bot->commands, c.bits | kOtherBits);
  }
}

// The aim vector's agreement with the aim direction is compared in f32: skills 0 and 1 need
// more than 0.8, skills 2 and above at least 0.9.
TEST_F(BotRules, TheAimTestsThresholdDependsOnTheSkill) {
  struct Case {
    uint8_t skill;
    float c;
    bool fires;
  };
  const Case kCases[] = {
      {1, 0.8f, false},  {0, 0.8f, false}, {1, 0.81f, true}, {2, 0.9f, true},
      {2, 0.89f, false}, {4, 0.9f, true},  {7, 0.9f, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.skill) + " at " + std::to_string(c.c));
    BotMech* bot = AddBot(300, 300, c.skill);
    ASSERT_NE(bot, nullptr);
    bot->aimX = 500;
    bot->aimY = 300;
    bot->aimDirectionX = 1;
    bot->aimDirectionY = 0;
    bot->aimVectorX = c.c;
    bot->aimVectorY = std::sqrt(1 - c.c * c.c);
    EXPECT_EQ(bot->AimTest(), c.fires);
  }
}

TEST_F(BotRules, TheAimTestNeedsAClearLineToTheAimPoint) {
  BotMech* bot = AddBot(300, 300);
  ASSERT_NE(bot, nullptr);
  AddBlock(34, 400, 300, 10, 60);
  bot->aimX = 500;
  bot->aimY = 300;
  bot->aimDirectionX = bot->aimVectorX = 1;
  bot->aimDirectionY = bot->aimVectorY = 0;
  EXPECT_FALSE(bot->AimTest());
  bot->aimX = 380;
  EXPECT_TRUE(bot->AimTest());
}

// A standing target, or a weapon whose shots have no speed, is aimed at straight; a moving
// one is led along its motion, and no aim is ever other than a finite number.
TEST_F(BotRules, TheLeadAimsStraightWhereThereIsNothingToLead) {
  struct Case {
    float velocityX, velocityY, projectileSpeed;
    bool ahead;
  };
  const Case kCases[] = {
      {0, 0, 8, false}, {0, 0, 0, false}, {3, 0, 0, false}, {0, 3, 8, true}, {0, 3, -1, false},
  };
  BotMech* bot = AddBot(300, 300);
  Mech* target = AddMech(1, 700, 300);
  ASSERT_NE(bot, nullptr);
  ASSERT_NE(target, nullptr);
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.velocityY) + " at " + std::to_string(c.projectileSpeed));
    target->velocityX = c.velocityX;
    target->velocityY = c.velocityY;
    bot->aimErrorRefresh = GameTime + 10;
    bot->aimMode = 0;
    bot->Lead(*target, c.projectileSpeed);
    ASSERT_TRUE(std::isfinite(bot->aimTargetX) && std::isfinite(bot->aimTargetY));
    EXPECT_FLOAT_EQ(bot->aimTargetX, 700);
    if (c.ahead) {
      EXPECT_GT(bot->aimTargetY, 300);
    } else {
      EXPECT_FLOAT_EQ(bot->aimTargetY, 300);
      EXPECT_FLOAT_EQ(bot->aimVectorX, 1);
    }
  }
}

// Health 90 fills the twenty fighting entries with attacks; health 45 gives ten of each.
TEST_F(BotRules, ThePersonalityFollowsHealthAmmunitionAndWeapons) {
  struct Case {
    int16_t health;
    int attacks, items;
    uint32_t preference;
  };
  // Only the bolt gun with 39 of its 80 rounds: weapon need 6/7, ammunition need 41/80.
  const Case kCases[] = {
      {90, 20, 13, 2},
      {45, 10, 18, 2},
      {9, 2, 20, 0},
  };
  BotMech* bot = AddBot(300, 300);
  ASSERT_NE(bot, nullptr);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.health);
    bot->health = c.health;
    bot->BuildPersonality();
    int attacks = 0, retreats = 0, items = 0, travels = 0;
    for (size_t i = 0; i < 20; ++i) {
      attacks += bot->personality[i] == kActionAttack;
      retreats += bot->personality[i] == kActionRetreat;
      items += bot->personality[20 + i] == kActionItem;
      travels += bot->personality[20 + i] == kActionTravel;
    }
    EXPECT_EQ(attacks, c.attacks);
    EXPECT_EQ(retreats, 20 - c.attacks);
    EXPECT_EQ(items, c.items);
    EXPECT_EQ(travels, 20 - c.items);
    for (size_t i = 0; i + 1 < static_cast<size_t>(c.attacks); ++i) EXPECT_EQ(bot->personality[i], kActionAttack);
    EXPECT_EQ(bot->itemPreference, c.preference);
  }
}

// A team mate that stands on the bot gives it no side to step to; one just ahead makes the
// lower id step aside.
TEST_F(BotRules, BotsGiveWayToTheLeadAllyButNotToOneOnTopOfThem) {
  BotMech* bot = AddBot(300, 300);
  BotMech* lead = AddBot(300, 300);
  ASSERT_NE(bot, nullptr);
  ASSERT_NE(lead, nullptr);
  bot->allies = PtrArrayCreate(kEnemyRecords, nullptr, RecordCompare, RecordMatch);
  bot->records[0].mech = lead;
  PtrArrayInsert(bot->allies, &bot->records[0], false);
  bot->leadAlly = &bot->records[0];
  bot->directionX = 1;
  bot->directionY = 0;
  struct Case {
    float x, y;
    uint32_t bits;
  };
  const Case kCases[] = {{300, 300, CommandBits::kMoveRight}, {340, 310, CommandBits::kMoveDown}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    Place(*lead, c.x, c.y);
    bot->allyCursor = 0;
    bot->commands = CommandBits::kMoveRight;
    bot->UpdateAllies();
    EXPECT_EQ(bot->commands, c.bits);
    EXPECT_TRUE(std::isfinite(static_cast<float>(bot->records[0].distance2)));
  }
}

// A drone's score is 25 less a point per 128 px, held in a byte: a far drone is clamped at
// the byte's floor, never wrapped round to a score that beats every enemy.
TEST_F(BotRules, FarDronesScoreLowInsteadOfWrapping) {
  BotMech* bot = AddBot(10, 10);
  ASSERT_NE(bot, nullptr);
  GameObject drone(kKindUnit, 0, nullptr);
  drone.active = 1;
  struct Case {
    float x, y;
    int score;
  };
  const Case kCases[] = {{10, 1010, 25 - 1000000 / 16384}, {1210, 1210, 25 - 2880000 / 16384}, {1260, 1260, -128}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.x);
    drone.x = c.x;
    drone.y = c.y;
    DroneTarget target;
    target.object = &drone;
    bot->ScoreDrone(target);
    EXPECT_EQ(target.score, std::max(c.score, -128));
    EXPECT_EQ(target.visible, 0u);
  }
}

TEST_F(BotRules, AnInactiveDroneIsForgotten) {
  BotMech* bot = AddBot(10, 10);
  ASSERT_NE(bot, nullptr);
  GameObject drone(kKindUnit, 0, nullptr);
  DroneTarget target;
  target.object = &drone;
  target.score = 40;
  bot->ScoreDrone(target);
  EXPECT_EQ(target.object, nullptr);
  EXPECT_EQ(target.score, 0);
}

// An empty grid or a team without guard points gives no cell to draw from: the travel fails
// as an unplannable one does, and a guard goes to its own base.
TEST_F(BotRules, NoCellToDrawFromLeavesTheBotWithoutATravel) {
  BotMech* bot = AddBot(300, 300);
  ASSERT_NE(bot, nullptr);
  ASSERT_EQ(game->navGrid.Width(), 0);
  bot->action = kActionAttack;
  EXPECT_FALSE(bot->Travel(nullptr));
  EXPECT_EQ(bot->action, kActionNone);
  EXPECT_EQ(bot->rethink, 1u);
  EXPECT_EQ(bot->actionRoutine, nullptr);
  NavCell cell{7, 7};
  EXPECT_FALSE(bot->RandomGuardPoint(&cell));
  EXPECT_EQ(cell, (NavCell{7, 7}));
}

// Without its orbs a Capture The Orb bot fights as in Deathmatch instead of reading them.
TEST_F(BotRules, TheTeamThinkWithoutAnOrbFallsBackToTheDeathmatchThink) {
  game->matchSettings.gameType = kGameCaptureTheOrbType;
  BotMech* bot = AddBot(300, 300);
  ASSERT_NE(bot, nullptr);
  ASSERT_EQ(bot->thinkRoutine, &BotMech::CtoThink);
  ASSERT_EQ(bot->ownOrb, nullptr);
  bot->Reset();
  bot->rethink = 1;
  bot->CtoThink();
  EXPECT_EQ(bot->rethink, 1u) << "nothing to attack, no item and no grid: the pick fails";
  EXPECT_EQ(bot->state, 0);
}

TEST_F(BotRules, TheBestWeaponIsTheMostPreferredOwnedOneWithAmmunition) {
  BotMech* bot = AddBot(300, 300);
  ASSERT_NE(bot, nullptr);
  bot->weaponOrder = kWeaponOrderTable[0];  // 0, 5, 6, 4, 1, 2, 3
  uint32_t position = 9;
  EXPECT_EQ(bot->BestWeapon(&position, false), 0);
  EXPECT_EQ(position, 0u);
  bot->repeaterGun.Give(1, 10);
  bot->shotgun.Give(1, 0);
  EXPECT_EQ(bot->BestWeapon(&position, false), 5);
  EXPECT_EQ(position, 1u);
  EXPECT_EQ(bot->BestWeapon(&position, true), 1) << "owned only: the empty shotgun counts";
  EXPECT_EQ(position, 4u);
  EXPECT_EQ(bot->CountWeapons(), 2) << "the bolt gun and the repeater";
}

// A target beyond the fire range never sets a fire bit, whatever the weapon.
TEST_F(BotRules, NoWeaponFiresBeyondTheFireRange) {
  BotMech* bot = AddBot(300, 300, 4);
  Mech* target = AddMech(1, 1000, 300);
  ASSERT_NE(bot, nullptr);
  ASSERT_NE(target, nullptr);
  bot->aimX = 1000;
  bot->aimY = 300;
  bot->aimDirectionX = bot->aimVectorX = 1;
  bot->aimDirectionY = bot->aimVectorY = 0;
  FireTarget far{target, 490000, 1, {}};
  for (int32_t index = 0; index < kWeaponCount; ++index) {
    SCOPED_TRACE(index);
    Weapon& weapon = *bot->WeaponAt(index);
    weapon.Give(1, 10);
    weapon.nextFire = 0;
    bot->currentWeapon = index;
    bot->SelectFireRoutine();
    for (int i = 0; i < 500; ++i) {
      bot->commands = 0;
      std::invoke(bot->fireRoutine, *bot, far, weapon);
      ASSERT_EQ(bot->commands & (CommandBits::kPrimaryFire | CommandBits::kSecondaryFire), 0u);
    }
  }
}

}  // namespace
