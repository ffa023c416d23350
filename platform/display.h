// Displays: the devices (SDL's displays), their modes at the four depths the engine draws in,
// the desktop mode, and a display object that goes full screen or windowed and makes surfaces.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/surface.h"
#include "platform/win_types.h"

namespace plat {

struct PageView;

struct DisplayMode {
  int width = 0, height = 0;
  PixelFormat format;   // format.depth is 15, 16, 24 or 32 (8 only for a desktop)
  int refreshRate = 0;  // Hz; 0 = the hardware default
};

// A display device. The first is the primary display: it has no identifier of its own and is
// opened as the default device.
struct DisplayDevice {
  int index = 0;
  bool isDefault = false;
  std::string identifier;   // empty for the default device
  std::string name;         // driver name
  std::string description;  // what the user sees
};

// SDL's displays, in SDL's order; initialises SDL's video subsystem when it is not yet.
std::vector<DisplayDevice> ListDisplayDevices();

// Every real mode of a device, each offered at 15, 16, 24 and 32 bits per pixel (in that order,
// right after one another), the real modes in the order SDL gives them. Empty for a device
// that does not exist.
std::vector<DisplayMode> ListDisplayModes(int device);

// The desktop's current mode. On the headless backend a test may set it, including 8 bits.
Result GetDesktopMode(int device, DisplayMode* mode);
void SetTestDesktopMode(int width, int height, int depth);
void ClearTestDesktopMode();

// What the engine writes in its capability report. This backend stretches and clips in
// software, so the answers are fixed; there is no video memory to report.
struct DisplayCaps {
  bool canStretch = true;
  bool canClip = true;
  bool mirrorLeftRight = false, mirrorUpDown = false;
  bool colourKey = true, colourKeyHardwareAssisted = false;
  bool asyncBlits = false;
  uint64_t videoMemoryTotal = 0, videoMemoryFree = 0;
  uint64_t nonLocalMemoryTotal = 0, nonLocalMemoryFree = 0;
};

// The most back buffers a flip chain can have; asking for more fails with OutOfMemory, so a
// caller that asks for many can step down.
constexpr int kMaxBackBuffers = 3;

class Display {
public:
  // Opens a device by index (0 = the default device).
  static Result Create(int device, std::unique_ptr<Display>* out);
  ~Display();  // leaves full screen and gives the desktop its mode back
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  int Device() const { return device_; }

  // Full screen binds the window exclusively (another display already holding it gets
  // ExclusiveModeAlreadySet); windowed draws on the desktop.
  Result SetCooperativeLevel(HWND window, bool exclusiveFullScreen);
  // Full screen only: the mode the primary is made in. refresh 0 = hardware default. The window
  // becomes a top-most pop-up covering the screen.
  Result SetDisplayMode(int width, int height, int depth, int refreshRate);
  // Gives the desktop its mode back (also done by leaving full screen and by the destructor).
  Result RestoreDisplayMode();
  // The current mode: the set one in full screen, the desktop's otherwise.
  Result GetDisplayMode(DisplayMode* mode) const;
  bool IsFullScreen() const { return fullScreen_; }
  HWND Window() const { return window_; }

  // Full screen: the front page with backBuffers back pages (1..kMaxBackBuffers) in the mode's
  // format; windowed (backBuffers 0): the desktop, whose blits at screen coordinates land in the
  // clipper's window (or the cooperative window) at those coordinates minus the client area's
  // screen position. The display owns the primary.
  Result CreatePrimary(int backBuffers, Surface** primary);
  Surface* Primary() const { return fullScreen_ ? primary_.get() : desktop_.get(); }
  // An off-screen surface in the display's format.
  Result CreateSurface(int width, int height, MemoryPlacement placement, std::unique_ptr<Surface>* out);

  // Before the desktop draws over a full-screen display again. The pages here are never
  // shown by anything but this display, so there is nothing to bring forward.
  Result FlipToDesktop();

  DisplayCaps Caps() const { return DisplayCaps{}; }

  // Shows a page: converts it into the window's streaming texture, counts a frame (virtual
  // clock, frame capture). Called by Flip and by blits into a primary; touched is the part of
  // the page the blit drew (nullptr: all of it), which on the desktop names the windows shown.
  void Present(const Surface& page, const RECT* touched);
  // How ShowFrom showed a plain copy into the desktop: not at all (the blit copies and presents
  // as ever), with the window holding the desktop's new pixels (nothing to copy), or shown
  // while the desktop still takes the copy itself.
  enum class Shown { kNo, kHeld, kOnly };
  // A blit into the desktop of source onto the rectangle onDesktop, shown straight from
  // source when onDesktop is just the window's client area on the desktop.
  Shown ShowFrom(Surface& desktop, const RECT& onDesktop, const PageView& source);

private:
  Display() = default;
  void LeaveFullScreen();
  // Keeps a surface the engine may still point at alive, lost, until the display goes.
  void Retire(std::unique_ptr<Surface> surface);
  void PresentWindowed(const Surface& desktop, const RECT* touched);

  int device_ = 0;
  HWND window_ = nullptr;
  bool fullScreen_ = false;
  bool exclusive_ = false;
  DisplayMode mode_;
  bool modeSet_ = false;
  std::unique_ptr<Surface> primary_;  // full screen: the front page
  std::shared_ptr<Surface> desktop_;  // windowed: the desktop
  std::vector<std::unique_ptr<Surface>> retired_;
};

}  // namespace plat
