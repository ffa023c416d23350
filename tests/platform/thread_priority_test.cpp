// Thread priorities as per-thread nice values.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>

#include "platform/thread.h"

namespace {

// On Linux the process id is also the main thread's id, so this reads the main thread's nice
// value, which a change made to another thread leaves alone.
int ProcessNice() { return getpriority(PRIO_PROCESS, static_cast<id_t>(getpid())); }

// The nice value a fresh thread ends with after it was given the level, as it reads it itself.
struct Outcome {
  bool applied;
  int nice;
};

// The new thread spins on go until SetPriority has returned, so it is still alive during the call
// and reads its nice value afterwards. With beforeItRuns the wait for started is skipped, so the
// call may land before the thread's body begins.
Outcome NiceAfter(plat::ThreadPriority priority, bool beforeItRuns) {
  std::atomic<bool> go{false};
  std::atomic<int> nice{0};
  std::atomic<bool> started{false};
  plat::Thread thread([&] {
    started = true;
    while (!go) std::this_thread::yield();
    // An id of 0 means the caller, which on Linux is this one thread.
    nice = getpriority(PRIO_PROCESS, 0);
  });
  if (!beforeItRuns)
    while (!started) std::this_thread::yield();
  const bool applied = thread.SetPriority(priority);
  go = true;
  thread.Join();
  // Join has returned, so the thread's store to nice is done.
  return {applied, nice.load()};
}

TEST(ThreadPriority, LowerLevelsRaiseTheThreadsNiceValue) {
  struct Case {
    plat::ThreadPriority priority;
    int offset;
  };
  const Case kCases[] = {
      {plat::ThreadPriority::Lowest, 10}, {plat::ThreadPriority::BelowNormal, 5}, {plat::ThreadPriority::Normal, 0}};
  const int base = ProcessNice();
  for (const Case& c : kCases) {
    for (const bool beforeItRuns : {false, true}) {
      SCOPED_TRACE(testing::Message() << "level " << int(c.priority) << (beforeItRuns ? ", set early" : ""));
      const Outcome o = NiceAfter(c.priority, beforeItRuns);
      EXPECT_TRUE(o.applied);
      // 19 is the weakest nice value: from a base of 12, Lowest would give 22 and is expected as
      // 19.
      EXPECT_EQ(o.nice, std::min(19, base + c.offset));
    }
  }
  EXPECT_EQ(ProcessNice(), base);
}

// Raising needs privileges: without them the thread keeps the process's level and says so.
TEST(ThreadPriority, HigherLevelsApplyOnlyWhereAllowed) {
  struct Case {
    plat::ThreadPriority priority;
    int offset;
  };
  const Case kCases[] = {{plat::ThreadPriority::AboveNormal, -5},
                         {plat::ThreadPriority::Highest, -10},
                         {plat::ThreadPriority::TimeCritical, -20}};
  const int base = ProcessNice();
  for (const Case& c : kCases) {
    SCOPED_TRACE(int(c.priority));
    const Outcome o = NiceAfter(c.priority, false);
    // A refused change must leave the base value. An applied one is held at -20, so Highest from a
    // base of -15 gives -20, not -25.
    EXPECT_EQ(o.nice, o.applied ? std::max(-20, base + c.offset) : base);
  }
  EXPECT_EQ(ProcessNice(), base);
}

TEST(ThreadPriority, AThreadThatIsNotRunningTakesNone) {
  plat::Thread none;
  EXPECT_FALSE(none.SetPriority(plat::ThreadPriority::Lowest));
  std::atomic<bool> ran{false};
  plat::Thread ended([&] { ran = true; });
  while (!ran) std::this_thread::yield();
  ended.Join();
  // The object outlives its thread, and after Join there is nothing left to take a level.
  EXPECT_FALSE(ended.SetPriority(plat::ThreadPriority::Lowest));
}

}  // namespace
