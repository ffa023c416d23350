// The window object behind an HWND, the registry of live windows and the per-thread queues.
#pragma once
#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "platform/win_types.h"

namespace plat {

namespace sdl {
class MessageQueue;
}

class Window {
public:
  std::string title;
  DWORD style = 0;
  DWORD exStyle = 0;
  WNDPROC proc = nullptr;
  void* userData = nullptr;
  HWND parent = nullptr;
  int id = 0;                    // a child's control id
  std::vector<HWND> children;    // the top of the stacking order first
  SDL_Window* native = nullptr;  // top-level windows only
  // A child's client area inside its parent's client area; a top-level window keeps its
  // position and size in SDL.
  int x = 0, y = 0, width = 0, height = 0;
  bool visible = false;
  std::atomic<bool> needsPaint{false};  // read by every thread's peek
  void* region = nullptr;
  bool destroying = false;
  // The size last told to the procedure, so a size the window system reports again after our
  // own move is not sent twice.
  int reportedWidth = -1, reportedHeight = -1;
  std::shared_ptr<sdl::MessageQueue> queue;
};

namespace sdl {

// One thread's posted messages and its quit request.
class MessageQueue {
public:
  void Post(const MSG& msg);
  void PostQuit(int exitCode);
  // The first posted message matching the filter, then WM_QUIT when one is pending.
  bool Take(MSG* msg, HWND window, UINT first, UINT last, bool remove);
  // Waits until something is posted or the time runs out.
  void Wait(int timeoutMs);
  size_t Size();

private:
  std::mutex mutex_;
  std::condition_variable posted_;
  std::deque<MSG> messages_;
  bool quit_ = false;
  int quitCode_ = 0;
};

// The calling thread's queue, made on first use.
std::shared_ptr<MessageQueue> CurrentQueue();

// Live windows. Every entry point checks a handle here before touching it.
bool IsLive(HWND window);
void Register(HWND window);
// Forgets the window. Its memory is kept until exit, so a stale handle can never come to name
// a newer window at the same address.
void Unregister(HWND window);
// The queue a window's posted messages go to; nullptr for a window that is gone.
std::shared_ptr<MessageQueue> QueueOf(HWND window);
// Top-level windows, the top first; moving one to the top of its band.
std::vector<HWND> StackingOrder();
void RaiseInStack(HWND window);
// Windows of the calling thread that need painting.
HWND FirstNeedingPaint(HWND filter);
// The top-level ancestor of a window (itself for a top-level one).
HWND TopLevelOf(HWND window);

// True on the thread that opened the window system: only it takes SDL's events.
bool OnVideoThread();

// The window that input goes to when an event names none: the active window, else the top one.
HWND InputTarget();
void SetActive(HWND window);
HWND Active();

}  // namespace sdl
}  // namespace plat
