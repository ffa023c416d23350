// Practice matches of bots alone, watched by a spectator and run frame by frame on the virtual
// clock through Game: kills happen, no bot stands still for long while it has enemies in play
// (but a skill-0 bot attacking, which only turns and shoots, and a bot on a repair pad), none
// stays inside a wall, no error reaches the engine's log, and in Capture The Orb two even teams
// both score. The short form plays one map for one virtual minute; HEXARM_SOAK_MINUTES and
// HEXARM_SOAK_ALL_MAPS make the full soak (scripts/bot-soak).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "base/frame_clock.h"
#include "engine/veldrakon.h"
#include "game/bots/bot_mech.h"
#include "game/bots/bot_tables.h"
#include "game/maps/map_objects.h"
#include "platform/time.h"
#include "tests/game_match/match_fixture.h"

namespace {

constexpr int kBots = 11;
// Eleven bots split six to five, and the larger side then mostly keeps the smaller side's base
// invaded, where no orb scores: both teams scoring is asked of even teams.
constexpr int kTeamBots = 10;
constexpr double kStillSeconds = 10;
constexpr float kMovedPixels = 8;
constexpr WPARAM kLogError = 2;
constexpr double kSecondsPerMinute = 60;
// A mech may stand in a wall only as deep and as long as another mech's push leaves it there
// until the next frame's collisions.
constexpr float kWallSlackPixels = 1;
constexpr double kInWallSeconds = 1;

std::vector<std::string> g_logErrors;

LRESULT RecordLog(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kVkLogMessage) return plat::DefWindowProc(window, message, wParam, lParam);
  if (wParam == kLogError) g_logErrors.emplace_back(reinterpret_cast<const char*>(lParam));
  return 0;
}

double EnvNumber(const char* name, double fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::atof(value) : fallback;
}

class KillCounter : public ConsoleScreen {
public:
  // A practice match appends only its kill, suicide and departure lines.
  void AddText(const char* text, int8_t mode) override {
    const std::string line(text);
    if (mode == kAppendTextMode && line.find("killed himself") == std::string::npos &&
        line.find("has left the game") == std::string::npos)
      ++kills;
  }
  int kills = 0;
};

struct Report {
  int kills = 0;
  std::vector<std::string> stillBots;
  std::vector<std::string> caughtInWalls;
  int stuckInWalls = 0;
  uint32_t redScore = 0, blueScore = 0;
};

// Where each bot last moved on from, and when.
struct Anchor {
  float x = 0, y = 0;
  double since = 0;
  double inWallSince = -1;
};

// How deep the mech's box stands in the deepest block it overlaps.
float WallDepth(Game& game, const Mech& mech) {
  float deepest = 0;
  ForEachOverlappingBlock(game.sectors, mech, [&](GameObject& b) {
    const float x = mech.halfWidth + b.halfWidth - std::fabs(mech.x - b.x);
    const float y = mech.halfHeight + b.halfHeight - std::fabs(mech.y - b.y);
    deepest = std::max(deepest, std::min(x, y));
    return false;
  });
  return deepest;
}

bool EnemiesInPlay(const Game& game, const Mech& bot) {
  for (const GameObject* o = game.objectList.Head(); o != nullptr && o->kind == kKindMech; o = o->list.next) {
    const auto* mech = static_cast<const Mech*>(o);
    if (mech != &bot && mech->active != 0 && (bot.team == 0 || mech->team != bot.team)) return true;
  }
  return false;
}

// The waits the bots' rules make: a skill-0 bot in an attack that sees its enemy, and a bot
// that stands on the repair pad it went for.
bool MayWait(const BotMech& bot) {
  if (bot.skill == 0 && bot.action == kActionAttack) return true;
  return bot.itemTarget != nullptr && bot.itemTarget->subtype == kRepairPad;
}

class BotSoak : public MatchTest {
protected:
  void SetUp() override {
    MatchTest::SetUp();
    g_logErrors.clear();
    LinkContentMaps();
    MakeGame(RecordLog);
    game->screens.console = &console;
    saved_ = {GameSpeedPercent, FrameRate};
  }
  void TearDown() override {
    if (game) game->screens.console = nullptr;
    MatchTest::TearDown();
    GameSpeedPercent = saved_.speed;
    FrameRate = saved_.rate;
    std::srand(1);
  }

  Report Play(const std::string& map, uint32_t gameType, double minutes, int bots = kBots) {
    console.kills = 0;
    game->spectatorRequest = 1;
    MatchSettings settings = Practice(map, gameType);
    settings.bots = static_cast<uint8_t>(bots);
    settings.botSkill = kRandomSkill;
    EXPECT_TRUE(game->StartMatch(settings, nullptr)) << map;
    SpreadSkills();
    Report report;
    std::map<const BotMech*, Anchor> anchors;
    for (const double end = minutes * kSecondsPerMinute; GameTime < end;) {
      plat::VirtualClockFrame();
      UpdateGameTime(game->GameStartTick);
      game->Tick();
      game->Update();
      Watch(anchors, report);
    }
    report.kills = console.kills;
    report.redScore = game->teamScore[Game::kRedScore];
    report.blueScore = game->teamScore[Game::kBlueScore];
    game->EndMatch();
    return report;
  }

  // Bots reseed the generator from the tick count one after another, so their random skills
  // come out alike; the soak deals them out instead, each level to a bot of either team.
  void SpreadSkills() {
    for (GameObject* o = game->objectList.Head(); o != nullptr && o->kind == kKindMech; o = o->list.next)
      if (BotMech* bot = AsBot(static_cast<Mech*>(o)))
        bot->SetSkill(static_cast<uint8_t>((bot->playerId - 1) / 2 % kSkillLevels));
  }

  void Watch(std::map<const BotMech*, Anchor>& anchors, Report& report) {
    for (GameObject* o = game->objectList.Head(); o != nullptr && o->kind == kKindMech; o = o->list.next) {
      const BotMech* bot = AsBot(static_cast<Mech*>(o));
      if (bot == nullptr) continue;
      Anchor& a = anchors[bot];
      WatchWalls(*bot, a, report);
      if (bot->active == 0 || !EnemiesInPlay(*game, *bot) || MayWait(*bot) ||
          std::hypot(bot->x - a.x, bot->y - a.y) >= kMovedPixels) {
        a = {bot->x, bot->y, GameTime};
        continue;
      }
      if (GameTime - a.since <= kStillSeconds) continue;
      a = {bot->x, bot->y, GameTime};
      // A mech thrown into a wall can stay caught in its blocks whatever its brain says.
      if (game->OverlapsBlock(*bot)) {
        ++report.stuckInWalls;
        continue;
      }
      char line[200];
      std::snprintf(line, sizeof line, "%s (skill %d, action %d, state %d, path %u) still for %.0f s at (%.0f, %.0f)",
                    bot->name + 2, bot->skill, bot->action, bot->state, bot->pathActive, kStillSeconds, bot->x, bot->y);
      report.stillBots.emplace_back(line);
    }
  }

  void WatchWalls(const BotMech& bot, Anchor& a, Report& report) {
    if (bot.active == 0 || WallDepth(*game, bot) <= kWallSlackPixels) {
      a.inWallSince = -1;
      return;
    }
    if (a.inWallSince < 0) a.inWallSince = GameTime;
    if (GameTime - a.inWallSince <= kInWallSeconds) return;
    a.inWallSince = -1;
    char line[160];
    std::snprintf(line, sizeof line, "%s inside a wall for %.0f s at (%.0f, %.0f)", bot.name + 2, kInWallSeconds, bot.x,
                  bot.y);
    report.caughtInWalls.emplace_back(line);
  }

  std::vector<std::string> Maps() const {
    std::vector<std::string> maps;
    for (const MapListEntry& entry : game->mapList) maps.emplace_back(entry.path);
    if (EnvNumber("HEXARM_SOAK_ALL_MAPS", 0) == 0 && !maps.empty()) maps.resize(1);
    return maps;
  }

  void ExpectNoStillBotsOrErrors(const Report& r) {
    for (const std::string& still : r.stillBots) ADD_FAILURE() << still;
    for (const std::string& caught : r.caughtInWalls) ADD_FAILURE() << caught;
    if (r.stuckInWalls > 0) std::printf("  %d times a bot stood caught in a wall's blocks\n", r.stuckInWalls);
    for (const std::string& error : g_logErrors) ADD_FAILURE() << "log: " << error;
    g_logErrors.clear();
  }

  KillCounter console;

private:
  struct Saved {
    uint32_t speed = 0;
    double rate = 0;
  } saved_;
};

TEST_F(BotSoak, BotsFightOnEveryMapWithoutStandingStill) {
  const double minutes = EnvNumber("HEXARM_SOAK_MINUTES", 1);
  for (const std::string& map : Maps()) {
    SCOPED_TRACE(map);
    const Report r = Play(map, kGameDeathmatch, minutes);
    std::printf("%s: %d kills in %.0f virtual minutes\n", map.c_str(), r.kills, minutes);
    EXPECT_GT(r.kills, 0);
    ExpectNoStillBotsOrErrors(r);
  }
}

// Both teams scoring takes a while; the short form only plays the game type.
TEST_F(BotSoak, BothTeamsScoreInCaptureTheOrb) {
  const double minutes = EnvNumber("HEXARM_SOAK_MINUTES", 1);
  const Report r = Play("", kGameCaptureTheOrbType, minutes, kTeamBots);
  std::printf("Capture The Orb: %d kills, red %u, blue %u in %.0f virtual minutes\n", r.kills, r.redScore, r.blueScore,
              minutes);
  EXPECT_GT(r.kills, 0);
  if (minutes >= 10) {
    EXPECT_GT(r.redScore, 0u);
    EXPECT_GT(r.blueScore, 0u);
  }
  ExpectNoStillBotsOrErrors(r);
}

}  // namespace
