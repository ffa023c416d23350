// Esc on the connect screen of a joined match that has not connected gives up and goes back to
// the menu, taking with it everything the attempt made.
#include "app/main_loop.h"
#include "frontend/loading_screens.h"
#include "frontend/menu_system.h"
#include "frontend/splash.h"
#include "platform/input_script.h"
#include "tests/game_match/match_fixture.h"

namespace {

TEST_F(MatchTest, EscOnTheConnectScreenGivesUpAndReleasesEverySprite) {
  MakeGame();
  ASSERT_TRUE(game->InitClock());
  const Counts before = EngineCounts();
  MatchSettings settings = Practice("maps\\Absent.hxm");
  settings.role = kAppStateClient;
  ASSERT_TRUE(game->StartMatch(settings, nullptr));
  ASSERT_EQ(IsConnectScreenShown(), 1u);
  // What the attempt made beside the screen: a sprite on a layer of its own.
  ASSERT_EQ(game->engine.CreateLayers(1), kVkOk);
  ___VKSPRITE___* sprite = nullptr;
  ASSERT_EQ(game->engine.CreateSpriteBase(sprite, 0, 0, 1, SpriteCaps::Basic), kVkOk);

  Splash splash(game->engine);
  ASSERT_TRUE(plat::InjectInputLine("key down Escape"));
  const StateResult result = RunStateWork(*game, splash, nullptr);
  ASSERT_TRUE(plat::InjectInputLine("key up Escape"));
  EXPECT_EQ(result, StateResult::Continue);
  EXPECT_EQ(game->AppState, uint32_t{kAppStateMenu});
  EXPECT_EQ(IsLoadScreenIdle(), 1u);
  // The engine answers for old handles: the attempt's sprite no longer is one.
  EXPECT_FALSE(sprite->IsValid());
  EXPECT_EQ(EngineCounts(), before);
  TheMenuSystem.Shutdown();
  TheMenuSystem = MenuSystem{};
}

}  // namespace
