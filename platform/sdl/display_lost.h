// The end of the program when the X server goes away under it.
#pragma once

namespace plat::sdl {

// Once the video system is open on X: a lost connection to the display ends the program at
// once, with Xlib's own message and status, but without running the static destructors.
void EndAtOnceWhenTheDisplayIsLost();

}  // namespace plat::sdl
