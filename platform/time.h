// Time: tick counts, the performance counter, sleeping, and the virtual clock of tests.
#pragma once
#include <cstdint>

namespace plat {

// Milliseconds since the process started, wrapping at 2^32 like the Windows tick count.
uint32_t TickCount();
// The same clock without the wrap, for game time that must never jump back.
uint64_t TickCount64();

// A high-resolution counter and its counts per second. Never fail on this platform.
bool QueryPerformanceCounter(int64_t* count);
bool QueryPerformanceFrequency(int64_t* frequency);

// Sleeps for ms milliseconds; 0 only yields the processor.
void Sleep(uint32_t ms);
// Sleeps until the tick count reaches tick (returns at once when it has, within half the
// wrap), waking as the tick count turns.
void SleepUntilTick(uint32_t tick);

// The virtual clock: with HEXARM_VIRTUAL_CLOCK=<ms per frame> time advances only through
// the program's own sleeps, yields, counter reads and presented frames, so an end-to-end
// run is deterministic and a busy-wait still moves forward.
bool VirtualClockEnabled();
uint32_t VirtualClockFrameMs();
// Called once per presented frame; advances virtual time by one frame.
void VirtualClockFrame();
// Tests may set the virtual clock up directly instead of through the environment.
void VirtualClockEnable(uint32_t frameMs);
void VirtualClockDisable();

}  // namespace plat
