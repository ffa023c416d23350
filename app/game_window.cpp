/*
 * Routes the game window's messages to the Game kept in the window's user data. Keys and
 * characters go to the key handlers, a click or wheel turn becomes a menu flag or a command bit,
 * and size, paint and full-screen requests go to the engine. Whatever a case does not answer falls
 * through to the default procedure. LoadingPumpActive decides whether close and destroy requests
 * count, since they can arrive in the middle of a load.
 */
#include "app/game_window.h"

#include "app/display_switch.h"
#include "app/game_keys.h"
#include "app/message_pumps.h"
#include "app/shell_state.h"
#include "frontend/loading_screens.h"
#include "frontend/menu_system.h"
#include "frontend/point_in_rect.h"
#include "game/game.h"
#include "platform/gdi.h"
#include "platform/window.h"

namespace {

constexpr int kIdealWidth = 1024;
constexpr int kIdealHeight = 768;
constexpr unsigned long kPaintBltFlags = 44;
constexpr UINT WM_PAINTICON = 38;

// ShowCursor moves a counter by one and returns it, so the loop runs until the count reaches 1,
// however many hides came before: from -2 it takes three calls.
void ShowSystemCursor() {
  while (plat::ShowCursor(true) < 1) {
  }
}

void HideSystemCursor() {
  while (plat::ShowCursor(false) > 0) {
  }
}

bool Windowed(Game& game) { return game.engine.IsWindowedMode() != 0; }

LRESULT OnPaint(HWND window, Game& game) {
  // BeginPaint and EndPaint validate the window's dirty area even when nothing is drawn; without
  // them Windows would keep sending WM_PAINT.
  plat::PAINTSTRUCT paint;
  plat::BeginPaint(window, &paint);
  plat::EndPaint(window, &paint);
  if (game.engine.IsDeviceActive() && Windowed(game)) {
    game.engine.BltRenderBorder(static_cast<HBRUSH>(plat::GetStockObject(BLACK_BRUSH)));
    game.engine.Blt(kPaintBltFlags);
  }
  return 0;
}

LRESULT OnMouseMove(HWND window, Game& game, WPARAM wParam, LPARAM lParam) {
  RECT r;
  game.engine.GetRenderRect(&r);
  r.left -= 1;
  r.top -= 1;
  r.right += 1;
  r.bottom += 1;
  bool inside = PointInRect(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), r);
  uint32_t s = game.AppState;
  // In a window the system cursor is hidden only over the render area, and there it still shows in
  // the pre-game and splash states, under a load screen, and in the menu while the mech preview is
  // up. Full screen hides it everywhere.
  bool ownCursor = inside && s != kAppStatePregame && s != kAppStateSplash && IsLoadScreenIdle() &&
                   (s != kAppStateMenu || !IsMechPreviewShown());
  if (ownCursor || !Windowed(game))
    HideSystemCursor();
  else
    ShowSystemCursor();
  return plat::DefWindowProc(window, WM_MOUSEMOVE, wParam, lParam);
}

LRESULT OnSysKeyDown(Game& game, WPARAM key) {
  // Every other system key (Alt+F4, F10) is swallowed.
  if (key == VK_RETURN) {
    if (Windowed(game))
      SwitchToFullScreen(game);
    else
      SwitchToWindow(game);
  }
  return 0;
}

LRESULT OnWheel(Game& game, WPARAM wParam) {
  int delta = GET_WHEEL_DELTA_WPARAM(wParam);
  if (game.localMech) {
    if (delta < 0) game.AddLocalCommandBit(kCommandBitNextWeapon);
    if (delta > 0) game.AddLocalCommandBit(kCommandBitPreviousWeapon);
  }
  return 0;
}

LRESULT Dispatch(HWND window, Game& game, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY:
      if (!LoadingPumpActive) RequestQuit();
      return 0;
    case WM_SIZE:
      if (game.engine.IsDeviceActive()) game.engine.ChangeRenderAttr(kIdealWidth, kIdealHeight, nullptr, 0, 0);
      return 0;
    case WM_PAINT: return OnPaint(window, game);
    case WM_CLOSE:
      // Passing the message on would let the default procedure destroy the window under the
      // running load.
      if (LoadingPumpActive) return 0;
      break;
    case WM_QUIT:
    case WM_ERASEBKGND: return 0;
    case WM_NCMOUSEMOVE:
      if (!Windowed(game)) return 0;
      ShowSystemCursor();
      break;
    case WM_NCLBUTTONDBLCLK:
      if (wParam != HTCAPTION) break;
      SwitchToFullScreen(game);
      return 0;
    case WM_SYSCOMMAND:
      // The system uses the low four bits of the command itself, so they are masked off first:
      // 0xF032, sent for a caption double-click, still matches SC_MAXIMIZE (0xF030).
      if ((wParam & 0xFFF0) != SC_MAXIMIZE) break;
      SwitchToFullScreen(game);
      return 0;
    case WM_SYSKEYDOWN: return OnSysKeyDown(game, wParam);
    case WM_KEYDOWN: HandleGameKeyDown(game, static_cast<int>(wParam)); return 0;
    case WM_CHAR: HandleGameChar(game, static_cast<char>(wParam)); return 0;
    case WM_MOUSEMOVE: return OnMouseMove(window, game, wParam, lParam);
    case WM_LBUTTONUP: TheMenuSystem.click = 1; return 0;
    case WM_MOUSEWHEEL: return OnWheel(game, wParam);
  }
  return plat::DefWindowProc(window, message, wParam, lParam);
}

}  // namespace

LRESULT GameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
    plat::SetWindowUserData(window, create ? create->lpCreateParams : nullptr);
    return plat::DefWindowProc(window, message, wParam, lParam);
  }
  auto* game = static_cast<Game*>(plat::GetWindowUserData(window));
  // Windows sends some messages before WM_CREATE has stored the Game, so those take the default
  // handling.
  if (!game) return plat::DefWindowProc(window, message, wParam, lParam);
  return Dispatch(window, *game, message, wParam, lParam);
}

// Answering WM_CLOSE here keeps the window alive while the dialog runs. The user data is
// untouched, so GameWindowProc finds its Game again once it is put back.
LRESULT InertWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY:
    case WM_ACTIVATE:
    case WM_SETFOCUS:
    case WM_CLOSE:
    case WM_PAINTICON:
    case WM_ACTIVATEAPP: return 0;
  }
  return plat::DefWindowProc(window, message, wParam, lParam);
}
