// Keyboard focus, mouse capture, enabling, child enumeration and the foreground window.
#include <SDL.h>

#include "platform/dialog.h"
#include "platform/dialog_internal.h"
#include "platform/sdl/window_internal.h"
#include "platform/window.h"

namespace plat {
namespace {

// Both handles may outlive their windows, so they are read through GetFocus and GetCapture, which
// answer nullptr for a dead one.
HWND gFocus = nullptr;
HWND gCapture = nullptr;

// False means that fn asked to stop, and it passes up through every level so that the whole walk
// ends.
bool EnumTree(HWND parent, bool (*fn)(HWND, LPARAM), LPARAM param) {
  for (HWND child : GetChildWindows(parent)) {
    if (!fn(child, param)) return false;
    if (!EnumTree(child, fn, param)) return false;
  }
  return true;
}

}  // namespace

HWND SetFocus(HWND window) {
  if (window != nullptr && !IsWindow(window)) return nullptr;
  HWND old = IsWindow(gFocus) ? gFocus : nullptr;
  if (old == window) return old;
  // Stored before any message goes out, so GetFocus already gives the new window inside the
  // WM_KILLFOCUS handler.
  gFocus = window;
  if (old) SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
  // The old window's handler may have moved the focus on already.
  if (window && gFocus == window) SendMessage(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  // The default button's look depends on the focus, so the topmost parent is asked to refresh it.
  // This is skipped when the focus goes to nothing or to a top-level window.
  HWND top = window;
  while (top && GetParent(top)) top = GetParent(top);
  if (top && top != window) ui::UpdateDefaultLook(top);
  return old;
}

HWND GetFocus() { return IsWindow(gFocus) ? gFocus : nullptr; }

HWND SetCapture(HWND window) {
  HWND old = GetCapture();
  gCapture = IsWindow(window) ? window : nullptr;
  return old;
}

bool ReleaseCapture() {
  HWND old = GetCapture();
  // Cleared before the message, so a handler that asks for the capture sees it gone.
  gCapture = nullptr;
  if (old) SendMessage(old, WM_CAPTURECHANGED, 0, 0);
  return true;
}

HWND GetCapture() { return IsWindow(gCapture) ? gCapture : nullptr; }

bool EnableWindow(HWND window, bool enable) {
  if (!IsWindow(window)) return false;
  const DWORD style = GetWindowStyle(window);
  const bool wasDisabled = style & WS_DISABLED;
  // No change means no WM_ENABLE and no repaint.
  if (wasDisabled == !enable) return wasDisabled;
  SetWindowStyle(window, enable ? style & ~WS_DISABLED : style | WS_DISABLED);
  // The style is changed first, so the handlers called from here on already see the window as
  // disabled.
  if (!enable && GetFocus() == window) SetFocus(nullptr);
  if (!enable && GetCapture() == window) ReleaseCapture();
  SendMessage(window, WM_ENABLE, enable ? 1 : 0, 0);
  InvalidateWindow(window);
  return wasDisabled;
}

bool IsWindowEnabled(HWND window) { return IsWindow(window) && !(GetWindowStyle(window) & WS_DISABLED); }

bool EnumChildWindows(HWND parent, bool (*fn)(HWND, LPARAM), LPARAM param) {
  if (!IsWindow(parent) || fn == nullptr) return false;
  EnumTree(parent, fn, param);
  return true;
}

bool SetForegroundWindow(HWND window) {
  if (!IsWindow(window)) return false;
  while (GetParent(window)) window = GetParent(window);
  SetActiveWindow(window);
  if (SDL_Window* native = sdl::NativeWindow(window)) SDL_RaiseWindow(native);
  return true;
}

}  // namespace plat
