// The flags and values the application shell keeps between the window procedure, the message
// pumps and the main loop.
#pragma once
#include <atomic>
#include <cstdint>

#include "frontend/menu_system.h"

// 1 when the menu must be built before its next frame.
extern uint32_t MenuNeedsInit;
// 1 while a loading pump runs; the window then ignores close and destroy requests.
extern uint32_t LoadingPumpActive;
// Keys of the orb sequence matched so far.
extern uint32_t OrbCodePosition;
// Tick count at the end of the last frame-limiter wait.
extern uint32_t LastFrameStamp;
