#include "app/main_loop.h"

#include "app/frame_limiter.h"
#include "app/globals.h"
#include "app/message_pumps.h"
#include "app/peer_pumps.h"
#include "app/shell_state.h"
#include "base/log_line.h"
#include "frontend/loading_screens.h"
#include "frontend/menu_system.h"
#include "game/game.h"
#include "game/protocol/match_network.h"
#include "platform/time.h"

namespace {

constexpr uint32_t kPassRate = 150;
constexpr unsigned long kLeaveMatchBltFlags = 12;
constexpr float kRadarStartOffsetX = -500;

void LeaveNetwork(Game& game) {
  if (game.AppState == kAppStateHost) {
    LogLine("\r\n\r\nShutting down network server...");
    TheNetServer.Stop();
    LogLine("...SUCCESS\r\n");
  } else if (TheNetClient.IsConnected()) {
    LogLine("\r\n\r\nDisconnecting from server...");
    TheNetClient.Disconnect();
    LogLine("Shutting down network client...");
    TheNetClient.Stop();
    LogLine("...SUCCESS\r\n");
  } else if (game.AppState == kAppStateClient) {
    // A join that ends before it connected (refused, or its welcome failed) leaves nothing running.
    TheNetClient.CancelConnect();
    TheNetClient.Stop();
  }
  // A client sent back while the connect or loading screen shows leaves it behind too.
  if (game.AppState == kAppStateClient && !IsLoadScreenIdle()) {
    HideLoadScreen(nullptr);
    HideLoadScreen(nullptr);
  }
  if (game.connectionLost) {
    TheMenuSystem.lostConnectionPopup = 1;
    game.connectionLost = 0;
  }
}

// False when the menu cannot be built again and the program must end.
bool HandleLeaveRequests(Game& game) {
  if (game.ReturnToMenu) {
    LeaveNetwork(game);
    game.engine.Blt(kLeaveMatchBltFlags);
    game.EndMatch();
    if (!TheMenuSystem.Init(nullptr)) return false;
    game.AppState = kAppStateMenu;
    MenuOpeningInsets = kMenuOpeningInsetsFull;
    game.input.SetCapture(false);
  } else if (game.RestartRound) {
    game.EndMatch();
    const bool restarted = game.RestartMatch();
    game.SetRadarOffset(kRadarStartOffsetX, 0);
    // A next map that cannot be played must not leave the game in a match with nothing loaded.
    if (!restarted) RecoverFromFailedStart(game);
  }
  return true;
}

}  // namespace

bool RunMainLoopPass(Game& game, Splash& splash, void* instance) {
  if (game.HasActiveLocalMech()) game.SlideRadarIn();
  // A load ended in the last pass: a close taken from here on is the player's to honour.
  LoadingPumpActive = 0;
  if (PumpMessages()) return false;
  UpdateGameTime(game.GameStartTick);
  game.Tick();
  StateResult result = RunStateWork(game, splash, instance);
  if (result == StateResult::Quit) return false;
  if (result == StateResult::EndPass) return true;
  if (result != StateResult::SkipLowResReset && game.AppState != kAppStateMenu && MenuLowResMode == 1)
    MenuLowResMode = 0;
  if (!HandleLeaveRequests(game)) return false;
  PumpPeers(TheNetClient, TheNetServer);
  LimitFrameRate(game, kPassRate);
  plat::Sleep(0);
  return true;
}
