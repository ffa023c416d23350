/*
 * Answers time queries and sleeps from one of two sources: the steady clock, counted from program
 * start, or a virtual microsecond counter. Each call checks the enabled flag to pick its source.
 * In virtual mode a sleep adds its length to the counter and yields instead of waiting, so the
 * tick count and the performance counter move together.
 */
#include "platform/time.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace plat {
namespace {

using SteadyClock = std::chrono::steady_clock;

const SteadyClock::time_point kStart = SteadyClock::now();

// A yield or a counter read moves virtual time on a little, so spin-waits end.
constexpr uint64_t kYieldStepMicros = 50;
constexpr uint64_t kCounterReadStepMicros = 1;
constexpr uint32_t kDefaultFrameMs = 16;
// A tick more than this far ahead of the tick count is taken as one already passed.
constexpr uint32_t kTickHalfRange = 0x80000000u;

struct VirtualClock {
  std::atomic<bool> enabled{false};
  std::atomic<uint32_t> frameMs{kDefaultFrameMs};
  std::atomic<uint64_t> micros{0};

  VirtualClock() {
    // Any non-empty value turns the clock on; only 1 to 999 sets the frame length, so "0", "1000"
    // or plain text gives 16 ms frames.
    if (const char* v = std::getenv("HEXARM_VIRTUAL_CLOCK"); v && *v) {
      long ms = std::strtol(v, nullptr, 10);
      frameMs = ms > 0 && ms < 1000 ? static_cast<uint32_t>(ms) : kDefaultFrameMs;
      enabled = true;
    }
  }
};

VirtualClock& Virtual() {
  static VirtualClock clock;
  return clock;
}

uint64_t RealMicros() {
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::microseconds>(SteadyClock::now() - kStart).count());
}

uint64_t NowMicros() {
  VirtualClock& v = Virtual();
  return v.enabled.load(std::memory_order_relaxed) ? v.micros.load() : RealMicros();
}

}  // namespace

uint32_t TickCount() { return static_cast<uint32_t>(TickCount64()); }

uint64_t TickCount64() { return NowMicros() / 1000; }

bool QueryPerformanceCounter(int64_t* count) {
  VirtualClock& v = Virtual();
  // fetch_add returns the old value, so the step is added again to return the new one; two reads
  // never give the same count.
  if (v.enabled.load(std::memory_order_relaxed)) {
    *count = static_cast<int64_t>(v.micros.fetch_add(kCounterReadStepMicros) + kCounterReadStepMicros);
    return true;
  }
  *count = std::chrono::duration_cast<std::chrono::nanoseconds>(SteadyClock::now() - kStart).count();
  return true;
}

// Must match the unit the counter returns in each mode: microseconds when virtual, nanoseconds
// when real.
bool QueryPerformanceFrequency(int64_t* frequency) {
  *frequency = Virtual().enabled.load(std::memory_order_relaxed) ? 1'000'000 : 1'000'000'000;
  return true;
}

void Sleep(uint32_t ms) {
  VirtualClock& v = Virtual();
  if (v.enabled.load(std::memory_order_relaxed)) {
    v.micros.fetch_add(ms == 0 ? kYieldStepMicros : uint64_t{ms} * 1000);
    std::this_thread::yield();
    return;
  }
  if (ms == 0)
    std::this_thread::yield();
  else
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void SleepUntilTick(uint32_t tick) {
  // Read once so both steps below use the same instant. At 10,400 us with tick 12, ahead is 2 and
  // the wait is 12,000 - 10,400 = 1,600 us.
  const uint64_t nowMicros = NowMicros();
  const uint32_t ahead = tick - static_cast<uint32_t>(nowMicros / 1000);  // unsigned: across the wrap
  // With the count at 0xFFFFFFFE, tick 5 is 7 ahead and is waited for; a tick 3 in the past shows
  // as 0xFFFFFFFD ahead and returns at once.
  if (ahead == 0 || ahead > kTickHalfRange) return;
  // To the microsecond the tick count turns, so the wait ends when a yield loop's would.
  const uint64_t micros = (nowMicros / 1000 + ahead) * 1000 - nowMicros;
  VirtualClock& v = Virtual();
  if (v.enabled.load(std::memory_order_relaxed)) {
    v.micros.fetch_add(micros);
    std::this_thread::yield();
    return;
  }
  std::this_thread::sleep_for(std::chrono::microseconds(micros));
}

bool VirtualClockEnabled() { return Virtual().enabled.load(); }
uint32_t VirtualClockFrameMs() { return Virtual().frameMs.load(); }

void VirtualClockFrame() {
  VirtualClock& v = Virtual();
  if (v.enabled.load()) v.micros.fetch_add(uint64_t{v.frameMs.load()} * 1000);
}

void VirtualClockEnable(uint32_t frameMs) {
  VirtualClock& v = Virtual();
  v.frameMs = frameMs ? frameMs : kDefaultFrameMs;
  // Virtual time takes over from the real elapsed time, so ticks taken before the switch from the
  // real clock stay comparable.
  v.micros = RealMicros();
  v.enabled = true;
}

void VirtualClockDisable() { Virtual().enabled = false; }

}  // namespace plat
