// Window timers, kept per window and thread; due times on the platform clock, so the virtual
// clock drives them as it drives everything else.
#include "platform/timer.h"

#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/messages.h"
#include "platform/time.h"
#include "platform/window.h"

namespace plat {
namespace {

struct Timer {
  HWND window;
  uintptr_t id;
  uint64_t periodMs;
  uint64_t dueMs;
  std::thread::id thread;
};

struct Timers {
  std::mutex mutex;
  std::vector<Timer> list;
};

Timers& All() {
  static Timers* timers = new Timers;  // outlives static destructors that still kill timers
  return *timers;
}

}  // namespace

uintptr_t SetTimer(HWND window, uintptr_t id, UINT periodMs) {
  if (!IsWindow(window)) return 0;
  const uint64_t period = std::max(periodMs, USER_TIMER_MINIMUM);
  Timers& t = All();
  std::lock_guard lock(t.mutex);
  std::erase_if(t.list, [&](const Timer& x) { return x.window == window && x.id == id; });
  t.list.push_back(Timer{window, id, period, TickCount64() + period, std::this_thread::get_id()});
  return 1;
}

bool KillTimer(HWND window, uintptr_t id) {
  Timers& t = All();
  std::lock_guard lock(t.mutex);
  return std::erase_if(t.list, [&](const Timer& x) { return x.window == window && x.id == id; }) > 0;
}

bool TakeDueTimer(MSG* msg, HWND filter, bool remove) {
  Timers& t = All();
  std::lock_guard lock(t.mutex);
  std::erase_if(t.list, [](const Timer& x) { return !IsWindow(x.window); });
  const uint64_t now = TickCount64();
  const auto self = std::this_thread::get_id();
  for (Timer& x : t.list) {
    if (x.thread != self || x.dueMs > now || (filter && x.window != filter)) continue;
    *msg = MSG{};
    msg->hwnd = x.window;
    msg->message = WM_TIMER;
    msg->wParam = x.id;
    msg->time = static_cast<DWORD>(now);
    GetCursorPos(&msg->pt);
    // A late timer does not catch up: one message, then a whole period from now.
    if (remove) x.dueMs = now + x.periodMs;
    return true;
  }
  return false;
}

}  // namespace plat
