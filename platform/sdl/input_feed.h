// The translation hands mouse events to every mouse device that exists.
#pragma once
#include <cstdint>

namespace plat::sdl {

void FeedMouseMotion(int dx, int dy, uint32_t timeMs);
void FeedMouseWheel(int delta, uint32_t timeMs);
// button: 0 left, 1 right, 2 middle, 3 the first side button.
void FeedMouseButton(int button, bool down, uint32_t timeMs);

}  // namespace plat::sdl
