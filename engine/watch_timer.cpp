#include "engine/watch_timer.h"

#include <chrono>

#include "platform/time.h"

namespace {

constexpr int kChecksPerInterval = 4;

bool ToPlatformPriority(int priority, plat::ThreadPriority* out) {
  switch (priority) {
    case -15:
    case -2: *out = plat::ThreadPriority::Lowest; return true;
    case -1: *out = plat::ThreadPriority::BelowNormal; return true;
    case 0: *out = plat::ThreadPriority::Normal; return true;
    case 1: *out = plat::ThreadPriority::AboveNormal; return true;
    case 2:
    case 15: *out = plat::ThreadPriority::Highest; return true;
    default: return false;
  }
}

}  // namespace

WATCHTIMER::~WATCHTIMER() { Stop(); }

void WATCHTIMER::SetPriority(int priority) {
  plat::ThreadPriority p;
  if (!ToPlatformPriority(priority, &p)) return;
  priority_ = priority;
  if (thread_.Running()) thread_.SetPriority(p);
}

void WATCHTIMER::SetCallbackArg(Callback callback, void* argument) {
  callback_ = callback;
  argument_ = argument;
}

void WATCHTIMER::Start() {
  Kick();
  if (thread_.Running()) return;
  {
    std::lock_guard<std::mutex> hold(lock_);
    stopping_ = false;
  }
  thread_ = plat::Thread([this] { Run(); });
  plat::ThreadPriority p;
  if (ToPlatformPriority(priority_, &p)) thread_.SetPriority(p);
}

void WATCHTIMER::Stop() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.Join();
}

// The current time, not the thread's last sample: a sample can be a quarter interval old, and
// a kick taken from it would let the callback come that much early.
void WATCHTIMER::Kick() { lastKickMs_ = plat::TickCount(); }

bool WATCHTIMER::Check(uint32_t nowMs) {
  // Signed, so a kick taken just after the thread read the time counts as no time at all
  // rather than as a wrap of the whole clock.
  const int64_t sinceKick = static_cast<int32_t>(nowMs - lastKickMs_);
  if (sinceKick <= static_cast<int64_t>(intervalMs_)) return false;
  lastKickMs_ = nowMs;
  const Callback callback = callback_;
  if (callback) callback(argument_);
  return true;
}

void WATCHTIMER::Run() {
  for (;;) {
    {
      std::unique_lock<std::mutex> hold(lock_);
      if (stopping_) return;
    }
    Check(plat::TickCount());
    std::unique_lock<std::mutex> hold(lock_);
    const auto pause = std::chrono::milliseconds(intervalMs_ / kChecksPerInterval);
    if (wake_.wait_for(hold, pause, [this] { return stopping_; })) return;
  }
}
