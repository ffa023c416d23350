#include "app/main_loop.h"

#include <csignal>
#include <cstdio>

#include "app/globals.h"
#include "app/message_pumps.h"
#include "frontend/splash.h"
#include "game/protocol/match_network.h"
#include "platform/time.h"
#include "shell_fixture.h"

namespace {

class MainLoop : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    plat::VirtualClockEnable(16);
    ASSERT_TRUE(game->InitClock());
  }
  void TearDown() override {
    plat::VirtualClockDisable();
    ShellTest::TearDown();
  }
};

// The leave and restart requests, seen at the end of a pass in each match state.
TEST_F(MainLoop, LeaveAndRestartRequests) {
  struct Case {
    uint32_t state;
    bool returnToMenu, restart;
    uint32_t stateAfter;
  };
  const Case kCases[] = {
      {kAppStatePractice, true, false, kAppStateMenu},      {kAppStateHost, true, false, kAppStateMenu},
      {kAppStatePractice, false, true, kAppStateMenu},  // the next map cannot be read: the menu comes back
      {kAppStatePractice, true, true, kAppStateMenu},   // leaving wins over restarting
      {kAppStatePractice, false, false, kAppStatePractice},
  };
  // The only map of the list is gone, so every restart here fails to start its match.
  game->mapList.assign(1, MapListEntry{});
  std::snprintf(game->mapList[0].path, sizeof game->mapList[0].path, "maps//missing.hxm");
  Splash splash(game->engine);
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.state << " " << c.returnToMenu << " " << c.restart);
    game->AppState = c.state;
    game->ReturnToMenu = c.returnToMenu;
    game->RestartRound = c.restart;
    game->input.SetCapture(true);
    game->SetRadarOffset(7, 7);
    MenuOpeningInsets = {};
    MenuNeedsInit = 0;
    ASSERT_TRUE(RunMainLoopPass(*game, splash, nullptr));
    EXPECT_EQ(game->AppState, c.stateAfter);
    EXPECT_EQ(game->ReturnToMenu, 0);
    EXPECT_EQ(game->RestartRound, 0u);  // ending the match clears both requests
    if (c.returnToMenu) {
      EXPECT_FALSE(game->input.IsCaptured());
      EXPECT_EQ(MenuOpeningInsets.vertical, 384);
      EXPECT_EQ(MenuOpeningInsets.horizontal, 512);
    } else if (c.restart) {
      EXPECT_EQ(game->radarOffset[0], -500);
      EXPECT_EQ(game->radarOffset[1], 0);
      EXPECT_EQ(MenuNeedsInit, 1) << "the failed restart rebuilds the menu";
      EXPECT_FALSE(game->input.IsCaptured());
    }
  }
}

// A host that leaves its match shuts its server down, so the port is free for the next one.
TEST_F(MainLoop, LeavingAHostedMatchStopsTheServer) {
  TheNetServer.SetPortsForTests(28431, 28432);
  ASSERT_EQ(TheNetServer.Start(), nullptr);
  ASSERT_TRUE(TheNetServer.IsRunning());
  Splash splash(game->engine);
  game->AppState = kAppStateHost;
  game->ReturnToMenu = 1;
  ASSERT_TRUE(RunMainLoopPass(*game, splash, nullptr));
  EXPECT_FALSE(TheNetServer.IsRunning());
  EXPECT_EQ(game->AppState, kAppStateMenu);
}

TEST_F(MainLoop, QuitEndsThePassAndSplashHandsOverToTheMenu) {
  Splash splash(game->engine);
  game->GameStartTick = GameTickNow();
  int passes = 0;
  while (game->AppState == kAppStateSplash && passes < 100000) {
    ASSERT_TRUE(RunMainLoopPass(*game, splash, nullptr));
    ++passes;
  }
  EXPECT_EQ(game->AppState, kAppStateMenu);
  EXPECT_EQ(MenuNeedsInit, 1u);
  EXPECT_GT(GameTime, 15.0);
  plat::PostQuitMessage(0);
  EXPECT_FALSE(RunMainLoopPass(*game, splash, nullptr));
}

// A load ends inside a pass, so the close the next pass takes is the first one after it.
TEST_F(MainLoop, ACloseTakenRightAfterALoadEndsTheProgram) {
  using Pump = void (*)();
  for (Pump loadingPump : {&PumpMessagesWithMechScreen, &PumpMessagesWithLoadScreen}) {
    Splash splash(game->engine);
    loadingPump();
    plat::PostMessage(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(RunMainLoopPass(*game, splash, nullptr));
    EXPECT_FALSE(plat::IsWindow(window));
    EXPECT_TRUE(QuitRequested.load());
    ResetShellFlags();
    window = plat::CreateWindow({.title = "Hexarm", .proc = GameWindowProc, .createParam = game.get()});
    ASSERT_NE(window, nullptr);
    game->window = window;
  }
}

// The window system's handler of termination signals is in place once a window exists.
bool TerminationIsHandled() {
  struct sigaction current {};
  sigaction(SIGTERM, nullptr, &current);
  return current.sa_handler != SIG_DFL && current.sa_handler != SIG_IGN;
}

// The window refuses closes while a load pumps its messages; a termination signal taken then
// still ends the program once the load is over, at any point of it.
TEST_F(MainLoop, ATerminationSignalDuringALoadEndsTheProgramAfterIt) {
  if (!TerminationIsHandled()) GTEST_SKIP() << "no handler of SIGTERM on this video driver";
  using Pump = void (*)();
  for (Pump loadingPump : {&PumpMessagesWithMechScreen, &PumpMessagesWithLoadScreen}) {
    for (int pumpsAfterSignal : {1, 2, 5}) {
      SCOPED_TRACE(testing::Message() << pumpsAfterSignal << " loading pumps after the signal");
      Splash splash(game->engine);
      loadingPump();
      std::raise(SIGTERM);
      for (int i = 0; i < pumpsAfterSignal; ++i) loadingPump();
      EXPECT_TRUE(plat::IsWindow(window));
      EXPECT_FALSE(QuitRequested.load());
      EXPECT_FALSE(RunMainLoopPass(*game, splash, nullptr));
      EXPECT_FALSE(plat::IsWindow(window));
      ResetShellFlags();
      window = plat::CreateWindow({.title = "Hexarm", .proc = GameWindowProc, .createParam = game.get()});
      ASSERT_NE(window, nullptr);
      game->window = window;
    }
  }
}

}  // namespace
