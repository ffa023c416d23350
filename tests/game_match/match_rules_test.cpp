// The rules of a match: kills scored by game type with their console texts, the win check,
// the game-over banner and its restart, the order of the scoreboard, the spectator's views
// and the typed codes.
#include <cstdlib>
#include <string>
#include <vector>

#include "game/input/command_bits.h"
#include "game/maps/map_objects.h"
#include "sound/sound_ids.h"
#include "tests/game_mechs/mech_match.h"

namespace {

using mech_test::MechMatch;

// Checks the match rules on a game whose state the tests write directly, with a fake console that
// records texts, banners and the scoreboard switch. OnKill scores a death, adds its text and may
// set matchOver and the winner; ShowGameOver then shows the banner and, once its time is up, asks
// for the restart. The tests move GameTime themselves instead of waiting. Many of them run their
// cases on one game, so a case has to remove its players and reset what it changed before the next
// begins.
class FakeConsole : public ConsoleScreen {
public:
  void AddText(const char* text, int8_t mode) override {
    lines.emplace_back(text);
    modes.push_back(mode);
  }
  uint32_t SetScoreboard(uint32_t show) override {
    scoreboard = static_cast<int>(show);
    return show;
  }
  void DrawGameText(float x, float, const char* text) override {
    // Each call adds an entry, so a list of one banner also proves that it was drawn once.
    banners.emplace_back(text);
    bannerX = x;
  }
  // The same width for each glyph lets a test work out a banner's centred place by hand.
  float GameFontFrameWidth(int) const override { return 10; }
  std::vector<std::string> lines, banners;
  std::vector<int8_t> modes;
  int scoreboard = 0;
  float bannerX = 0;
};

class MatchRules : public MechMatch {
protected:
  void SetUp() override {
    MechMatch::SetUp();
    // The game keeps the address of this member, so the fake has to stay in place for as long as
    // it is hooked up.
    game->screens.console = &console;
  }
  void TearDown() override {
    // Unhooked before the base class takes the game down, so the teardown does not write to the
    // fake.
    game->screens.console = nullptr;
    MechMatch::TearDown();
  }
  // Writes the rules into the game without starting a match. In last man standing the limit is
  // also the lives a new player gets, so this must come before the players are added.
  void Rules(uint32_t gameType, uint8_t scoreLimit, uint32_t state = kAppStatePractice) {
    game->matchSettings.gameType = gameType;
    game->matchSettings.scoreLimit = scoreLimit;
    game->AppState = state;
  }
  // A remote player's mech named after its id: "p1", "p2"...
  Mech* Player(uint32_t id) {
    const std::string name = "p" + std::to_string(id);
    return game->AddPlayer(id, name.c_str(), 0, 0, 4);
  }
  FakeConsole console;
};

// In a deathmatch a frag gives the killer one point, while a suicide or a death by an unknown id
// takes one from the victim, even below zero. Kind 18 changes neither score. In last man standing
// only the victim pays, going from 2 lives to 1.
TEST_F(MatchRules, KillsScoreByGameType) {
  struct Case {
    const char* what;
    uint32_t gameType;
    uint32_t killer, kind;  // killer 2 is the victim itself, 9 nobody
    int killerScore, victimScore;
    uint8_t victimEliminated;
  };
  constexpr int kLives = 2;
  const Case kCases[] = {
      {"deathmatch frag", kGameDeathmatch, 1, 0, 1, 0, 0},
      {"deathmatch spawn kill", kGameDeathmatch, 1, 18, 0, 0, 0},
      {"deathmatch suicide goes below zero", kGameDeathmatch, 2, 5, 0, -1, 0},
      {"deathmatch death by nobody", kGameDeathmatch, 9, 17, 0, -1, 0},
      {"last man standing costs a life", kGameLastManStanding, 1, 0, kLives, kLives - 1, 0},
      {"capture the orb scores nothing", kGameTypeCaptureTheOrb, 1, 0, 0, 0, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    Rules(c.gameType, c.gameType == kGameLastManStanding ? kLives : 0);
    Mech* killer = Player(1);
    Mech* victim = Player(2);
    game->OnKill(victim, c.killer, c.kind);
    EXPECT_EQ(killer->score, c.killerScore);
    EXPECT_EQ(victim->score, c.victimScore);
    EXPECT_EQ(victim->eliminated, c.victimEliminated);
    EXPECT_EQ(game->matchOver, 0u);
    // Marked mechs go in UpdateObjects, which frees ids 1 and 2 for the next case.
    killer->remove = victim->remove = 1;
    game->UpdateObjects();
  }
}

// The kind picks the wording, but only when the killer is another player in the game. A killer
// equal to the victim, or an unknown one such as 9, gives the suicide text whatever the kind.
// Trailing spaces belong to the texts and are compared too.
TEST_F(MatchRules, KillTextsNameTheKillerThenTheVictim) {
  struct Case {
    uint32_t killer, kind;
    const char* line;
  };
  const Case kCases[] = {
      {1, 0, "p1\\w bolted p2\\w to death"},
      {1, 1, "p1\\w drilled p2"},
      {1, 2, "p1\\w electrocuted p2"},
      {1, 3, "p1\\w fried p2 "},
      {1, 4, "p1\\w killed p2 "},
      {1, 5, "p1\\w smacked p2 "},
      {1, 6, "p1\\w caught p2\\w offguard "},
      {1, 7, "p1\\w stuck p2 "},
      {1, 17, "p1\\w blew p2\\w apart "},
      {1, 18, "p1\\w invaded p2\\w's space "},
      {1, 19, "p1\\w killed p2 "},
      {2, 0, "p2\\w killed himself"},
      {9, 4, "p2\\w killed himself"},
  };
  // A limit of 0 does not end a deathmatch, so one pair of players can serve each case while their
  // scores move.
  Rules(kGameDeathmatch, 0);
  Player(1);
  Mech* victim = Player(2);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.line);
    console.lines.clear();
    console.modes.clear();
    game->OnKill(victim, c.killer, c.kind);
    // Comparing the whole list also catches a second line for the same death.
    EXPECT_EQ(console.lines, std::vector<std::string>{c.line});
    EXPECT_EQ(console.modes, std::vector<int8_t>{ConsoleScreen::kAppendTextMode});
  }
}

// A client shows only what the host reports, for players it knows.
TEST_F(MatchRules, ReportedDeathsShowTheirTexts) {
  struct Case {
    uint32_t victim, killer, kind;
    std::vector<std::string> lines;
  };
  // An unknown killer, 7, reads as a suicide, and an unknown victim shows no line at all. Kind 19
  // means here that the victim left, though OnKill gives it an ordinary kill text.
  const Case kCases[] = {
      {2, 1, 3, {"p1\\w fried p2 "}},
      {2, 2, 3, {"p2\\w killed himself"}},
      {2, 7, 3, {"p2\\w killed himself"}},
      {2, 1, 19, {"p2\\w has left the game\\w"}},
      {7, 1, 3, {}},
  };
  Player(1);
  Player(2);
  for (const Case& c : kCases) {
    console.lines.clear();
    game->PostDeathMessage(c.victim, c.killer, c.kind);
    EXPECT_EQ(console.lines, c.lines) << c.victim << " " << c.killer << " " << c.kind;
  }
}

// In the first case player 1 goes from 2 to 3 and wins. In the second, player 1 already stands at
// 3 when player 2 reaches it, so two share the limit and nobody wins.
TEST_F(MatchRules, ADeathmatchToThreeEndsWithItsBannerAndRestarts) {
  struct Case {
    const char* what;
    int scoresBefore[3];
    uint32_t killer;  // kills player 3 with a bolt
    const char* banner;
    uint32_t winnerId;  // 0 none
  };
  const Case kCases[] = {
      {"the third kill wins", {2, 0, 0}, 1, "p1 wins!", 1},
      {"two players on three at once draw", {3, 2, 0}, 2, "\\RDRAW!", 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    Rules(kGameDeathmatch, 3);
    // Assigned in place, which clears the records and keeps the address the game holds valid.
    console = FakeConsole{};
    Mech* players[3] = {Player(1), Player(2), Player(3)};
    // Scores are written directly, so the win check first sees them at the kill below.
    for (int i = 0; i < 3; ++i) players[i]->score = static_cast<int16_t>(c.scoresBefore[i]);
    game->OnKill(players[2], c.killer, 0);
    EXPECT_EQ(game->matchOver, 1u);
    EXPECT_EQ(game->winner, c.winnerId != 0 ? game->FindPlayer(c.winnerId) : nullptr);
    // A win eliminates the other players; a draw eliminates nobody.
    for (Mech* m : players) EXPECT_EQ(m->eliminated, c.winnerId != 0 && m->playerId != c.winnerId) << m->name;

    // The first call after the end draws the banner and starts its time, so it still returns
    // false.
    EXPECT_FALSE(game->ShowGameOver());
    EXPECT_EQ(console.scoreboard, 1);
    EXPECT_TRUE(sounds.Heard(kSoundClapping));
    ASSERT_EQ(console.banners, std::vector<std::string>{c.banner});
    // Two characters are taken off the length whether or not the banner holds a colour code. "p1
    // wins!" has 8, giving 512 - 6 * 10 * 0.5 = 482; the draw text has 7, giving 487.
    EXPECT_FLOAT_EQ(console.bannerX, 512 - static_cast<float>(std::string(c.banner).size() - 2) * 10 * 0.5f);
    // The match goes on under the banner for ten seconds, then asks for its restart.
    GameTime += 9.9;
    EXPECT_FALSE(game->ShowGameOver());
    EXPECT_EQ(game->RestartRound, 0u);
    // Now 10.1 seconds in. This call returns true once and drops matchOver, so the next one
    // returns false again, while RestartRound stays set until it is cleared by hand below.
    GameTime += 0.2;
    EXPECT_TRUE(game->ShowGameOver());
    EXPECT_EQ(game->RestartRound, 1u);
    EXPECT_EQ(game->matchOver, 0u);
    EXPECT_EQ(console.scoreboard, 0);
    EXPECT_FALSE(game->ShowGameOver());
    game->RestartRound = 0;
    for (Mech* m : players) m->remove = 1;
    game->UpdateObjects();
  }
}

// Both players start with two lives. The first kill leaves player 2 one life and the match
// running; the second eliminates that player, which leaves a single player and ends it.
TEST_F(MatchRules, LastManStandingEndsWithOnePlayerLeft) {
  Rules(kGameLastManStanding, 2);
  Mech* a = Player(1);
  Mech* b = Player(2);
  game->OnKill(b, 1, 0);
  EXPECT_EQ(game->matchOver, 0u);
  game->OnKill(b, 1, 0);
  EXPECT_EQ(b->eliminated, 1);
  EXPECT_EQ(game->matchOver, 1u);
  EXPECT_EQ(game->winner, a);
  // The view turns to the winner as the match ends.
  EXPECT_EQ(game->followed, a);
  game->ShowGameOver();
  EXPECT_EQ(console.banners, std::vector<std::string>{"p1 wins!"});
}

TEST_F(MatchRules, CaptureTheOrbBannerNamesTheTeamAtTheLimit) {
  struct Case {
    uint32_t red, blue;
    const char* banner;
  };
  // With both teams at the limit red is named, so equal scores there are not a draw.
  const Case kCases[] = {
      {5, 1, "\\RRed\\W Team Wins!"}, {1, 5, "\\BBlue\\W Team Wins!"}, {5, 5, "\\RRed\\W Team Wins!"}};
  for (const Case& c : kCases) {
    Rules(kGameTypeCaptureTheOrb, 5);
    console = FakeConsole{};
    game->teamScore[Game::kRedScore] = c.red;
    game->teamScore[Game::kBlueScore] = c.blue;
    game->CheckWin();
    EXPECT_EQ(game->matchOver, 1u);
    game->ShowGameOver();
    EXPECT_EQ(console.banners, std::vector<std::string>{c.banner});
    // The banner's time has not run out, so its end and the match-over flag are reset by hand;
    // otherwise the next case would begin inside this one's banner.
    game->matchOver = 0;
    game->bannerEnd = 0;
  }
  // A time limit ends the match with neither team at the limit: a draw.
  Rules(kGameTypeCaptureTheOrb, 5);
  console = FakeConsole{};
  game->teamScore[Game::kRedScore] = game->teamScore[Game::kBlueScore] = 0;
  game->timeLimitSeconds = 60;
  // One second past the limit. CheckWin is not called here: ShowGameOver itself notices the time,
  // ends the match and returns false because the banner has only begun.
  GameTime = 61;
  EXPECT_FALSE(game->ShowGameOver());
  EXPECT_EQ(console.banners, std::vector<std::string>{"\\RDRAW!"});
}

// Kills still score, five against a limit of three, and the clock runs far past its 60 seconds.
// Neither sets a winner, ends the match or draws a banner while the state is that of a host.
TEST_F(MatchRules, AHostedMatchIsNeverDecidedByScoreOrTime) {
  Rules(kGameDeathmatch, 3, kAppStateHost);
  Mech* a = Player(1);
  Mech* b = Player(2);
  for (int kill = 0; kill < 5; ++kill) game->OnKill(b, 1, 0);
  EXPECT_EQ(a->score, 5);
  game->timeLimitSeconds = 60;
  GameTime = 1000;
  EXPECT_FALSE(game->ShowGameOver());
  EXPECT_EQ(game->matchOver, 0u);
  EXPECT_EQ(game->winner, nullptr);
  EXPECT_TRUE(console.banners.empty());
}

TEST_F(MatchRules, ScoreboardOrderIsByScoreWithTiesInListOrder) {
  struct Case {
    std::vector<int> scores;      // of players 1, 2, ... as added
    std::vector<uint32_t> order;  // ids after the sort
  };
  // The newest player is listed first, so player n leads before the sort.
  const Case kCases[] = {
      {{1, 2, 3}, {3, 2, 1}},
      {{3, 2, 1}, {1, 2, 3}},
      {{2, 5, 2, 5}, {4, 2, 3, 1}},
      {{0, -1, 0}, {3, 1, 2}},
  };
  for (const Case& c : kCases) {
    std::vector<Mech*> players;
    for (size_t i = 0; i < c.scores.size(); ++i) {
      players.push_back(Player(static_cast<uint32_t>(i + 1)));
      players.back()->score = static_cast<int16_t>(c.scores[i]);
    }
    // The sort relinks the object list itself, so the order is read back from the list and the
    // count shows that no mech was lost on the way.
    game->SortPlayersByScore();
    std::vector<uint32_t> order;
    for (GameObject* o = game->objectList.Head(); o != nullptr && o->kind == kKindMech; o = o->list.next)
      order.push_back(static_cast<Mech*>(o)->playerId);
    EXPECT_EQ(order, c.order);
    EXPECT_EQ(game->objectList.Count(), c.scores.size());
    for (Mech* m : players) m->remove = 1;
    game->UpdateObjects();
  }
}

// A network player takes the id the host gives it: its IPv4 address.
TEST_F(MatchRules, PlayersAreFoundByTheirIds) {
  // The top bit is set, so the id has to be kept and compared as a full unsigned 32-bit value.
  constexpr uint32_t kAddress = 0xC0A80017;
  Mech* remote = game->AddPlayer(kAddress, "far", 0, 0, 4);
  Mech* local = game->AddPlayer(kLocalPlayerId, "near", 0, 0, 1);
  EXPECT_EQ(game->FindPlayer(kAddress), remote);
  EXPECT_EQ(game->FindPlayer(kLocalPlayerId), local);
  EXPECT_EQ(game->FindPlayer(1), nullptr);
  // The remote player is in play at once, while the local one is added inactive.
  EXPECT_EQ(remote->active, 1);
  EXPECT_EQ(local->active, 0);
  EXPECT_EQ(game->playerCount, 2);
}

// Bots are added before the local player: they take the ids 1, 2, 3 and enter 6, 8, 10
// seconds after the start.
TEST_F(MatchRules, BotsTakeThePlayerCountAsIdAndEnterOneAfterAnother) {
  Rules(kGameLastManStanding, 2);
  game->objectPool.DeleteAll();
  ASSERT_TRUE(game->objectPool.Preallocate(16, 3, 0, mechRows, projectileRows, nullptr));
  const double start = GameTime;
  for (uint32_t id = 1; id <= 3; ++id) {
    ASSERT_TRUE(game->AddBot());
    Mech* bot = game->FindPlayer(id);
    ASSERT_NE(bot, nullptr);
    EXPECT_TRUE(bot->IsBot());
    EXPECT_EQ(bot->active, 0);
    EXPECT_DOUBLE_EQ(bot->respawnTime, start + 4 + 2 * id);
    EXPECT_EQ(bot->score, 2) << "a life per point of the limit";
  }
  // The local player keeps its own fixed id instead of the next count, so it does not clash with
  // the bots' ids.
  Mech* local = game->AddPlayer(kLocalPlayerId, "me", 0, 0, 1);
  ASSERT_NE(local, nullptr);
  EXPECT_EQ(game->playerCount, 4);
  EXPECT_EQ(game->FindPlayer(kLocalPlayerId), local);
  std::srand(1);  // each bot seeded the generator; back to the seed a program starts with
}

TEST_F(MatchRules, TheSpeedCodesWorkOnlyWhereTheyMay) {
  struct Case {
    const char* code;
    int times;
    uint32_t state;
    uint32_t speed;
  };
  // A finished code changes the speed by 25: eight give 100 + 200 = 300, and 99 stop at the
  // ceiling of 1500. Slowing down stops at 25, which the third of the nine codes already reaches.
  // In GOGOQUICK the second GO must count as a new beginning. The short codes need practice, the
  // long one a host.
  const Case kCases[] = {
      {"GOQUICK", 8, kAppStatePractice, 300},
      {"GOQUICK", 8, kAppStateHost, 100},
      {"GOQUICK", 99, kAppStatePractice, 1500},
      {"GOCRAWL", 9, kAppStatePractice, 25},
      {"GOGOQUICK", 1, kAppStatePractice, 125},
      {"GOQUIC", 3, kAppStatePractice, 100},
      {"GREETINGSTRAVELLERPLEASEGRANTMEAQUICKLINKTODAYTHANKS", 2, kAppStateHost, 150},
      {"GREETINGSTRAVELLERPLEASEGRANTMEAQUICKLINKTODAYTHANKS", 2, kAppStatePractice, 100},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.code) + " x" + std::to_string(c.times));
    game->AppState = c.state;
    // The speed is a global, so it is set anew for each case; the last case leaves it at 100 for
    // the tests that follow.
    GameSpeedPercent = 100;
    // Forgets keys typed in the case before, such as an unfinished GOQUIC that the next letter
    // could complete.
    game->typedCodes = {};
    for (int i = 0; i < c.times; ++i)
      for (const char* k = c.code; *k != '\0'; ++k) game->HandleTypedCode(*k);
    EXPECT_EQ(GameSpeedPercent, c.speed);
  }
}

TEST_F(MatchRules, TheSpectatorFollowsPlayersInPlayAndMovesInsideTheMap) {
  Player(1)->eliminated = 1;
  Mech* second = Player(2);
  game->spectating = 1;
  // The middle of a map 1260 across, two sectors of 630.
  game->viewCentre = {630, 630};
  // Free view: up and right stop 384 and 512 pixels inside the map's edges.
  game->spectatorCommands = CommandBits::kMoveUp | CommandBits::kMoveRight;
  // The stops are 246 up and 118 right of the start, and 120 moves are enough to reach both. They
  // are half of the 1024 by 768 screen, so the view does not show what lies beyond the map's edge.
  for (int frame = 0; frame < 120; ++frame) game->MoveSpectatorView();
  EXPECT_FLOAT_EQ(game->viewCentre.y, 1260 - 384);
  EXPECT_FLOAT_EQ(game->viewCentre.x, 1260 - 512);
  // Primary fire follows the first player still in the match; secondary fire lets go.
  game->spectatorCommands = CommandBits::kPrimaryFire;
  game->MoveSpectatorView();
  EXPECT_EQ(game->following, 1);
  EXPECT_EQ(game->followed, second);
  game->spectatorCommands = CommandBits::kSecondaryFire;
  game->MoveSpectatorView();
  EXPECT_EQ(game->following, 0);
}

}  // namespace
