// The cursor (position, warp, show count, confinement), key state queries and the screen size.
#include "platform/sdl/window_cursor.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <optional>

#include "platform/sdl/event_keys.h"
#include "platform/sdl/window_internal.h"
#include "platform/sdl/window_object.h"
#include "platform/window.h"

namespace plat {
namespace sdl {
namespace {

// The mutex guards every field and is not recursive, so code holding it must not call
// GetCursorPos, GetSystemMetrics or PostMessage, which stamps its message through GetCursorPos.
struct CursorState {
  std::mutex mutex;
  POINT position;
  // Where SetCursorPos last sent the real pointer, in screen coordinates, until TakeWarp matches
  // it.
  std::optional<POINT> pendingWarp;
  std::optional<RECT> clip;
  std::function<SIZE()> screenSize;
};

CursorState& Cursor() {
  // Never deleted, so threads still running at exit find the mutex alive.
  static CursorState* state = new CursorState;
  return *state;
}

// The cursor shows while this is at least 1, so two hides (1 to 0 to -1) need two shows to bring
// it back.
std::atomic<int> gShowCount{1};

// The right and bottom edges lie outside the clip: with left 0 and right 100, x = 100 becomes 99.
// The inner max keeps the upper bound from falling below the lower for an empty rectangle, which
// std::clamp does not allow; such a clip pins the point to its left or top edge.
POINT Clamped(POINT p, const std::optional<RECT>& clip) {
  if (!clip) return p;
  p.x = std::clamp(p.x, clip->left, std::max(clip->left, clip->right - 1));
  p.y = std::clamp(p.y, clip->top, std::max(clip->top, clip->bottom - 1));
  return p;
}

bool Headless() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return !driver || std::strcmp(driver, "dummy") == 0;
}

// Falls back to the input target when the point lies over no visible window, so the answer need
// not contain the point.
HWND WindowAt(POINT screen) {
  for (HWND w : StackingOrder()) {
    RECT r;
    POINT origin;
    if (!w->visible || !GetClientRect(w, &r) || !ClientToScreen(w, &origin)) continue;
    if (screen.x >= origin.x && screen.y >= origin.y && screen.x < origin.x + r.right && screen.y < origin.y + r.bottom)
      return w;
  }
  return InputTarget();
}

// SDL takes the rectangle relative to each window: a clip of (200, 100)-(600, 400) with the client
// origin at (150, 80) becomes x 50, y 20, 400 wide, 300 high.
void ApplyClip(const std::optional<RECT>& clip) {
  for (HWND w : StackingOrder()) {
    if (!w->native) continue;
    if (!clip) {
      SDL_SetWindowMouseRect(w->native, nullptr);
      continue;
    }
    POINT origin;
    ClientToScreen(w, &origin);
    SDL_Rect r{static_cast<int>(clip->left - origin.x), static_cast<int>(clip->top - origin.y),
               static_cast<int>(clip->right - clip->left), static_cast<int>(clip->bottom - clip->top)};
    SDL_SetWindowMouseRect(w->native, &r);
  }
}

}  // namespace

void SetTrackedCursor(POINT screen) {
  CursorState& c = Cursor();
  std::lock_guard lock(c.mutex);
  c.position = Clamped(screen, c.clip);
}

bool TakeWarp(POINT screen) {
  CursorState& c = Cursor();
  std::lock_guard lock(c.mutex);
  // The match is exact, and a motion elsewhere leaves the warp pending.
  if (!c.pendingWarp || c.pendingWarp->x != screen.x || c.pendingWarp->y != screen.y) return false;
  c.pendingWarp.reset();
  return true;
}

void SetScreenSizeSource(std::function<SIZE()> source) {
  CursorState& c = Cursor();
  std::lock_guard lock(c.mutex);
  c.screenSize = std::move(source);
}

}  // namespace sdl

bool GetCursorPos(POINT* point) {
  if (!point) return false;
  sdl::CursorState& c = sdl::Cursor();
  std::lock_guard lock(c.mutex);
  *point = c.position;
  return true;
}

bool SetCursorPos(int x, int y) {
  sdl::CursorState& c = sdl::Cursor();
  POINT p;
  {
    std::lock_guard lock(c.mutex);
    // The tracked position moves at once, so GetCursorPos answers with the new place before any
    // event arrives.
    p = sdl::Clamped(POINT{x, y}, c.clip);
    c.position = p;
  }
  HWND w = sdl::WindowAt(p);
  if (!w) return true;
  POINT client = p;
  ScreenToClient(w, &client);
  SDL_Window* native = sdl::NativeWindow(w);
  if (native && !sdl::Headless()) {
    {
      // Recorded before the warp is asked for, so the motion it causes finds it in TakeWarp. The
      // lock ends first, keeping SDL's call outside it.
      std::lock_guard lock(c.mutex);
      c.pendingWarp = p;
    }
    SDL_WarpMouseInWindow(native, static_cast<int>(client.x), static_cast<int>(client.y));
    return true;
  }
  // Without a real pointer nothing reports the move, so say it here as the window system would.
  PostMessage(w, WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y));
  return true;
}

int ShowCursor(bool show) {
  int count = show ? ++sdl::gShowCount : --sdl::gShowCount;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(count >= 1 ? SDL_ENABLE : SDL_DISABLE);
  return count;
}

bool ClipCursor(const RECT* rect) {
  sdl::CursorState& c = sdl::Cursor();
  std::optional<RECT> clip;
  if (rect) clip = *rect;
  {
    std::lock_guard lock(c.mutex);
    c.clip = clip;
    // A cursor left outside the new clip is pulled in now, without waiting for the next motion.
    c.position = sdl::Clamped(c.position, clip);
  }
  sdl::ApplyClip(clip);
  return true;
}

bool GetClipCursor(RECT* rect) {
  if (!rect) return false;
  sdl::CursorState& c = sdl::Cursor();
  {
    // The lock must end before the fallback below, as GetSystemMetrics takes the same mutex.
    std::lock_guard lock(c.mutex);
    if (c.clip) {
      *rect = *c.clip;
      return true;
    }
  }
  *rect = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  return true;
}

int GetSystemMetrics(int index) {
  if (index != SM_CXSCREEN && index != SM_CYSCREEN) return 0;
  std::function<SIZE()> source;
  {
    sdl::CursorState& c = sdl::Cursor();
    std::lock_guard lock(c.mutex);
    // Copied out so that the source runs without the lock and may itself use the cursor calls.
    source = c.screenSize;
  }
  SIZE size;
  if (source) {
    size = source();
  } else {
    SDL_DisplayMode mode;
    if (!sdl::EnsureVideo() || SDL_GetDesktopDisplayMode(0, &mode) != 0) return 0;
    size = SIZE{mode.w, mode.h};
  }
  return static_cast<int>(index == SM_CXSCREEN ? size.cx : size.cy);
}

short GetKeyState(int virtualKey) {
  // Held sets the top bit, which makes the short negative; toggled sets bit 0. A key both held and
  // toggled gives 0x8001, or -32767.
  int v = (sdl::VirtualKeyHeld(virtualKey) ? 0x8000 : 0) | (sdl::VirtualKeyToggled(virtualKey) ? 1 : 0);
  return static_cast<short>(v);
}

// Only the held bit: callers test the answer for non-zero, and a toggle bit would keep a
// released button looking pressed.
short GetAsyncKeyState(int virtualKey) { return static_cast<short>(sdl::VirtualKeyHeld(virtualKey) ? 0x8000 : 0); }

}  // namespace plat
