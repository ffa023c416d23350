// What the display family shares inside the backend: the desktop's surface and SDL start-up.
#pragma once
#include <memory>

#include "platform/display.h"
#include "platform/region.h"

namespace plat::sdl {

// Opens SDL's video subsystem, for the windows and the display family alike, and has a lost
// display end the program at once (display_lost.h); false when there is no video driver.
bool EnsureDisplayVideo();

// The desktop as one surface in the desktop's format (a 32-bit one under an 8-bit desktop, so
// that windows can still be drawn into). It is remade when the desktop mode changes, and the
// old one is marked lost, as a mode change takes the memory of every surface on it.
std::shared_ptr<Surface> DesktopSurface();

// Applies a window region (nullptr: none) to an SDL shaped window; other windows keep their
// rectangle on screen, the region limiting only what clippers let through.
void ShapeWindow(HWND window, const Region* region);

// Whether a full-screen display holds the window (its pages, not the desktop, show in it).
bool HeldFullScreen(HWND window);

// The real modes of a device, in SDL's order, without the depth (each once).
struct RealMode {
  int width, height, refreshRate;
};
std::vector<RealMode> RealModes(int device);

}  // namespace plat::sdl
