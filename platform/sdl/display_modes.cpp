// Devices, their modes and the desktop mode, from SDL's displays.
#include <SDL.h>

#include <cstdio>
#include <mutex>
#include <optional>
#include <string>

#include "platform/display.h"
#include "platform/sdl/display_internal.h"
#include "platform/sdl/display_lost.h"
#include "platform/sdl/window_internal.h"

namespace plat {
namespace {

// Answers what displays exist, which modes they offer and what mode the desktop is in, by asking
// SDL. The queries open the video subsystem through EnsureDisplayVideo before they ask SDL for
// anything. RealModes boils SDL's list down to sizes and rates, and ListDisplayModes multiplies
// those by the depths below. A test desktop mode, guarded by a mutex, can stand in for the real
// mode of device 0, and it is answered without opening video at all.
constexpr int kOfferedDepths[] = {15, 16, 24, 32};

std::mutex g_testDesktopMutex;
std::optional<DisplayMode> g_testDesktop;

// Gives one of 8, 15, 16, 24 or 32. A format without a case of its own is rounded up to the next
// depth: RGB444 has 12 colour bits and so comes back as 15.
int DepthOfSdlFormat(Uint32 format) {
  switch (format) {
    case SDL_PIXELFORMAT_RGB555: return 15;
    case SDL_PIXELFORMAT_RGB565: return 16;
    case SDL_PIXELFORMAT_RGB24:
    case SDL_PIXELFORMAT_BGR24: return 24;
    default: break;
  }
  const int bits = SDL_BITSPERPIXEL(format);
  if (bits <= 8) return 8;
  if (bits <= 15) return 15;
  if (bits <= 16) return 16;
  // Above 16 bits the pixel's bytes decide: SDL counts the 24 colour bits of a 4-byte pixel
  // (the usual X desktop's), which is the layout of our 32-bit pages.
  return SDL_BYTESPERPIXEL(format) == 3 ? 24 : 32;
}

}  // namespace

namespace sdl {

bool EnsureDisplayVideo() {
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "hexarm: cannot open the display: %s\n", SDL_GetError());
    return false;
  }
  // This comes after SDL_InitSubSystem because it asks SDL for the current driver, which is known
  // only once video is open.
  EndAtOnceWhenTheDisplayIsLost();
  return true;
}

std::vector<RealMode> RealModes(int device) {
  std::vector<RealMode> modes;
  // Video is opened before the range check, as the number of displays is known only then. A failed
  // start and a bad index both give an empty list.
  if (!EnsureDisplayVideo() || device < 0 || device >= SDL_GetNumVideoDisplays()) return modes;
  // SDL reports an error as a negative count, which the loop below treats as no modes.
  const int count = SDL_GetNumDisplayModes(device);
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode m{};
    if (SDL_GetDisplayMode(device, i, &m) != 0) continue;
    // SDL lists a size once per pixel format; each size and rate is one real mode here.
    bool seen = false;
    for (const RealMode& r : modes) {
      seen = seen || (r.width == m.w && r.height == m.h && r.refreshRate == m.refresh_rate);
    }
    if (!seen) modes.push_back({m.w, m.h, m.refresh_rate});
  }
  return modes;
}

}  // namespace sdl

std::vector<DisplayDevice> ListDisplayDevices() {
  std::vector<DisplayDevice> devices;
  if (!sdl::EnsureDisplayVideo()) return devices;
  const int count = SDL_GetNumVideoDisplays();
  const char* driver = SDL_GetCurrentVideoDriver();
  for (int i = 0; i < count; ++i) {
    DisplayDevice d;
    d.index = i;
    d.isDefault = (i == 0);
    d.identifier = d.isDefault ? std::string() : "display-" + std::to_string(i);
    // Under the x11 driver the first two devices are named "x11" and "x11 1".
    d.name = std::string(driver != nullptr ? driver : "video") + (d.isDefault ? "" : " " + std::to_string(i));
    const char* displayName = SDL_GetDisplayName(i);
    d.description = displayName != nullptr ? displayName : "Display " + std::to_string(i);
    devices.push_back(std::move(d));
  }
  return devices;
}

std::vector<DisplayMode> ListDisplayModes(int device) {
  std::vector<DisplayMode> modes;
  for (const sdl::RealMode& r : sdl::RealModes(device)) {
    // Two real modes become eight entries, each size staying together with its depths rising from
    // 15 to 32.
    for (int depth : kOfferedDepths) modes.push_back({r.width, r.height, FormatForDepth(depth), r.refreshRate});
  }
  return modes;
}

Result GetDesktopMode(int device, DisplayMode* mode) {
  if (mode == nullptr) return Result::InvalidParams;
  {
    // The lock covers only the look at the test mode and is released before SDL is called.
    std::lock_guard<std::mutex> lock(g_testDesktopMutex);
    if (g_testDesktop && device == 0) {
      *mode = *g_testDesktop;
      return Result::Ok;
    }
  }
  if (!sdl::EnsureDisplayVideo()) return Result::Generic;
  SDL_DisplayMode m{};
  if (device < 0 || device >= SDL_GetNumVideoDisplays()) return Result::InvalidParams;
  if (SDL_GetDesktopDisplayMode(device, &m) != 0) return Result::Generic;
  *mode = DisplayMode{m.w, m.h, FormatForDepth(DepthOfSdlFormat(m.format)), m.refresh_rate};
  return Result::Ok;
}

void SetTestDesktopMode(int width, int height, int depth) {
  // The screen size the window family reports follows the desktop this family reports.
  static const bool hooked = [] {
    sdl::SetScreenSizeSource([] {
      DisplayMode m;
      if (GetDesktopMode(0, &m) != Result::Ok) return SIZE{0, 0};
      return SIZE{m.width, m.height};
    });
    return true;
  }();
  (void)hooked;
  // The hook above is set before this lock is taken: the screen size source takes the same mutex
  // through GetDesktopMode, and the mutex is not recursive.
  std::lock_guard<std::mutex> lock(g_testDesktopMutex);
  g_testDesktop = DisplayMode{width, height, FormatForDepth(depth), 0};
}

// The screen size hook stays in place. With the test mode gone, it reports SDL's real desktop
// size.
void ClearTestDesktopMode() {
  std::lock_guard<std::mutex> lock(g_testDesktopMutex);
  g_testDesktop.reset();
}

}  // namespace plat
