// The menu state: sound caching on the first entry, building the menu, its frame, and the
// hand-over to a match.
#include <cstdio>

#include "app/frame_limiter.h"
#include "app/main_loop.h"
#include "app/message_pumps.h"
#include "app/shell_state.h"
#include "base/log_line.h"
#include "base/registry_settings.h"
#include "frontend/loading_screens.h"
#include "frontend/map_preview.h"
#include "frontend/menu_system.h"
#include "game/game.h"
#include "platform/message_box.h"
#include "platform/time.h"
#include "platform/window.h"

namespace {

constexpr uint32_t kMenuRate = 200;
constexpr uint32_t kSlideOutRate = 100;
constexpr float kSlideOutEnd = 1000;
constexpr double kSlideOutSpeed = 1420;  // panel units per second
constexpr long kMenuMinWidth = 640;
constexpr long kMenuMinHeight = 480;
constexpr int kIdealWidth = 1024;
constexpr int kIdealHeight = 768;
constexpr unsigned long kMatchStartBltFlags = 4;
constexpr char kMatchFailedText[] = "The match could not be started.";

struct CurrentMode {
  long device, mode, width, height, bpp, refresh;
};

CurrentMode ReadCurrentMode(VELDRAKON& engine) {
  CurrentMode m{};
  m.device = engine.GetCurDevice();
  m.mode = engine.GetCurMode();
  m.width = engine.GetModeWidth(unsigned(m.device), unsigned(m.mode));
  m.height = engine.GetModeHeight(unsigned(m.device), unsigned(m.mode));
  m.bpp = engine.GetModeBitDepth(unsigned(m.device), unsigned(m.mode));
  m.refresh = engine.GetModeRefreshRate(unsigned(m.device), unsigned(m.mode));
  return m;
}

void Activate(Game& game, long device, long mode) {
  game.engine.ActivateDevice(game.window, unsigned(device), int(mode), kIdealWidth, kIdealHeight, nullptr, 1, 1);
}

// The menu needs at least 640 x 480 in full screen.
void EnsureMenuResolution(Game& game) {
  if (game.engine.IsWindowedMode()) return;
  CurrentMode m = ReadCurrentMode(game.engine);
  // Either side being too small is enough: 800 x 400 fails on its height alone.
  if (m.width >= kMenuMinWidth && m.height >= kMenuMinHeight) return;
  MenuLowResMode = 1;
  Activate(game, m.device, game.engine.FindNearestMode(unsigned(m.device), 640, 480, int(m.bpp), 60));
}

// False when the program must end while the sounds were being cached.
bool CacheSoundsOnce(Game& game) {
  // With sound off this returns without marking the sounds ready, so each menu pass checks again
  // and caching can still start once sound is enabled.
  if (SoundsReady.load(std::memory_order_acquire) || !game.IsSoundEnabled()) return true;
  LogLine("Initializing AURIVOLANT...");
  BeginMechPreviewScreen();
  if (!game.StartSoundCacheThread()) return true;  // the next menu pass tries again
  // PumpMessages keeps the window responsive during the wait and shuts the menu down itself on a
  // quit. On success the preview screen stays up, so that it can go on animating while the menu is
  // built; RunMenuState takes it down.
  while (!SoundsReady.load(std::memory_order_acquire)) {
    UpdateMechPreviewScreen();
    if (PumpMessages()) {
      EndMechPreviewScreen();
      return false;
    }
    plat::Sleep(1);
  }
  LogLine("...SUCCESS\r\n");
  return true;
}

void SlideMenuOut(Game& game) {
  TheMenuSystem.streamCancel = 1;
  while (TheMenuSystem.slideOutOffset < kSlideOutEnd) {
    game.Tick();
    // Dividing by the frame rate keeps the slide equally long at any rate: at 100 frames per
    // second each frame adds 14.2 units, so from 0 it passes 1000 on frame 71, after about 0.7
    // seconds.
    TheMenuSystem.slideOutOffset += static_cast<float>(kSlideOutSpeed / FrameRate);
    TheMenuSystem.Frame();
    LimitFrameRate(game, kSlideOutRate);
  }
}

void RestoreConfiguredMode(Game& game) {
  if (game.engine.IsWindowedMode()) return;
  CurrentMode m = ReadCurrentMode(game.engine);
  // Only the size is compared, so a mode that differs just in depth or refresh rate stays as it
  // is.
  if (m.width != long(WIDTH) || m.height != long(HEIGHT)) {
    long mode = game.engine.FindNearestMode(unsigned(m.device), int(WIDTH), int(HEIGHT), int(BPP), int(REFRESH));
    if (game.engine.ActivateDevice(game.window, unsigned(m.device), int(mode), kIdealWidth, kIdealHeight, nullptr, 1,
                                   1) < 0)
      Activate(game, m.device, -1);
  }
  game.engine.ClearBackRender(0, 0, 0);
  game.engine.Blt(kMatchStartBltFlags);
  game.engine.ClearBackRender(0, 0, 0);
}

void LogMatchStart(const Game& game) {
  char line[160];
  if (game.AppState == kAppStateClient) {
    // Network order puts the first octet at the lowest address, so reading byte by byte prints the
    // address correctly on any machine: 7F 00 00 01 gives 127.0.0.1.
    const auto* a = reinterpret_cast<const uint8_t*>(&game.matchSettings.hostAddress);  // network order
    std::snprintf(line, sizeof line, "Joining the match of %u.%u.%u.%u", a[0], a[1], a[2], a[3]);
  } else {
    std::snprintf(line, sizeof line, "Match started on %s, players: %u, %s", game.matchSettings.mapFile,
                  unsigned{game.playerCount}, game.localMech ? "our own mech among them" : "we spectate");
  }
  LogLine(line);
}

}  // namespace

// A match that failed to start leaves nothing behind and brings the menu back.
void RecoverFromFailedStart(Game& game) {
  // The match is ended while AppState still has the value the failed start left; only then does
  // the state become the menu's.
  game.EndMatch();
  game.input.SetCapture(false);
  while (plat::ShowCursor(true) < 1) {
  }
  MenuNeedsInit = 1;
  game.AppState = kAppStateMenu;
  MenuOpeningInsets = kMenuOpeningInsetsFull;
  LogLine(kMatchFailedText);
  // The box comes last because it dispatches window messages while it is open, and the window
  // procedure must already see the menu state.
  plat::MessageBox(game.window, kMatchFailedText, "Hexarm", MB_OK);
}

StateResult StartMenuMatch(Game& game) {
  // The slide still draws menu frames, so the map preview and the menu can be torn down only after
  // it. The match settings are read from the menu object after its shutdown, so Shutdown must
  // leave them intact.
  SlideMenuOut(game);
  MapPreview::Unload();
  TheMenuSystem.Shutdown();
  if (!game.StartMatch(TheMenuSystem.matchSettings, PumpMessagesWithLoadScreen)) {
    RecoverFromFailedStart(game);
    return StateResult::EndPass;
  }
  LogMatchStart(game);
  RestoreConfiguredMode(game);
  // Success and failure both end the pass here, so leave requests and peer pumping wait for the
  // next pass, which also clears the LoadingPumpActive set during loading.
  return StateResult::EndPass;
}

StateResult RunMenuState(Game& game) {
  if (game.input.IsCaptured()) game.input.SetCapture(false);
  EnsureMenuResolution(game);
  if (!CacheSoundsOnce(game)) return StateResult::Quit;
  if (MenuNeedsInit == 1) {
    LogLine("Initializing Menu...");
    // The pump passed here sets LoadingPumpActive, so close requests are ignored from its first
    // call until the next main loop pass clears the flag.
    TheMenuSystem.Init(PumpMessagesWithMechScreen);
    LogLine("...SUCCESS\r\n");
    MenuNeedsInit = 0;
  }
  // This runs on every pass, which also covers a preview screen left up when the sound-cache
  // thread did not start.
  EndMechPreviewScreen();
  // Undoes the cancel that SlideMenuOut sets when a match begins.
  TheMenuSystem.streamCancel = 0;
  LimitFrameRate(game, kMenuRate);
  TheMenuSystem.Frame();
  if (TheMenuSystem.matchSettings.startFlag == 1) return StartMenuMatch(game);
  return StateResult::Continue;
}
