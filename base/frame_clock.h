// The process-wide pace of the game: game time, the frame rate of the last frame and the
// game-speed percentage, and the frame clock that measures the frame rate.
#pragma once
#include <cstdint>

// Seconds since the main loop (or the current match) started; from a 64-bit millisecond
// tick count, so it never wraps.
extern double GameTime;
// Frames per second of the last frame; never below kMinFrameRate, 60 before the first frame.
extern double FrameRate;
// Percent by which every motion step is multiplied.
extern uint32_t GameSpeedPercent;
// Clock readings in seconds since the clock started, of this frame and of the last one.
extern double ClockNow;
extern double ClockPrevious;

constexpr double kMinFrameRate = 20;
constexpr double kStartFrameRate = 60;
constexpr uint32_t kDefaultGameSpeedPercent = 100;
constexpr uint32_t kMinGameSpeedPercent = 25;
constexpr uint32_t kMaxGameSpeedPercent = 1500;
constexpr uint32_t kGameSpeedStepPercent = 25;

// The frame clock on the performance counter; `Game` holds one.
struct FrameClock {
  int64_t ClockStartCount = 0;
  double ClockSecondsPerCount = 0;

  // False (clock left unset) when the counter has no frequency or cannot be read.
  bool Init();
  double ElapsedSeconds() const;
  // Measures the last frame into FrameRate; busy-waits until the counter has moved.
  void Tick();
};

// The tick count that GameTime counts from, in milliseconds.
double GameTickNow();
// GameTime from a start tick taken with GameTickNow.
void UpdateGameTime(double startTick);

// One frame's step of a motion whose rate is in units per hundredth of a second.
double MotionStep(double rate);

// The typed speed codes step the speed by 25 within its bounds; false when already at it.
bool RaiseGameSpeed();
bool LowerGameSpeed();
