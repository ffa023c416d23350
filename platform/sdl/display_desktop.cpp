// The desktop as one surface: windowed displays blit into it at screen coordinates, window
// device contexts draw into it, and each window shows its own client area of it.
#include <mutex>

#include "platform/sdl/display_internal.h"

namespace plat::sdl {
namespace {

std::mutex g_desktopMutex;
std::shared_ptr<Surface> g_desktop;

bool SameShape(const Surface& s, const DisplayMode& m, const PixelFormat& f) {
  return s.Width() == m.width && s.Height() == m.height && s.Format() == f;
}

}  // namespace

std::shared_ptr<Surface> DesktopSurface() {
  DisplayMode mode;
  if (GetDesktopMode(0, &mode) != Result::Ok || mode.width < 1 || mode.height < 1) return nullptr;
  const PixelFormat format = mode.format.depth == 8 ? FormatForDepth(32) : mode.format;
  std::lock_guard<std::mutex> lock(g_desktopMutex);
  if (g_desktop && SameShape(*g_desktop, mode, format)) return g_desktop;
  if (g_desktop) g_desktop->MakeLost();
  std::unique_ptr<Surface> fresh;
  if (CreateOffscreenSurface(mode.width, mode.height, format, MemoryPlacement::Video, &fresh) != Result::Ok) {
    return nullptr;
  }
  g_desktop = std::shared_ptr<Surface>(std::move(fresh));
  return g_desktop;
}

}  // namespace plat::sdl
