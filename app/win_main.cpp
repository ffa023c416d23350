#include "app/win_main.h"

#include <cstdlib>
#include <string>

#include "app/game_window.h"
#include "app/globals.h"
#include "app/main_loop.h"
#include "app/screen_links.h"
#include "app/shell_state.h"
#include "base/quit_request.h"
#include "frontend/splash.h"
#include "game/game.h"
#include "game/protocol/match_network.h"
#include "net/net_hooks.h"
#include "platform/time.h"
#include "platform/window.h"
#include "pregame/log_window.h"
#include "pregame/pregame_run.h"

namespace {

// Used when the window system reports no screen size.
constexpr int kFallbackScreenWidth = 1024;
constexpr int kFallbackScreenHeight = 768;

HWND CreateGameWindow(Game& game) {
  int screenW = plat::GetSystemMetrics(SM_CXSCREEN);
  int screenH = plat::GetSystemMetrics(SM_CYSCREEN);
  if (screenW <= 0 || screenH <= 0) {
    screenW = kFallbackScreenWidth;
    screenH = kFallbackScreenHeight;
  }
  plat::WindowDesc desc;
  desc.title = "Hexarm";
  desc.style = WS_OVERLAPPEDWINDOW;
  desc.width = screenW / 2;
  desc.height = screenH / 2;
  desc.x = (screenW - desc.width) / 2;
  desc.y = (screenH - desc.height) / 2;
  desc.proc = GameWindowProc;
  desc.createParam = &game;
  return plat::CreateWindow(desc);
}

void SetNetworkDefaults() {
  TheNetServer.SetStateBlobInterval(netdefaults::kServerStateBlobIntervalMs);
  TheNetClient.SetStateBlobInterval(netdefaults::kClientStateBlobIntervalMs);
  // The main loop pumps both peers itself rather than giving them threads.
  TheNetServer.SetMode(NetPumped);
  TheNetClient.SetMode(NetPumped);
  TheNetServer.SetNetVersion(netdefaults::kNetVersion);
  TheNetClient.SetNetVersion(netdefaults::kNetVersion);
  // Pumped peers log from the main thread, so their lines can go to the start-up log.
  SetNetLog([](std::string_view text) { LogLine(std::string(text).c_str()); });
}

// Start-up once the pre-game dialog has been left: window, input, display, clock, network.
bool StartUp(Game& game, void* instance, int showCommand) {
  HWND window = CreateGameWindow(game);
  if (!window) return false;
  plat::ShowWindow(window, showCommand);
  // Shown after the log window, the game window still takes the keys.
  plat::SetActiveWindow(window);
  plat::UpdateWindow(window);
  game.window = window;
  LinkScreens(game);
  LogLine("Initializing DirectInput...");
  game.input.Init(window, instance);
  LogLine("...SUCCESS\r\n");
  game.ApplySoundSwitches();
  LogLine("Initializing VELDRAKON...");
  game.ActivateDisplay();
  LogLine("...SUCCESS\r\n");
  game.InitClock();
  SetNetworkDefaults();
  return true;
}

// The status of a run that a fatal error ended.
constexpr int kFatalExitStatus = 1;

// A quit asked before the game's window opens: in the pre-game dialog or while the engine's
// logo splash showed (its close, a termination signal).
bool QuitBeforeStart() {
  MSG quit;
  return plat::PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE);
}

int RunGame(Game& game, void* instance, int showCommand) {
  if (QuitBeforeStart()) return 0;
  // The scan runs here rather than in the global Game's constructor, so that nothing runs
  // before main and a fatal error ends the run before any window, input or display opens.
  game.ScanMaps();
  if (QuitRequested.load()) return 0;
  std::srand(plat::TickCount());
  CreateLogWindow(instance, &game.engine);
  if (RunPregame(instance, game) != 0 || QuitBeforeStart()) return 0;
  if (!StartUp(game, instance, showCommand)) return 0;
  game.GameStartTick = GameTickNow();
  FrameRate = kStartFrameRate;
  Splash splash(game.engine);
  MenuOpeningInsets = kMenuOpeningInsetsFull;
  while (RunMainLoopPass(game, splash, instance)) {
  }
  return 0;
}

}  // namespace

int WinMain(void* instance, void*, char*, int showCommand) {
  int result = RunGame(TheGame, instance, showCommand);
  // The sound-cache thread must not outlive the sound engine it fills.
  TheGame.StopSoundCacheThread();
  DestroyLogWindow();
  return result != 0 || !FatalErrorShown.load() ? result : kFatalExitStatus;
}
