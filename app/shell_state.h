// The flags and values the application shell keeps between the window procedure, the message
// pumps and the main loop.
#pragma once
#include <atomic>
#include <cstdint>

// 1 when the menu must be built before its next frame.
extern uint32_t MenuNeedsInit;
// 1 while a loading pump runs; the window then ignores close and destroy requests.
extern uint32_t LoadingPumpActive;
// Set when the orb key sequence has been typed; read and cleared by the menu.
extern uint32_t OrbCodeTyped;
// Keys of the orb sequence matched so far.
extern uint32_t OrbCodePosition;
// Tick count at the end of the last frame-limiter wait.
extern uint32_t LastFrameStamp;
// Clip insets (vertical, horizontal) with which the menu opens from a centre line.
struct MenuInsets {
  float vertical = 0;
  float horizontal = 0;
};
extern MenuInsets MenuOpeningInsets;
constexpr MenuInsets kMenuOpeningInsetsFull{384, 512};
// 1 after the menu had to switch a small full-screen mode up to 640 x 480.
extern uint32_t MenuLowResMode;

