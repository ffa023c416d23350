/*
 * Starts threads that can be given a priority at any point, even before they know their own system
 * id. The starter and the new thread share one locked record: the thread writes its id there,
 * applies a level left waiting, runs the body and marks its end. SetPriority reads the same record
 * to choose between storing, applying and refusing a level.
 */
#include "platform/thread.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "platform/time.h"

namespace plat {

namespace {

constexpr int kMostNice = 19, kLeastNice = -20;

// Nice steps from the process's own level, per level.
int NiceOffset(ThreadPriority priority) {
  switch (priority) {
    case ThreadPriority::Lowest: return 10;
    case ThreadPriority::BelowNormal: return 5;
    case ThreadPriority::Normal: return 0;
    case ThreadPriority::AboveNormal: return -5;
    case ThreadPriority::Highest: return -10;
    case ThreadPriority::TimeCritical: return -20;
  }
  return 0;
}

bool ApplyNice(pid_t tid, ThreadPriority priority) {
  const int base = getpriority(PRIO_PROCESS, static_cast<id_t>(getpid()));
  // With the process at nice 12, Lowest gives 22, which is held to 19.
  const int nice = std::clamp(base + NiceOffset(priority), kLeastNice, kMostNice);
  if (setpriority(PRIO_PROCESS, static_cast<id_t>(tid), nice) == 0) return true;
  static std::atomic<bool> told{false};
  if (!told.exchange(true))
    std::fprintf(stderr, "hexarm: a thread priority was refused (%s); threads keep the priority they have\n",
                 std::strerror(errno));
  return false;
}

}  // namespace

// The thread's id, known once it runs; a priority set before that waits for it.
struct Thread::Shared {
  std::mutex lock;
  pid_t tid = 0;
  bool ended = false;
  std::optional<ThreadPriority> pending;
};

Thread::Thread(std::function<void()> body) : shared_(std::make_shared<Shared>()) {
  thread_ = std::thread(Run, shared_, std::move(body));
}

void Thread::Run(const std::shared_ptr<Shared>& shared, const std::function<void()>& body) {
  {
    std::lock_guard<std::mutex> hold(shared->lock);
    shared->tid = static_cast<pid_t>(syscall(SYS_gettid));
    if (shared->pending) ApplyNice(shared->tid, *shared->pending);
  }
  RunThenRelease(body);
  std::lock_guard<std::mutex> hold(shared->lock);
  // Marked under the lock while the thread still exists, so SetPriority cannot pass on an id that
  // the system has since given to another thread.
  shared->ended = true;
}

bool Thread::SetPriority(ThreadPriority priority) {
  if (!shared_) return false;
  std::lock_guard<std::mutex> hold(shared_->lock);
  if (shared_->ended) return false;
  // The id stays 0 until Run stores it. True here means only that the level was kept for Run to
  // apply.
  if (shared_->tid == 0) {
    shared_->pending = priority;
    return true;
  }
  return ApplyNice(shared_->tid, priority);
}

void BusyFlag::Take() {
  while (flag_.test_and_set(std::memory_order_acquire)) Sleep(0);
}

}  // namespace plat
