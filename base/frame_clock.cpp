/*
 * Turns performance-counter readings into the last frame's rate and scales motion by it, while
 * game time runs separately on the millisecond tick count. Init has to succeed before Tick can
 * measure; each Tick then sets the FrameRate that MotionStep divides by.
 */
#include "base/frame_clock.h"

#include "platform/time.h"

double GameTime = 0;
double FrameRate = kStartFrameRate;
uint32_t GameSpeedPercent = kDefaultGameSpeedPercent;
double ClockNow = 0;
double ClockPrevious = 0;

bool FrameClock::Init() {
  int64_t frequency = 0;
  if (!plat::QueryPerformanceFrequency(&frequency) || frequency == 0) return false;
  ClockSecondsPerCount = 1.0 / static_cast<double>(frequency);
  return plat::QueryPerformanceCounter(&ClockStartCount);
}

double FrameClock::ElapsedSeconds() const {
  int64_t now = 0;
  plat::QueryPerformanceCounter(&now);
  return static_cast<double>(now - ClockStartCount) * ClockSecondsPerCount;
}

void FrameClock::Tick() {
  // An unset clock never moves; waiting for it to would hang the loop.
  if (ClockSecondsPerCount <= 0) return;
  // Two equal readings would make frameSeconds zero and the rate infinite.
  do ClockNow = ElapsedSeconds();
  while (ClockNow == ClockPrevious);
  double frameSeconds = ClockNow - ClockPrevious;
  ClockPrevious = ClockNow;
  double rate = 1.0 / frameSeconds;
  FrameRate = rate > kMinFrameRate ? rate : kMinFrameRate;
}

double GameTickNow() { return static_cast<double>(plat::TickCount64()); }

void UpdateGameTime(double startTick) { GameTime = (GameTickNow() - startTick) * 0.001; }

// At 100 percent and 50 frames per second a rate of 2 gives 4 per frame, or 200 per second.
double MotionStep(double rate) { return rate * GameSpeedPercent / FrameRate; }

bool RaiseGameSpeed() {
  if (GameSpeedPercent >= kMaxGameSpeedPercent) return false;
  GameSpeedPercent += kGameSpeedStepPercent;
  return true;
}

bool LowerGameSpeed() {
  if (GameSpeedPercent <= kMinGameSpeedPercent) return false;
  GameSpeedPercent -= kGameSpeedStepPercent;
  return true;
}
