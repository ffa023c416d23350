// Windows on SDL: creation, destruction, showing, placing, styles and geometry.
#include <SDL_shape.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <thread>

#include "platform/input_script.h"
#include "platform/sdl/display_internal.h"
#include "platform/sdl/event_translation.h"
#include "platform/sdl/present.h"
#include "platform/sdl/window_cursor.h"
#include "platform/sdl/window_internal.h"
#include "platform/sdl/window_object.h"
#include "platform/window.h"

namespace plat {
namespace sdl {
namespace {

// Means something only once gVideoOpen is true; EnsureVideo sets both.
std::thread::id gVideoThread;
bool gVideoOpen = false;
WindowRegionHooks gRegionHooks;

bool IsTopLevel(HWND w) { return w->native != nullptr; }

void ApplyFrame(HWND w) {
  if (!IsTopLevel(w)) return;
  SDL_SetWindowBordered(w->native, (w->style & WS_CAPTION) ? SDL_TRUE : SDL_FALSE);
  SDL_SetWindowResizable(w->native, (w->style & WS_THICKFRAME) ? SDL_TRUE : SDL_FALSE);
}

// The window starts hidden whatever the style says: CreateWindow shows it after WM_CREATE has been
// handled. The frame bits map as in ApplyFrame, which serves later style changes.
Uint32 CreationFlags(const WindowDesc& d) {
  Uint32 flags = SDL_WINDOW_HIDDEN;
  if (!(d.style & WS_CAPTION)) flags |= SDL_WINDOW_BORDERLESS;
  if (d.style & WS_THICKFRAME) flags |= SDL_WINDOW_RESIZABLE;
  if (d.exStyle & WS_EX_TOPMOST) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
  return flags;
}

int SdlPosition(int v) { return v == CW_USEDEFAULT ? static_cast<int>(SDL_WINDOWPOS_UNDEFINED) : v; }

// SDL opens a shaped window off the screen, so it is placed here; its position is not given to
// SDL, which would otherwise move it back there when the first shape is set. It is made for
// OpenGL at once: an OpenGL renderer would make the window anew, and the new one has no shape.
SDL_Window* MakeShaped(const WindowDesc& d) {
  // A null result, here or from SDL, makes MakeNative fall back to an ordinary window.
  if (!d.shapeable || (d.style & (WS_CAPTION | WS_CHILD))) return nullptr;
  SDL_Window* native = SDL_CreateShapedWindow(d.title.c_str(), 0, 0, std::max(1, d.width), std::max(1, d.height),
                                              CreationFlags(d) | SDL_WINDOW_OPENGL);
  if (native) SDL_SetWindowPosition(native, SdlPosition(d.x), SdlPosition(d.y));
  return native;
}

bool MakeNative(Window* w, const WindowDesc& d) {
  if (!EnsureVideo()) return false;
  w->native = MakeShaped(d);
  if (!w->native)
    w->native = SDL_CreateWindow(d.title.c_str(), SdlPosition(d.x), SdlPosition(d.y), std::max(1, d.width),
                                 std::max(1, d.height), CreationFlags(d));
  if (!w->native) {
    std::fprintf(stderr, "Could not create the window \"%s\": %s\n", d.title.c_str(), SDL_GetError());
    return false;
  }
  return true;
}

// The region hook runs while the window is still registered, and the pixels are released while the
// SDL window still exists. The pointers are cleared because the object itself outlives this call
// in the registry. Unregister comes last, as it takes over ownership.
void FreeWindow(HWND w) {
  if (w->region && gRegionHooks.destroy) gRegionHooks.destroy(w->region);
  if (w->parent && IsLive(w->parent)) std::erase(w->parent->children, w);
  if (w->native) {
    ReleaseWindowPixels(w->native);
    SDL_DestroyWindow(w->native);
  }
  w->native = nullptr;
  w->region = nullptr;
  w->children.clear();
  ForgetTermination(w);
  Unregister(w);
}

}  // namespace

bool EnsureVideo() {
  // The first thread to succeed here stays the video thread; later calls change nothing. After a
  // failure the next call tries again.
  if (gVideoOpen) return true;
  if (!EnsureDisplayVideo()) return false;  // video brings SDL's events with it
  gVideoOpen = true;
  gVideoThread = std::this_thread::get_id();
  // Until the first motion event the cursor is wherever the desktop has it.
  int x = 0, y = 0;
  SDL_GetGlobalMouseState(&x, &y);
  SetTrackedCursor(POINT{x, y});
  return true;
}

bool OnVideoThread() { return gVideoOpen && std::this_thread::get_id() == gVideoThread; }

SDL_Window* NativeWindow(HWND window) {
  if (!IsLive(window)) return nullptr;
  // Children have no SDL window of their own, so a child yields the one it is drawn in.
  return TopLevelOf(window)->native;
}

HWND WindowFromNativeId(Uint32 windowId) {
  for (HWND w : StackingOrder()) {
    // An id that matches no window in the stack, such as that of a window already destroyed, gives
    // null.
    if (w->native && SDL_GetWindowID(w->native) == windowId) return w;
  }
  return nullptr;
}

SIZE ClientSize(HWND window) {
  RECT r;
  if (!GetClientRect(window, &r)) return SIZE{};
  return SIZE{r.right, r.bottom};
}

POINT ClientOriginInTopLevel(HWND window) {
  POINT p;
  if (!IsLive(window)) return p;
  // The top-level window's own x and y are its place on the screen, so the loop stops before
  // adding them. A child at (10, 5) inside a child at (20, 30) adds up to (30, 35).
  for (HWND w = window; w->parent; w = w->parent) {
    p.x += w->x;
    p.y += w->y;
  }
  return p;
}

}  // namespace sdl

using sdl::IsLive;

HWND CreateWindow(const WindowDesc& desc) {
  if (desc.parent && !IsLive(desc.parent)) return nullptr;
  auto* w = new Window;
  w->title = desc.title;
  // WS_VISIBLE is held back so that the style and the visible field agree; ShowWindow sets both at
  // the end.
  w->style = desc.style & ~WS_VISIBLE;
  w->exStyle = desc.exStyle;
  w->proc = desc.proc;
  w->parent = desc.parent;
  w->id = desc.id;
  w->x = desc.x == CW_USEDEFAULT ? 0 : desc.x;
  w->y = desc.y == CW_USEDEFAULT ? 0 : desc.y;
  w->width = std::max(0, desc.width);
  w->height = std::max(0, desc.height);
  // Ties the window to the creating thread: FirstNeedingPaint offers it for painting on that
  // thread alone.
  w->queue = sdl::CurrentQueue();
  if (!desc.parent && !sdl::MakeNative(w, desc)) {
    // A plain delete is right only before Register. From then on the window must go through
    // DestroyWindow, which leaves the object to the registry.
    delete w;
    return nullptr;
  }
  // Registration comes before WM_CREATE because the functions here refuse a handle that is not
  // live, and the handler may want to use them on its new window.
  sdl::Register(w);
  if (desc.parent) desc.parent->children.push_back(w);
  StartInputScript();

  // The handler sees the values as they were asked for, including CW_USEDEFAULT and WS_VISIBLE,
  // which the Window itself does not hold at this point.
  CREATESTRUCT cs;
  cs.lpCreateParams = desc.createParam;
  cs.hwndParent = desc.parent;
  cs.x = desc.x, cs.y = desc.y, cs.cx = desc.width, cs.cy = desc.height;
  cs.style = desc.style;
  cs.exStyle = desc.exStyle;
  cs.lpszName = w->title.c_str();
  // A handler that answers -1 refuses the window: it still gets WM_DESTROY, and the caller gets
  // null.
  if (SendMessage(w, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(w);
    return nullptr;
  }
  if (desc.style & WS_VISIBLE) ShowWindow(w, SW_SHOW);
  return w;
}

// Works from the leaves up, so a child has had its WM_DESTROY and is gone before its parent gets
// one. The window is still live during its own WM_DESTROY. The destroying flag turns away a second
// call made from that handler, which would otherwise recurse.
bool DestroyWindow(HWND window) {
  if (!IsLive(window) || window->destroying) return false;
  window->destroying = true;
  // A copy is walked because FreeWindow erases each child from the parent's own list.
  std::vector<HWND> children = window->children;
  for (HWND child : children) DestroyWindow(child);
  SendMessage(window, WM_DESTROY, 0, 0);
  sdl::FreeWindow(window);
  return true;
}

bool IsWindow(HWND window) { return IsLive(window); }

// Returns whether the window was visible before, not whether the call worked; a dead handle gives
// false too.
bool ShowWindow(HWND window, int showCommand) {
  if (!IsLive(window)) return false;
  bool wasVisible = window->visible;
  // Every command but SW_HIDE counts as visible, minimising included.
  window->visible = showCommand != SW_HIDE;
  if (window->visible) {
    window->style |= WS_VISIBLE;
    window->needsPaint = true;
  } else {
    window->style &= ~WS_VISIBLE;
  }
  // What a hidden child covered is the parent's to draw again.
  if (window->parent && wasVisible != window->visible) InvalidateWindow(window->parent);
  // For a child the flags are all there is to change.
  if (!window->native) return wasVisible;
  switch (showCommand) {
    case SW_HIDE: SDL_HideWindow(window->native); break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED: SDL_MinimizeWindow(window->native); break;
    case SW_SHOWMAXIMIZED:
      // Windows are created hidden, so they have to be shown as well as maximised.
      SDL_ShowWindow(window->native);
      SDL_MaximizeWindow(window->native);
      break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
      SDL_ShowWindow(window->native);
      SDL_RestoreWindow(window->native);
      break;
    default: SDL_ShowWindow(window->native); break;
  }
  // A minimised window is neither raised nor made active. Otherwise the window becomes active if
  // none is, and this path sends no WM_ACTIVATE, unlike SetActiveWindow.
  if (window->visible && showCommand != SW_MINIMIZE && showCommand != SW_SHOWMINIMIZED) {
    sdl::RaiseInStack(window);
    if (!sdl::Active()) sdl::SetActive(window);
  }
  return wasVisible;
}

bool IsWindowVisible(HWND window) { return IsLive(window) && window->visible; }

bool UpdateWindow(HWND window) {
  if (!IsLive(window)) return false;
  // The flag is not cleared here. If nothing clears it during WM_PAINT, as ValidateWindow does,
  // the window still counts as needing paint.
  if (window->needsPaint) SendMessage(window, WM_PAINT, 0, 0);
  return true;
}

bool InvalidateWindow(HWND window) {
  if (!IsLive(window)) return false;
  window->needsPaint = true;
  return true;
}

bool ValidateWindow(HWND window) {
  if (!IsLive(window)) return false;
  window->needsPaint = false;
  return true;
}

namespace {

// A child goes to the top among its siblings: it is drawn last and hit first.
void RaiseChild(HWND w) {
  std::vector<HWND>& siblings = w->parent->children;
  std::erase(siblings, w);
  siblings.insert(siblings.begin(), w);
}

// For a child, only Top and TopMost have an effect, and both just move it before its siblings. For
// a top-level window, TopMost and NotTopMost also change the style bit, which RaiseInStack reads
// to choose the band, so the bit must be set first.
void ApplyZOrder(HWND w, ZOrder order) {
  if (w->parent) {
    if (order == ZOrder::Top || order == ZOrder::TopMost) RaiseChild(w);
    return;
  }
  if (order == ZOrder::TopMost) w->exStyle |= WS_EX_TOPMOST;
  if (order == ZOrder::NotTopMost) w->exStyle &= ~WS_EX_TOPMOST;
  // MoveWindow relies on this return: moving a window must not restack it.
  if (order == ZOrder::Keep) return;
  if (w->native) SDL_SetWindowAlwaysOnTop(w->native, (w->exStyle & WS_EX_TOPMOST) ? SDL_TRUE : SDL_FALSE);
  sdl::RaiseInStack(w);
}

void ReportSize(HWND w) {
  SIZE s = sdl::ClientSize(w);
  // Only a size that differs from the last one reported is sent, so repeated calls are harmless.
  // The new size is stored before the message goes out, which keeps a handler that sets the same
  // size again from looping.
  if (s.cx == w->reportedWidth && s.cy == w->reportedHeight) return;
  w->reportedWidth = s.cx;
  w->reportedHeight = s.cy;
  w->needsPaint = true;
  // The width goes in the low 16 bits and the height in the high ones: 640 by 480 is sent as
  // 0x01E00280.
  SendMessage(w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(s.cx, s.cy));
}

// SDL's X shapes take a shaped window that changes size off the screen (to -1000, -1000) until
// it is shaped again, and put it back only where neither of its coordinates is 0: the window's
// region is set anew for its size, and the window put back where it stands.
void Reshape(HWND w) {
  if (sdl::gRegionHooks.apply) sdl::gRegionHooks.apply(w, w->region);
  SDL_SetWindowPosition(w->native, w->x, w->y);
}

}  // namespace

// The steps run in a fixed order: stacking, restoring, moving, sizing, then showing or hiding, so
// a window being shown appears in its new place.
bool SetWindowPos(HWND window, ZOrder order, int x, int y, int width, int height, UINT flags) {
  if (!IsLive(window)) return false;
  ApplyZOrder(window, order);
  SDL_Window* n = window->native;
  // A maximised window is restored first, but only when both a position and a size are given; a
  // call that sets just one leaves it maximised.
  if (n && !(flags & (kMoveNoSize | kMoveNoMove)) && (SDL_GetWindowFlags(n) & SDL_WINDOW_MAXIMIZED))
    SDL_RestoreWindow(n);
  if (!(flags & kMoveNoMove)) {
    // Stored before the size step because Reshape puts the window back at these coordinates.
    window->x = x, window->y = y;
    if (n) SDL_SetWindowPosition(n, x, y);
  }
  if (!(flags & kMoveNoSize)) {
    // The Window may keep 0, but SDL is given at least 1. For a top-level window GetClientRect
    // reports SDL's figure, not this one.
    window->width = std::max(0, width), window->height = std::max(0, height);
    if (n) SDL_SetWindowSize(n, std::max(1, width), std::max(1, height));
    if (n && SDL_IsShapedWindow(n)) Reshape(window);
    // Must follow SDL_SetWindowSize, since the size is read back from SDL.
    ReportSize(window);
  }
  // Showing raises the window in the stack even when the order is Keep. If both flags are given,
  // hiding comes last and wins.
  if (flags & kMoveShow) ShowWindow(window, SW_SHOW);
  if (flags & kMoveHide) ShowWindow(window, SW_HIDE);
  return true;
}

bool MoveWindow(HWND window, int x, int y, int width, int height, bool repaint) {
  if (!SetWindowPos(window, ZOrder::Keep, x, y, width, height, 0)) return false;
  // With repaint false a paint may still follow, because ReportSize marks the window whenever its
  // size has changed.
  if (repaint) InvalidateWindow(window);
  return true;
}

DWORD GetWindowStyle(HWND window) { return IsLive(window) ? window->style : 0; }

bool SetWindowStyle(HWND window, DWORD style) {
  if (!IsLive(window)) return false;
  // The caller's WS_VISIBLE bit is ignored and the present one kept: passing it for a hidden
  // window does not show it. Only ShowWindow changes the bit, together with the visible field.
  window->style = (style & ~WS_VISIBLE) | (window->style & WS_VISIBLE);
  sdl::ApplyFrame(window);
  return true;
}

DWORD GetWindowExStyle(HWND window) { return IsLive(window) ? window->exStyle : 0; }

bool SetWindowExStyle(HWND window, DWORD exStyle) {
  if (!IsLive(window)) return false;
  bool topMost = exStyle & WS_EX_TOPMOST;
  window->exStyle = exStyle;
  // Runs even when the top-most bit is unchanged, so any call on a top-level window brings it to
  // the top of its band.
  ApplyZOrder(window, topMost ? ZOrder::TopMost : ZOrder::NotTopMost);
  return true;
}

bool IsTopMost(HWND window) { return IsLive(window) && (window->exStyle & WS_EX_TOPMOST); }

WNDPROC GetWindowProc(HWND window) { return IsLive(window) ? window->proc : nullptr; }

WNDPROC SetWindowProc(HWND window, WNDPROC proc) {
  if (!IsLive(window)) return nullptr;
  WNDPROC old = window->proc;
  window->proc = proc;
  return old;
}

void* GetWindowUserData(HWND window) { return IsLive(window) ? window->userData : nullptr; }
void SetWindowUserData(HWND window, void* data) {
  if (IsLive(window)) window->userData = data;
}

bool SetWindowText(HWND window, std::string_view text) {
  if (!IsLive(window)) return false;
  window->title = std::string(text);
  if (window->native) SDL_SetWindowTitle(window->native, window->title.c_str());
  return true;
}

std::string GetWindowText(HWND window) { return IsLive(window) ? window->title : std::string(); }

int GetDlgCtrlID(HWND window) { return IsLive(window) ? window->id : 0; }

// The list is a copy with the top child first, so the caller may destroy children while walking
// it.
std::vector<HWND> GetChildWindows(HWND window) { return IsLive(window) ? window->children : std::vector<HWND>(); }

HWND GetParent(HWND window) { return IsLive(window) ? window->parent : nullptr; }
// Answers with the top of the stack when no window is active, so it can differ from sdl::Active.
HWND GetActiveWindow() { return sdl::InputTarget(); }

bool SetActiveWindow(HWND window) {
  if (!IsLive(window)) return false;
  HWND old = sdl::Active();
  HWND top = sdl::TopLevelOf(window);
  if (old == top) return true;
  // The old window hears of its loss while it is still recorded as active, and the new one only
  // after the switch. No registry lock is held while sending, so handlers can call back into these
  // functions.
  if (old) SendMessage(old, WM_ACTIVATE, WA_INACTIVE, 0);
  sdl::SetActive(top);
  sdl::RaiseInStack(top);
  SendMessage(top, WM_ACTIVATE, WA_ACTIVE, 0);
  return true;
}

std::vector<HWND> TopLevelWindows() { return sdl::StackingOrder(); }

bool GetClientRect(HWND window, RECT* rect) {
  if (!IsLive(window) || !rect) return false;
  int w = window->width, h = window->height;
  // SDL is asked because the user or the desktop can resize a top-level window without
  // SetWindowPos; a child's size is its own fields.
  if (window->native) SDL_GetWindowSize(window->native, &w, &h);
  *rect = RECT{0, 0, w, h};
  return true;
}

bool ClientToScreen(HWND window, POINT* point) {
  if (!IsLive(window) || !point) return false;
  // Each child adds its offset within its parent, and the top-level window adds its place on the
  // screen. Point (1, 2) in a child at (10, 5) of a window at (100, 200) becomes (111, 207).
  for (HWND w = window; w; w = w->parent) {
    int x = w->x, y = w->y;
    if (w->native) SDL_GetWindowPosition(w->native, &x, &y);
    point->x += x;
    point->y += y;
  }
  return true;
}

bool ScreenToClient(HWND window, POINT* point) {
  POINT origin;
  if (!point || !ClientToScreen(window, &origin)) return false;
  point->x -= origin.x;
  point->y -= origin.y;
  return true;
}

bool GetWindowRect(HWND window, RECT* rect) {
  RECT client;
  POINT origin;
  if (!rect || !GetClientRect(window, &client) || !ClientToScreen(window, &origin)) return false;
  int top = 0, left = 0, bottom = 0, right = 0;
  // If SDL cannot tell the borders they count as 0. With the client area at (100, 200), 640 by
  // 480, a top border of 30 and the others 4, the result is (96, 170, 744, 684).
  if (window->native && SDL_GetWindowBordersSize(window->native, &top, &left, &bottom, &right) != 0)
    top = left = bottom = right = 0;
  *rect = RECT{origin.x - left, origin.y - top, origin.x + client.right + right, origin.y + client.bottom + bottom};
  return true;
}

// The rectangle stays as it is because sizes here are client sizes: SDL adds the frame outside
// them.
bool AdjustWindowRect(RECT* rect, DWORD) { return rect != nullptr; }

void SetWindowRegionHooks(const WindowRegionHooks& hooks) { sdl::gRegionHooks = hooks; }

bool SetWindowRegion(HWND window, void* region, bool redraw) {
  if (!IsLive(window)) return false;
  // The window owns its region: a replaced one is destroyed here and the last one in FreeWindow.
  // Setting the same region again must not destroy it, as it stays in use.
  if (window->region && window->region != region && sdl::gRegionHooks.destroy)
    sdl::gRegionHooks.destroy(window->region);
  window->region = region;
  if (sdl::gRegionHooks.apply) sdl::gRegionHooks.apply(window, region);
  if (redraw) window->needsPaint = true;
  return true;
}

void* GetWindowRegion(HWND window) { return IsLive(window) ? window->region : nullptr; }

}  // namespace plat
