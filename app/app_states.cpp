// The work of each application state but the menu's, one pass at a time.
#include "app/frame_limiter.h"
#include "app/game_window.h"
#include "app/globals.h"
#include "app/main_loop.h"
#include "app/shell_state.h"
#include "base/log_line.h"
#include "frontend/loading_screens.h"
#include "frontend/menu_system.h"
#include "frontend/screen_transition.h"
#include "frontend/splash.h"
#include "game/game.h"
#include "game/protocol/match_network.h"
#include "platform/window.h"
#include "pregame/pregame_run.h"

namespace {

constexpr uint32_t kSplashRate = 100;
constexpr char kTransitionFile[] = "textures\\GameFont.tex";
constexpr uint32_t kTransitionMs = 42;

void ReleaseCapture(Game& game) {
  if (game.input.IsCaptured()) game.input.SetCapture(false);
}

StateResult RunPregameAgain(Game& game, void* instance) {
  ReleaseCapture(game);
  while (plat::ShowCursor(true) < 1) {
  }
  plat::SetWindowProc(game.window, InertWindowProc);
  RunPregame(instance, game);
  plat::SetWindowProc(game.window, GameWindowProc);
  plat::ShowWindow(game.window, SW_SHOWNORMAL);
  LogLine("Initializing VELDRAKON...");
  game.ActivateDisplay();
  LogLine("...SUCCESS\r\n");
  LogLine("Initializing DirectInput...");
  game.input.Init(game.window, instance);
  LogLine("...SUCCESS\r\n");
  MenuNeedsInit = 1;
  game.AppState = kAppStateMenu;
  return StateResult::SkipLowResReset;
}

StateResult RunSplash(Game& game, Splash& splash) {
  ReleaseCapture(game);
  if (splash.Run()) {
    game.AppState = kAppStateMenu;
    game.engine.ClearBackRender(0, 0, 0);
    MenuNeedsInit = 1;
  } else {
    LimitFrameRate(game, kSplashRate);
    game.engine.ClearBackRender(0, 0, 0);
    game.engine.Blt(0);
  }
  return StateResult::Continue;
}

void RunHostedMatch(Game& game) {
  game.Update();
  game.Draw();
  HostProcessNetwork(game);
}

// Esc on the connect screen while the client is not connected gives up and goes back to the
// menu. The attempt ends with it: a host that already made a record for it is told, so that
// no mech of a player who left waits there.
bool GiveUpConnecting(Game& game) {
  if (!IsConnectScreenShown() || !(plat::GetKeyState(VK_ESCAPE) & 0x8000) || TheNetClient.IsConnected()) return false;
  TheNetClient.CancelConnect();
  TheNetClient.Stop();
  HideLoadScreen(nullptr);
  HideLoadScreen(nullptr);
  game.engine.UnloadAllTexturePalettes();
  game.engine.ReleaseAllSprites();
  game.engine.RemoveLayer(-2, 0);
  return true;
}

StateResult RunJoinedMatch(Game& game) {
  if (IsLoadScreenIdle()) {
    game.Update();
    game.Draw();
  }
  if (LoadScreenWasAdvanced())
    HideLoadScreen(nullptr);
  else
    UpdateLoadScreen();
  if (GiveUpConnecting(game)) {
    if (!TheMenuSystem.Init(nullptr)) return StateResult::Quit;
    game.AppState = kAppStateMenu;
    MenuOpeningInsets = kMenuOpeningInsetsFull;
    game.input.SetCapture(false);
  } else {
    ClientProcessNetwork(game, AdvanceLoadScreen);
  }
  return StateResult::Continue;
}

void RunPracticeMatch(Game& game) {
  if (!game.ShowGameOver()) {
    game.Update();
    game.Draw();
  }
}

// The panels close and open over the running match; once they have opened, the match proper
// begins.
void RunTransition(Game& game) {
  const long state = ScreenTransition(kTransitionFile, kTransitionMs, &game.engine, 0);
  game.Update();
  game.Draw();
  if (state < 0) game.AppState = TheMenuSystem.matchSettings.role;
}

}  // namespace

StateResult RunStateWork(Game& game, Splash& splash, void* instance) {
  switch (game.AppState) {
    case kAppStatePregame: return RunPregameAgain(game, instance);
    case kAppStateSplash: return RunSplash(game, splash);
    case kAppStateMenu: return RunMenuState(game);
    case kAppStateHost: RunHostedMatch(game); break;
    case kAppStateClient: return RunJoinedMatch(game);
    case kAppStatePractice: RunPracticeMatch(game); break;
    case kAppStateTransition: RunTransition(game); break;
  }
  return StateResult::Continue;
}
