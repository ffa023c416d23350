// The clip's watchdog: a thread that calls back when nobody has kicked it for a whole
// interval, checking four times per interval.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "platform/thread.h"

class WATCHTIMER {
public:
  using Callback = void (*)(void* argument);

  WATCHTIMER() = default;
  ~WATCHTIMER();
  WATCHTIMER(const WATCHTIMER&) = delete;
  WATCHTIMER& operator=(const WATCHTIMER&) = delete;

  // Only the platform's thread priorities are taken: -15 (idle), -2, -1, 0, 1, 2, 15 (time-critical).
  void SetPriority(int priority);
  int Priority() const { return priority_; }
  void SetCallbackArg(Callback callback, void* argument);
  void SetInterval(uint32_t ms) { intervalMs_ = ms; }
  uint32_t Interval() const { return intervalMs_; }

  // Starts the thread unless it runs, and counts the interval from now.
  void Start();
  // Ends the thread and waits for it: a callback under way finishes first. Never call it while
  // holding a lock the callback takes.
  void Stop();
  bool Running() const { return thread_.Running(); }
  // Counts the interval from now.
  void Kick();
  // One check of the thread at time nowMs: calls back, and counts the interval from nowMs, when
  // more than the interval has passed since the last kick. True when it called back.
  bool Check(uint32_t nowMs);

private:
  void Run();

  std::mutex lock_;
  std::condition_variable wake_;
  bool stopping_ = false;
  plat::Thread thread_;
  int priority_ = 0;
  std::atomic<uint32_t> lastKickMs_{0};
  std::atomic<uint32_t> intervalMs_{0};
  std::atomic<Callback> callback_{nullptr};
  std::atomic<void*> argument_{nullptr};
};
