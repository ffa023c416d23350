// A spectator's practice match driven the way the program drives it: started from the menu's
// settings, run by main-loop passes, left for the menu again.
#include "app/main_loop.h"
#include "app/shell_state.h"
#include "frontend/menu_system.h"
#include "frontend/splash.h"
#include "platform/time.h"
#include "tests/game_match/match_fixture.h"

namespace {

TEST_F(MatchTest, SpectatorPracticeRunsFromTheMenuAndBackAgain) {
  LinkContentMaps();
  MakeGame();
  plat::VirtualClockEnable(16);
  ASSERT_TRUE(game->InitClock());
  const Counts before = EngineCounts();
  TheMenuSystem = MenuSystem{};
  TheMenuSystem.built = true;
  TheMenuSystem.matchSettings = Practice(game->mapList.front().path);
  game->spectatorRequest = 1;
  game->AppState = kAppStateMenu;
  EXPECT_EQ(StartMenuMatch(*game), StateResult::EndPass);
  EXPECT_EQ(game->AppState, uint32_t{kAppStatePractice});
  EXPECT_EQ(game->spectating, 1);

  Splash splash(game->engine);
  for (int pass = 0; pass < 30; ++pass) ASSERT_TRUE(RunMainLoopPass(*game, splash, nullptr));
  EXPECT_EQ(game->AppState, uint32_t{kAppStatePractice});
  EXPECT_GT(game->engine.GetNumLayers(), 0);

  game->ReturnToMenu = 1;
  ASSERT_TRUE(RunMainLoopPass(*game, splash, nullptr));
  EXPECT_EQ(game->AppState, uint32_t{kAppStateMenu});
  TheMenuSystem.Shutdown();
  ExpectNothingLeft(before);
  plat::VirtualClockDisable();
  TheMenuSystem = MenuSystem{};
}

// A restart plays the next map of the list and stays in the match; leaving then ends it.
TEST_F(MatchTest, ARestartRequestPlaysTheNextMap) {
  LinkContentMaps();
  MakeGame();
  ASSERT_GE(game->mapList.size(), 2u);
  plat::VirtualClockEnable(16);
  ASSERT_TRUE(game->InitClock());
  const Counts before = EngineCounts();
  game->spectatorRequest = 1;
  MatchSettings settings = Practice(game->mapList.front().path);
  ASSERT_TRUE(game->StartMatch(settings, nullptr));
  MenuNeedsInit = 0;
  game->RestartRound = 1;
  Splash splash(game->engine);
  ASSERT_TRUE(RunMainLoopPass(*game, splash, nullptr));
  EXPECT_EQ(game->AppState, uint32_t{kAppStatePractice});
  EXPECT_STREQ(game->matchSettings.mapFile, game->mapList[1].path);
  EXPECT_GT(game->engine.GetNumLayers(), 0);
  EXPECT_EQ(MenuNeedsInit, 0);
  game->EndMatch();
  ExpectNothingLeft(before);
  plat::VirtualClockDisable();
}

}  // namespace
