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
  // Joins a host that never answers, optionally makes a sprite on a layer of its own beside the
  // connect screen, and holds Esc through one pass of the joined state; the counts after it hold
  // the menu that comes back and whatever the attempt left.
  auto giveUp = [&](bool withOwnSprite) {
    MatchSettings settings = Practice("maps\\Absent.hxm");
    settings.role = kAppStateClient;
    EXPECT_TRUE(game->StartMatch(settings, nullptr));
    EXPECT_EQ(IsConnectScreenShown(), 1u);
    if (withOwnSprite) {
      EXPECT_EQ(game->engine.CreateLayers(1), kVkOk);
      ___VKSPRITE___* sprite = nullptr;
      EXPECT_EQ(game->engine.CreateSpriteBase(sprite, 0, 0, 1, SpriteCaps::Basic), kVkOk);
    }
    Splash splash(game->engine);
    EXPECT_TRUE(plat::InjectInputLine("key down Escape"));
    const StateResult result = RunStateWork(*game, splash, nullptr);
    EXPECT_TRUE(plat::InjectInputLine("key up Escape"));
    EXPECT_EQ(result, StateResult::Continue);
    EXPECT_EQ(game->AppState, uint32_t{kAppStateMenu});
    EXPECT_EQ(IsLoadScreenIdle(), 1u);
    const Counts after = EngineCounts();
    TheMenuSystem.Shutdown();
    return after;
  };
  const Counts menuOnly = giveUp(false);
  // The attempt's own sprite and layer go with it: only the menu's are left.
  EXPECT_EQ(giveUp(true), menuOnly);
  EXPECT_EQ(EngineCounts(), before);
  TheMenuSystem = MenuSystem{};
}

}  // namespace
