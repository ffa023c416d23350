// SDL events become window messages, key state and device input. Real and scripted events
// both come through TranslateEvent.
#include "platform/sdl/event_translation.h"

#include "platform/input.h"
#include "platform/input_script.h"
#include "platform/sdl/event_keys.h"
#include "platform/sdl/input_feed.h"
#include "platform/sdl/window_cursor.h"
#include "platform/sdl/window_internal.h"
#include "platform/sdl/window_object.h"
#include "platform/time.h"
#include "platform/window.h"

namespace plat::sdl {

void FeedDueScriptEvents();

namespace {

bool gClosedThisPump = false;
// The window a termination signal closes, until it is gone. A procedure may refuse a close
// while it is busy (the game's does while it loads), so the close is told again each time the
// queue has run dry: the signal is never lost, and no drain of the queue is made endless.
// When the window goes, the quit message follows.
HWND gTerminating = nullptr;
bool gQueueRanDry = false;

void RepeatRefusedTermination() {
  if (!gTerminating || !gQueueRanDry) return;
  gQueueRanDry = false;
  PostMessage(gTerminating, WM_CLOSE, 0, 0);
}

void Terminate() {
  if (gClosedThisPump) return;
  gTerminating = InputTarget();
  gQueueRanDry = false;
  if (gTerminating)
    PostMessage(gTerminating, WM_CLOSE, 0, 0);
  else
    PostQuitMessage(0);
}

HWND TargetOf(Uint32 windowId) {
  HWND w = WindowFromNativeId(windowId);
  return w ? w : InputTarget();
}

void UpdateModifierSides(SDL_Scancode sc, bool down) {
  switch (sc) {
    case SDL_SCANCODE_LSHIFT: SetVirtualKeyHeld(VK_LSHIFT, down); break;
    case SDL_SCANCODE_RSHIFT: SetVirtualKeyHeld(VK_RSHIFT, down); break;
    case SDL_SCANCODE_LCTRL: SetVirtualKeyHeld(VK_LCONTROL, down); break;
    case SDL_SCANCODE_RCTRL: SetVirtualKeyHeld(VK_RCONTROL, down); break;
    case SDL_SCANCODE_LALT: SetVirtualKeyHeld(VK_LMENU, down); break;
    case SDL_SCANCODE_RALT: SetVirtualKeyHeld(VK_RMENU, down); break;
    default: return;
  }
  SetVirtualKeyHeld(VK_SHIFT, VirtualKeyHeld(VK_LSHIFT) || VirtualKeyHeld(VK_RSHIFT));
  SetVirtualKeyHeld(VK_CONTROL, VirtualKeyHeld(VK_LCONTROL) || VirtualKeyHeld(VK_RCONTROL));
  SetVirtualKeyHeld(VK_MENU, VirtualKeyHeld(VK_LMENU) || VirtualKeyHeld(VK_RMENU));
}

LPARAM KeyData(const KeyInfo& k, bool down, bool wasDown, bool altHeld) {
  LPARAM l = 1 | (static_cast<LPARAM>(k.scanCode) << 16);
  if (k.extended) l |= KF_EXTENDED_BIT;
  if (altHeld) l |= KF_ALTDOWN_BIT;
  if (!down || wasDown) l |= KF_REPEAT_BIT;
  if (!down) l |= KF_UP_BIT;
  return l;
}

bool MakesCharacter(int vk) { return vk == VK_BACK || vk == VK_RETURN || vk == VK_ESCAPE; }

void TranslateKey(const SDL_KeyboardEvent& e) {
  bool down = e.type == SDL_KEYDOWN;
  KeyInfo k = KeyFromSdl(e.keysym.scancode, e.keysym.sym, (e.keysym.mod & KMOD_NUM) != 0);
  SetInputCodeHeld(k.inputCode, down);
  if (!k.virtualKey) return;
  bool wasDown = VirtualKeyHeld(k.virtualKey) || e.repeat;
  bool altBefore = VirtualKeyHeld(VK_MENU);
  UpdateModifierSides(e.keysym.scancode, down);
  if (k.virtualKey != VK_SHIFT && k.virtualKey != VK_CONTROL && k.virtualKey != VK_MENU)
    SetVirtualKeyHeld(k.virtualKey, down);
  // Alt combinations and F10 are system keys; Ctrl with Alt (AltGr) types normally.
  bool alt = down ? VirtualKeyHeld(VK_MENU) : altBefore;
  bool system = (alt && !VirtualKeyHeld(VK_CONTROL)) || k.virtualKey == VK_F10;
  UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
  HWND target = TargetOf(e.windowID);
  if (!target) return;
  LPARAM data = KeyData(k, down, wasDown, alt && system);
  PostMessage(target, message, static_cast<WPARAM>(k.virtualKey), data);
  if (down && !system && MakesCharacter(k.virtualKey))
    PostMessage(target, WM_CHAR, static_cast<WPARAM>(k.virtualKey), data);
}

// The next code point of UTF-8 text; malformed bytes come back as 0xFFFD and are skipped by
// the caller (the game's characters are single bytes).
uint32_t NextCodePoint(const char*& s) {
  auto b = static_cast<unsigned char>(*s++);
  if (b < 0x80) return b;
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  uint32_t cp = b & (0x3F >> extra);
  for (int i = 0; i < extra; ++i) {
    auto c = static_cast<unsigned char>(*s);
    if ((c & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (c & 0x3F);
    ++s;
  }
  return cp;
}

void TranslateText(const SDL_TextInputEvent& e) {
  HWND target = TargetOf(e.windowID);
  if (!target) return;
  bool alt = VirtualKeyHeld(VK_LMENU) && !VirtualKeyHeld(VK_CONTROL);
  for (const char* s = e.text; *s;) {
    uint32_t cp = NextCodePoint(s);
    if (cp < 0x20 || cp == 0x7F || cp > 0xFF) continue;  // control characters come from keys
    PostMessage(target, alt ? WM_SYSCHAR : WM_CHAR, cp, 1);
  }
}

WPARAM MouseKeys() {
  WPARAM k = 0;
  if (VirtualKeyHeld(VK_LBUTTON)) k |= MK_LBUTTON;
  if (VirtualKeyHeld(VK_RBUTTON)) k |= MK_RBUTTON;
  if (VirtualKeyHeld(VK_MBUTTON)) k |= MK_MBUTTON;
  if (VirtualKeyHeld(VK_XBUTTON1)) k |= MK_XBUTTON1;
  if (VirtualKeyHeld(VK_XBUTTON2)) k |= MK_XBUTTON2;
  if (VirtualKeyHeld(VK_SHIFT)) k |= MK_SHIFT;
  if (VirtualKeyHeld(VK_CONTROL)) k |= MK_CONTROL;
  return k;
}

void TranslateMotion(const SDL_MouseMotionEvent& e) {
  HWND target = TargetOf(e.windowID);
  if (!target) return;
  POINT screen{e.x, e.y};
  ClientToScreen(target, &screen);
  bool warp = TakeWarp(screen);
  SetTrackedCursor(screen);
  if (!warp) FeedMouseMotion(e.xrel, e.yrel, TickCount());
  PostMessage(target, WM_MOUSEMOVE, MouseKeys(), MAKELPARAM(e.x, e.y));
}

struct ButtonRow {
  Uint8 sdl;
  UINT down, up;
  int virtualKey;
  int device;  // the mouse device's button, -1 for none
  int xButton;
};
constexpr ButtonRow kButtons[] = {
    {SDL_BUTTON_LEFT, WM_LBUTTONDOWN, WM_LBUTTONUP, VK_LBUTTON, 0, 0},
    {SDL_BUTTON_RIGHT, WM_RBUTTONDOWN, WM_RBUTTONUP, VK_RBUTTON, 1, 0},
    {SDL_BUTTON_MIDDLE, WM_MBUTTONDOWN, WM_MBUTTONUP, VK_MBUTTON, 2, 0},
    {SDL_BUTTON_X1, WM_XBUTTONDOWN, WM_XBUTTONUP, VK_XBUTTON1, 3, 1},
    {SDL_BUTTON_X2, WM_XBUTTONDOWN, WM_XBUTTONUP, VK_XBUTTON2, -1, 2},
};

void TranslateButton(const SDL_MouseButtonEvent& e) {
  bool down = e.type == SDL_MOUSEBUTTONDOWN;
  for (const ButtonRow& b : kButtons) {
    if (b.sdl != e.button) continue;
    SetVirtualKeyHeld(b.virtualKey, down);
    if (b.device >= 0) FeedMouseButton(b.device, down, TickCount());
    HWND target = TargetOf(e.windowID);
    if (!target) return;
    WPARAM w = MouseKeys() | (static_cast<WPARAM>(b.xButton) << 16);
    PostMessage(target, down ? b.down : b.up, w, MAKELPARAM(e.x, e.y));
    return;
  }
}

void TranslateWheel(const SDL_MouseWheelEvent& e) {
  int notches = e.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.y : e.y;
  if (notches == 0) return;
  int delta = notches * WHEEL_DELTA;
  FeedMouseWheel(delta, TickCount());
  HWND target = TargetOf(e.windowID);
  if (!target) return;
  POINT screen;
  GetCursorPos(&screen);
  PostMessage(target, WM_MOUSEWHEEL, MAKEWPARAM(static_cast<int>(MouseKeys()), delta), MAKELPARAM(screen.x, screen.y));
}

void ReportNewSize(HWND w, int width, int height, WPARAM kind) {
  if (width == w->reportedWidth && height == w->reportedHeight && kind == SIZE_RESTORED) return;
  w->reportedWidth = width;
  w->reportedHeight = height;
  w->needsPaint = true;
  PostMessage(w, WM_SIZE, kind, MAKELPARAM(width, height));
}

void FocusChanged(HWND w, bool gained) {
  SetActive(gained ? w : nullptr);
  NoteFocusChange();
  PostMessage(w, WM_ACTIVATE, gained ? WA_ACTIVE : WA_INACTIVE, 0);
  PostMessage(w, gained ? WM_SETFOCUS : WM_KILLFOCUS, 0, 0);
}

// Window managers take Alt+F4 for themselves and ask the window to close. With Alt held the
// close is told as the key it came from, so the procedure decides as it would for the key
// (the default procedure still closes; a procedure that swallows system keys keeps running).
void PostAltF4(HWND w) {
  constexpr LPARAM kF4ScanCode = 0x3E;
  LPARAM down = 1 | (kF4ScanCode << 16) | KF_ALTDOWN_BIT;
  PostMessage(w, WM_SYSKEYDOWN, VK_F4, down);
  PostMessage(w, WM_SYSKEYUP, VK_F4, down | KF_REPEAT_BIT | KF_UP_BIT);
}

void TranslateWindowEvent(const SDL_WindowEvent& e) {
  HWND w = WindowFromNativeId(e.windowID);
  if (!w) return;
  switch (e.event) {
    case SDL_WINDOWEVENT_EXPOSED: w->needsPaint = true; break;
    case SDL_WINDOWEVENT_MOVED: PostMessage(w, WM_MOVE, 0, MAKELPARAM(e.data1, e.data2)); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
      bool maximized = SDL_GetWindowFlags(w->native) & SDL_WINDOW_MAXIMIZED;
      ReportNewSize(w, e.data1, e.data2, maximized ? SIZE_MAXIMIZED : SIZE_RESTORED);
      break;
    }
    case SDL_WINDOWEVENT_MINIMIZED:
      w->reportedWidth = w->reportedHeight = 0;
      PostMessage(w, WM_SIZE, SIZE_MINIMIZED, 0);
      break;
    // The window system maximised the window (its button or a caption double-click): the
    // program hears it as the maximise command, which it may take for its own meaning.
    case SDL_WINDOWEVENT_MAXIMIZED: PostMessage(w, WM_SYSCOMMAND, SC_MAXIMIZE, 0); break;
    case SDL_WINDOWEVENT_RESTORED: {
      SIZE s = ClientSize(w);
      ReportNewSize(w, s.cx, s.cy, SIZE_RESTORED);
      break;
    }
    case SDL_WINDOWEVENT_LEAVE: {
      POINT screen;
      GetCursorPos(&screen);
      PostMessage(w, WM_NCMOUSEMOVE, HTNOWHERE, MAKELPARAM(screen.x, screen.y));
      break;
    }
    case SDL_WINDOWEVENT_FOCUS_GAINED: FocusChanged(w, true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: FocusChanged(w, false); break;
    case SDL_WINDOWEVENT_CLOSE:
      gClosedThisPump = true;
      if (VirtualKeyHeld(VK_MENU))
        PostAltF4(w);
      else
        PostMessage(w, WM_CLOSE, 0, 0);
      break;
    default: break;
  }
}

}  // namespace

void TranslateEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: TranslateKey(e.key); break;
    case SDL_TEXTINPUT: TranslateText(e.text); break;
    case SDL_MOUSEMOTION: TranslateMotion(e.motion); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: TranslateButton(e.button); break;
    case SDL_MOUSEWHEEL: TranslateWheel(e.wheel); break;
    case SDL_WINDOWEVENT: TranslateWindowEvent(e.window); break;
    // A quit without a window's close (an interrupt or termination signal) closes the window
    // input goes to, so the program ends the way its close button would end it; with no
    // window to close it quits at once.
    case SDL_QUIT: Terminate(); break;
    default: break;
  }
}

void PumpEvents() {
  gClosedThisPump = false;
  RepeatRefusedTermination();
  SDL_Event e;
  while (SDL_PollEvent(&e)) TranslateEvent(e);
  FeedDueScriptEvents();
}

void NoteQueueRanDry() { gQueueRanDry = true; }

void ForgetTermination(HWND window) {
  if (gTerminating != window) return;
  gTerminating = nullptr;
  // The signal asked the program to end, not only this window: a dialog's close goes on to
  // what follows the dialog, so once the closed window is gone the rest quits as well.
  PostQuitMessage(0);
}

Uint16 ScriptedModifiers() {
  Uint16 mod = KMOD_NONE;
  if (VirtualKeyToggled(VK_NUMLOCK)) mod |= KMOD_NUM;
  if (VirtualKeyToggled(VK_CAPITAL)) mod |= KMOD_CAPS;
  if (VirtualKeyHeld(VK_LSHIFT)) mod |= KMOD_LSHIFT;
  if (VirtualKeyHeld(VK_RSHIFT)) mod |= KMOD_RSHIFT;
  if (VirtualKeyHeld(VK_LCONTROL)) mod |= KMOD_LCTRL;
  if (VirtualKeyHeld(VK_RCONTROL)) mod |= KMOD_RCTRL;
  if (VirtualKeyHeld(VK_LMENU)) mod |= KMOD_LALT;
  if (VirtualKeyHeld(VK_RMENU)) mod |= KMOD_RALT;
  return mod;
}

}  // namespace plat::sdl
