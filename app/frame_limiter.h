// The windowed frame limiter: holds a pass to at most `rate` frames per second.
#pragma once
#include <cstdint>

class Game;

// Milliseconds between frames at the rate (integer division; a rate of 0 counts as 1).
uint32_t FrameLimiterIntervalMs(uint32_t rate);
// Sleeps until the interval since the last wait has passed, then restarts it.
void WaitFrameInterval(uint32_t rate);
// Does nothing in full screen, where presentation paces the frames.
void LimitFrameRate(Game& game, uint32_t rate);
