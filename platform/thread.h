// Threads, locks and busy flags.
#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace plat {

// The Windows levels a thread can be given, lowest to highest.
enum class ThreadPriority { Lowest, BelowNormal, Normal, AboveNormal, Highest, TimeCritical };

// A joinable thread; joined on destruction so no thread outlives its owner.
class Thread {
public:
  Thread() = default;
  explicit Thread(std::function<void()> body);
  Thread(Thread&&) = default;
  Thread& operator=(Thread&& other) {
    Join();
    thread_ = std::move(other.thread_);
    shared_ = std::move(other.shared_);
    return *this;
  }
  ~Thread() { Join(); }

  bool Running() const { return thread_.joinable(); }
  void Join() {
    if (thread_.joinable()) thread_.join();
  }
  // The level becomes the thread's nice value, counted from the process's own. Lowering always
  // works; raising above the process's level needs privileges, and a refusal is logged once and
  // leaves the thread as it is. False when refused or when the thread has ended.
  bool SetPriority(ThreadPriority priority);

private:
  struct Shared;
  static void Run(const std::shared_ptr<Shared>& shared, const std::function<void()>& body);
  // Runs the body, then frees the per-thread state the platform's libraries kept for it.
  static void RunThenRelease(const std::function<void()>& body);

  std::shared_ptr<Shared> shared_;
  std::thread thread_;
};

// The Windows critical section: recursive on the owning thread.
using CriticalSection = std::recursive_mutex;
using CriticalSectionLock = std::lock_guard<std::recursive_mutex>;

// A busy flag taken by test-and-set and waited on with a zero-length sleep.
class BusyFlag {
public:
  void Take();
  bool TryTake() { return !flag_.test_and_set(std::memory_order_acquire); }
  void Release() { flag_.clear(std::memory_order_release); }

private:
  std::atomic_flag flag_ = ATOMIC_FLAG_INIT;
};

class BusyGuard {
public:
  explicit BusyGuard(BusyFlag& f) : flag_(f) { flag_.Take(); }
  ~BusyGuard() { flag_.Release(); }
  BusyGuard(const BusyGuard&) = delete;
  BusyGuard& operator=(const BusyGuard&) = delete;

private:
  BusyFlag& flag_;
};

}  // namespace plat
