// The live-window registry, the stacking order and the per-thread message queues.
#include <algorithm>
#include <chrono>

#include "platform/sdl/window_object.h"

namespace plat::sdl {
namespace {

// The mutex guards all the fields. live holds children as well as top-level windows, in the order
// they were registered, while stack takes just the windows without a parent.
struct Registry {
  std::mutex mutex;
  std::vector<HWND> live;
  std::vector<HWND> stack;  // top-level windows, the top first
  HWND active = nullptr;
  // Unregister hands each window over to this list instead of deleting it. A stale handle
  // therefore still points at a Window object, and no new window can be given the same address and
  // pass for the old one in IsLive.
  std::vector<std::unique_ptr<Window>> gone;
};

Registry& Windows() {
  static Registry* registry = new Registry;  // outlives static destructors that still post
  return *registry;
}

bool Matches(const MSG& m, HWND window, UINT first, UINT last) {
  if (window && m.hwnd != window) return false;
  if (first == 0 && last == 0) return true;
  return m.message >= first && m.message <= last;
}

// The caller must already hold r.mutex: it is not recursive, so calling IsLive from such a place
// would lock up.
bool IsLiveLocked(Registry& r, HWND window) {
  return window && std::find(r.live.begin(), r.live.end(), window) != r.live.end();
}

}  // namespace

void MessageQueue::Post(const MSG& msg) {
  {
    std::lock_guard lock(mutex_);
    messages_.push_back(msg);
  }
  posted_.notify_all();
}

void MessageQueue::PostQuit(int exitCode) {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
    quitCode_ = exitCode;
  }
  posted_.notify_all();
}

// Posted messages come before the quit, which is a flag and not a queue entry: it is reported once
// nothing queued matches, whatever the filter asks for. With remove false it stays set and is seen
// again.
bool MessageQueue::Take(MSG* msg, HWND window, UINT first, UINT last, bool remove) {
  std::lock_guard lock(mutex_);
  auto it =
      std::find_if(messages_.begin(), messages_.end(), [&](const MSG& m) { return Matches(m, window, first, last); });
  if (it != messages_.end()) {
    *msg = *it;
    if (remove) messages_.erase(it);
    return true;
  }
  if (!quit_) return false;
  *msg = MSG{};
  msg->message = WM_QUIT;
  msg->wParam = static_cast<WPARAM>(quitCode_);
  if (remove) quit_ = false;
  return true;
}

void MessageQueue::Wait(int timeoutMs) {
  std::unique_lock lock(mutex_);
  // The test knows nothing of Take's filters, so the wait ends at once while the queue holds a
  // message, even one the caller's filter passes over.
  posted_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return !messages_.empty() || quit_; });
}

size_t MessageQueue::Size() {
  std::lock_guard lock(mutex_);
  return messages_.size();
}

std::shared_ptr<MessageQueue> CurrentQueue() {
  // CreateWindow stores this pointer in the window, so the queue lives on after its thread ends
  // for as long as such a window refers to it.
  thread_local std::shared_ptr<MessageQueue> queue = std::make_shared<MessageQueue>();
  return queue;
}

bool IsLive(HWND window) {
  Registry& r = Windows();
  std::lock_guard lock(r.mutex);
  return IsLiveLocked(r, window);
}

void Register(HWND window) {
  Registry& r = Windows();
  std::lock_guard lock(r.mutex);
  r.live.push_back(window);
  if (!window->parent) r.stack.insert(r.stack.begin(), window);
}

void Unregister(HWND window) {
  Registry& r = Windows();
  std::lock_guard lock(r.mutex);
  std::erase(r.live, window);
  std::erase(r.stack, window);
  if (r.active == window) r.active = nullptr;
  r.gone.emplace_back(window);
}

std::shared_ptr<MessageQueue> QueueOf(HWND window) {
  Registry& r = Windows();
  std::lock_guard lock(r.mutex);
  return IsLiveLocked(r, window) ? window->queue : nullptr;
}

std::vector<HWND> StackingOrder() {
  Registry& r = Windows();
  std::lock_guard lock(r.mutex);
  return r.stack;
}

// Top-most windows stay above the others, so a raised window goes to the top of its band.
void RaiseInStack(HWND window) {
  Registry& r = Windows();
  std::lock_guard lock(r.mutex);
  if (!IsLiveLocked(r, window) || window->parent) return;
  // Taking the window out first keeps it from standing in the list twice and from being found as
  // its own insertion point.
  std::erase(r.stack, window);
  bool topMost = window->exStyle & WS_EX_TOPMOST;
  // With T1 and T2 top-most, raising B in [T1, T2, A, B] gives [T1, T2, B, A]; raising T2 gives
  // [T2, T1, A, B].
  auto pos = topMost
                 ? r.stack.begin()
                 : std::find_if(r.stack.begin(), r.stack.end(), [](HWND w) { return !(w->exStyle & WS_EX_TOPMOST); });
  r.stack.insert(pos, window);
}

namespace {

// A parent paints before its children and the bottom child first, so what lies on top is drawn
// last; hidden children and their own children wait until they are shown.
HWND NeedingPaintIn(HWND w, HWND filter) {
  if (w->needsPaint && (!filter || filter == w)) return w;
  for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
    if (!(*it)->visible) continue;
    if (HWND found = NeedingPaintIn(*it, filter)) return found;
  }
  return nullptr;
}

}  // namespace

HWND FirstNeedingPaint(HWND filter) {
  Registry& r = Windows();
  std::lock_guard lock(r.mutex);
  auto queue = CurrentQueue();
  for (HWND w : r.live) {
    // Children are reached through their parents, and windows of other threads are left for those
    // threads to paint.
    if (w->parent || w->queue != queue) continue;
    if (HWND found = NeedingPaintIn(w, filter)) return found;
  }
  return nullptr;
}

HWND TopLevelOf(HWND window) {
  while (window && window->parent) window = window->parent;
  return window;
}

HWND InputTarget() {
  Registry& r = Windows();
  std::lock_guard lock(r.mutex);
  if (r.active) return r.active;
  return r.stack.empty() ? nullptr : r.stack.front();
}

void SetActive(HWND window) {
  Registry& r = Windows();
  std::lock_guard lock(r.mutex);
  // TopLevelOf takes no lock, so it may be called with the mutex held. A dead or null window
  // clears the active one, and InputTarget then falls back to the top of the stack.
  r.active = IsLiveLocked(r, window) ? TopLevelOf(window) : nullptr;
}

HWND Active() {
  Registry& r = Windows();
  std::lock_guard lock(r.mutex);
  return r.active;
}

}  // namespace plat::sdl
