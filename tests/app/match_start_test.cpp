#include "app/main_loop.h"
#include "platform/time.h"
#include "shell_fixture.h"

namespace {

using MatchStart = ShellTest;

// No map can be loaded, so every local match fails to start: the shell must bring the menu
// back rather than run a match that has nothing loaded.
TEST_F(MatchStart, FailedStartRebuildsTheMenu) {
  plat::VirtualClockEnable(16);
  ASSERT_TRUE(game->InitClock());  // counting in the virtual clock's units
  for (uint8_t role : {uint8_t{kAppStatePractice}, uint8_t{kAppStateHost}}) {
    SCOPED_TRACE(int(role));
    game->AppState = kAppStateMenu;
    MenuNeedsInit = 0;
    TheMenuSystem = MenuSystem{};
    TheMenuSystem.built = true;
    TheMenuSystem.matchSettings.role = role;
    TheMenuSystem.matchSettings.startFlag = 1;
    EXPECT_EQ(StartMenuMatch(*game), StateResult::EndPass);
    EXPECT_EQ(game->AppState, kAppStateMenu);
    EXPECT_EQ(MenuNeedsInit, 1u);
    EXPECT_FALSE(game->input.IsCaptured());
    EXPECT_EQ(TheMenuSystem.matchSettings.startFlag, 0u);
    EXPECT_GE(TheMenuSystem.slideOutOffset, 1000.f);  // the menu slid out first
    EXPECT_GE(plat::ShowCursor(true), 2);             // the cursor is back
    plat::ShowCursor(false);
  }
  plat::VirtualClockDisable();
}

}  // namespace
