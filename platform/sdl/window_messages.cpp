// The message calls: post, send, peek, get, dispatch, quit, and the default procedure.
#include "platform/sdl/event_translation.h"
#include "platform/sdl/window_object.h"
#include "platform/time.h"
#include "platform/timer.h"
#include "platform/window.h"

namespace plat {

namespace {

// Time and cursor position are those of the moment the message is built, not of when it is taken
// from the queue.
MSG MakeMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG m;
  m.hwnd = window;
  m.message = message;
  m.wParam = wParam;
  m.lParam = lParam;
  m.time = TickCount();
  GetCursorPos(&m.pt);
  return m;
}

// Both ends are included; 0 and 0 together mean no filter.
bool InRange(UINT message, UINT first, UINT last) {
  return (first == 0 && last == 0) || (message >= first && message <= last);
}

bool TakePaint(MSG* msg, HWND window, UINT first, UINT last, bool remove) {
  if (!InRange(WM_PAINT, first, last)) return false;
  HWND w = sdl::FirstNeedingPaint(window);
  if (!w) return false;
  *msg = MakeMessage(w, WM_PAINT, 0, 0);
  // One WM_PAINT per invalidation, even when the procedure never validates: a procedure that
  // forgets would otherwise keep the queue from ever running dry.
  if (remove) w->needsPaint = false;
  return true;
}

}  // namespace

// A null window posts to the calling thread's own queue. A window that is gone has no queue, and
// the post fails.
bool PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto queue = window ? sdl::QueueOf(window) : sdl::CurrentQueue();
  if (!queue) return false;
  queue->Post(MakeMessage(window, message, wParam, lParam));
  return true;
}

// Runs the procedure directly on the calling thread, past any queue, and returns its result.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!sdl::IsLive(window)) return 0;
  WNDPROC proc = window->proc ? window->proc : DefWindowProc;
  return proc(window, message, wParam, lParam);
}

// The order sets the priority: posted messages and a pending quit, then painting, then timers.
// Painting and timers therefore wait until no posted message matches the filter.
bool PeekMessage(MSG* msg, HWND window, UINT first, UINT last, UINT removeFlags) {
  if (!msg) return false;
  // Pumped first, so input that has just arrived can be found by this same call.
  if (sdl::OnVideoThread()) sdl::PumpEvents();
  bool remove = removeFlags & PM_REMOVE;
  if (sdl::CurrentQueue()->Take(msg, window, first, last, remove)) return true;
  if (TakePaint(msg, window, first, last, remove)) return true;
  if (InRange(WM_TIMER, first, last) && TakeDueTimer(msg, window, remove)) return true;
  // Only an unfiltered search proves the queue dry; a filtered one may have passed over waiting
  // messages.
  if (!window && first == 0 && last == 0 && sdl::OnVideoThread()) sdl::NoteQueueRanDry();
  return false;
}

bool GetMessage(MSG* msg, HWND window, UINT first, UINT last) {
  constexpr uint32_t kIdleWaitMs = 1;
  while (!PeekMessage(msg, window, first, last, PM_REMOVE)) {
    // The window system's thread must keep taking its events; the sleep also moves the
    // virtual clock, so scripted events fall due.
    if (sdl::OnVideoThread())
      Sleep(kIdleWaitMs);
    else
      sdl::CurrentQueue()->Wait(static_cast<int>(kIdleWaitMs) * 10);
  }
  return msg->message != WM_QUIT;
}

// Posts no character message; the answer only tells whether the message was a key going down.
bool TranslateMessage(const MSG* msg) { return msg && (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN); }

LRESULT DispatchMessage(const MSG* msg) {
  // A message posted to the thread rather than to a window has no procedure to go to and is
  // dropped here.
  if (!msg || !msg->hwnd) return 0;
  return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

void PostQuitMessage(int exitCode) { sdl::CurrentQueue()->PostQuit(exitCode); }

// Lets a replacement procedure hand a message on to the one it replaced; SendMessage would enter
// window->proc again.
LRESULT CallWindowProc(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!proc) return DefWindowProc(window, message, wParam, lParam);
  return proc(window, message, wParam, lParam);
}

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null for a child as well as for a window that is gone, so the maximize, minimize and restore
  // commands do nothing there.
  SDL_Window* native = sdl::IsLive(window) ? window->native : nullptr;
  switch (message) {
    case WM_CLOSE: DestroyWindow(window); return 0;
    case WM_PAINT: ValidateWindow(window); return 0;
    case WM_SYSKEYDOWN:
      // Closing goes step by step, from Alt+F4 to SC_CLOSE to WM_CLOSE to DestroyWindow. Each
      // message is sent to the window's own procedure, which can stop the chain at that point.
      if (wParam == static_cast<WPARAM>(VK_F4) && (lParam & KF_ALTDOWN_BIT))
        SendMessage(window, WM_SYSCOMMAND, SC_CLOSE, 0);
      return 0;
    case WM_SYSCOMMAND:
      // Windows keeps the low four bits of the command for itself, so they are masked off before
      // comparing.
      switch (wParam & 0xFFF0) {
        case SC_CLOSE: SendMessage(window, WM_CLOSE, 0, 0); break;
        case SC_MAXIMIZE:
          if (native) SDL_MaximizeWindow(native);
          break;
        case SC_MINIMIZE:
          if (native) SDL_MinimizeWindow(native);
          break;
        case SC_RESTORE:
          if (native) SDL_RestoreWindow(native);
          break;
      }
      return 0;
    case WM_NCLBUTTONDBLCLK:
      if (wParam == HTCAPTION && native) {
        // A double click on the caption toggles between maximized and restored, by the state SDL
        // reports now.
        bool maximized = SDL_GetWindowFlags(native) & SDL_WINDOW_MAXIMIZED;
        SendMessage(window, WM_SYSCOMMAND, maximized ? SC_RESTORE : SC_MAXIMIZE, lParam);
      }
      return 0;
    // lParam carries the text's address; zero sets an empty title.
    case WM_SETTEXT: return SetWindowText(window, lParam ? reinterpret_cast<const char*>(lParam) : "") ? 1 : 0;
    default: return 0;
  }
}

}  // namespace plat
