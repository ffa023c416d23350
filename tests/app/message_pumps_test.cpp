#include "app/message_pumps.h"

#include "shell_fixture.h"

namespace {

using MessagePumps = ShellTest;

TEST_F(MessagePumps, QuitSurvivesALoadingPump) {
  using Pump = void (*)();
  for (Pump loadingPump : {&PumpMessagesWithMechScreen, &PumpMessagesWithLoadScreen}) {
    ResetShellFlags();
    TheMenuSystem.built = true;
    FatalError("The texture file could not be read.");
    loadingPump();  // takes the quit message and drops it
    EXPECT_EQ(LoadingPumpActive, 1u);
    EXPECT_FALSE(DrainQueue());
    LoadingPumpActive = 0;
    EXPECT_TRUE(PumpMessages());
    EXPECT_FALSE(TheMenuSystem.built);  // the menu is shut down on the way out
  }
}

TEST_F(MessagePumps, PumpDispatchesAndReportsQuit) {
  EXPECT_FALSE(PumpMessages());
  plat::PostMessage(window, WM_KEYDOWN, VK_BACK, 0);
  EXPECT_FALSE(PumpMessages());
  EXPECT_EQ(TheMenuSystem.eraseFlags[5], 1u);  // dispatched to the game window
  plat::PostQuitMessage(0);
  EXPECT_TRUE(PumpMessages());
}

}  // namespace
