// The display object: cooperative level, display mode, the primary and off-screen surfaces,
// and handing presented pages to the window.
#include "platform/display.h"

#include <vector>

#include "platform/sdl/display_internal.h"
#include "platform/sdl/present.h"
#include "platform/window.h"

namespace plat {
namespace {

// The one display that holds a window exclusively (full screen), if any.
Display* g_exclusiveOwner = nullptr;
// The windowed displays that made the desktop their primary, the latest last: the desktop
// presents through the latest one still alive.
std::vector<Display*> g_desktopUsers;

bool ModeOffered(int device, int width, int height, int refreshRate) {
  for (const sdl::RealMode& m : sdl::RealModes(device)) {
    if (m.width == width && m.height == height && (refreshRate == 0 || m.refreshRate == refreshRate)) return true;
  }
  return false;
}

bool OfferedDepth(int depth) { return depth == 15 || depth == 16 || depth == 24 || depth == 32; }

}  // namespace

bool sdl::HeldFullScreen(HWND window) {
  return window != nullptr && g_exclusiveOwner != nullptr && g_exclusiveOwner->IsFullScreen() &&
         g_exclusiveOwner->Window() == window;
}

Result Display::Create(int device, std::unique_ptr<Display>* out) {
  if (out == nullptr) return Result::InvalidParams;
  if (!sdl::EnsureDisplayVideo()) return Result::Generic;
  if (device < 0 || device >= static_cast<int>(ListDisplayDevices().size())) return Result::InvalidParams;
  out->reset(new Display());
  (*out)->device_ = device;
  return Result::Ok;
}

Display::~Display() {
  LeaveFullScreen();
  std::erase(g_desktopUsers, this);
  if (desktop_ && desktop_->display_ == this) {
    desktop_->display_ = g_desktopUsers.empty() ? nullptr : g_desktopUsers.back();
    desktop_->primary_ = desktop_->display_ != nullptr;
  }
}

void Display::Retire(std::unique_ptr<Surface> surface) {
  if (!surface) return;
  surface->MakeLost();
  for (Surface* page : surface->Pages()) page->display_ = nullptr;
  retired_.push_back(std::move(surface));
}

void Display::LeaveFullScreen() {
  Retire(std::move(primary_));
  modeSet_ = false;
  fullScreen_ = false;
  if (g_exclusiveOwner == this) g_exclusiveOwner = nullptr;
  exclusive_ = false;
}

Result Display::SetCooperativeLevel(HWND window, bool exclusiveFullScreen) {
  if (window != nullptr && !IsWindow(window)) return Result::InvalidObject;
  if (exclusiveFullScreen) {
    if (window == nullptr) return Result::InvalidParams;
    if (g_exclusiveOwner != nullptr && g_exclusiveOwner != this) return Result::ExclusiveModeAlreadySet;
    g_exclusiveOwner = this;
    exclusive_ = true;
    fullScreen_ = true;
  } else {
    LeaveFullScreen();
  }
  window_ = window;
  return Result::Ok;
}

Result Display::SetDisplayMode(int width, int height, int depth, int refreshRate) {
  if (!exclusive_) return Result::InvalidObject;
  if (!OfferedDepth(depth)) return Result::Unsupported;
  if (refreshRate < 0 || !ModeOffered(device_, width, height, refreshRate)) return Result::Unsupported;
  // A mode change takes the memory of the surfaces made in the old mode.
  Retire(std::move(primary_));
  mode_ = DisplayMode{width, height, FormatForDepth(depth), refreshRate};
  modeSet_ = true;
  return Result::Ok;
}

Result Display::RestoreDisplayMode() {
  // The desktop's mode is never changed by this backend: full-screen pages are shown scaled to
  // the window, so giving the desktop back means only dropping the mode.
  if (modeSet_) Retire(std::move(primary_));
  modeSet_ = false;
  return Result::Ok;
}

Result Display::GetDisplayMode(DisplayMode* mode) const {
  if (mode == nullptr) return Result::InvalidParams;
  if (fullScreen_ && modeSet_) {
    *mode = mode_;
    return Result::Ok;
  }
  return GetDesktopMode(device_, mode);
}

Result Display::CreatePrimary(int backBuffers, Surface** primary) {
  if (primary == nullptr) return Result::InvalidParams;
  *primary = nullptr;
  if (!fullScreen_) {
    if (backBuffers != 0) return Result::InvalidParams;
    DisplayMode desk;
    if (GetDesktopMode(device_, &desk) != Result::Ok) return Result::Generic;
    if (desk.format.depth == 8) return Result::Unsupported;
    desktop_ = sdl::DesktopSurface();
    if (!desktop_) return Result::OutOfMemory;
    desktop_->primary_ = true;
    desktop_->display_ = this;
    std::erase(g_desktopUsers, this);
    g_desktopUsers.push_back(this);
    *primary = desktop_.get();
    return Result::Ok;
  }
  if (!modeSet_) return Result::InvalidObject;
  if (backBuffers < 0) return Result::InvalidParams;
  if (backBuffers > kMaxBackBuffers) return Result::OutOfMemory;
  std::unique_ptr<Surface> front;
  if (Result r = CreateOffscreenSurface(mode_.width, mode_.height, mode_.format, MemoryPlacement::Video, &front);
      r != Result::Ok) {
    return r;
  }
  for (int i = 0; i < backBuffers; ++i) {
    std::unique_ptr<Surface> back;
    if (Result r = CreateOffscreenSurface(mode_.width, mode_.height, mode_.format, MemoryPlacement::Video, &back);
        r != Result::Ok) {
      return r;
    }
    back->display_ = this;
    front->chain_.push_back(std::move(back));
  }
  front->back_ = front->chain_.empty() ? nullptr : front->chain_.front().get();
  for (size_t i = 0; i + 1 < front->chain_.size(); ++i) front->chain_[i]->back_ = front->chain_[i + 1].get();
  front->primary_ = true;
  front->display_ = this;
  Retire(std::move(primary_));
  primary_ = std::move(front);
  *primary = primary_.get();
  return Result::Ok;
}

Result Display::CreateSurface(int width, int height, MemoryPlacement placement, std::unique_ptr<Surface>* out) {
  DisplayMode mode;
  if (Result r = GetDisplayMode(&mode); r != Result::Ok) return r;
  if (!OfferedDepth(mode.format.depth)) return Result::Unsupported;
  return CreateOffscreenSurface(width, height, mode.format, placement, out);
}

Result Display::FlipToDesktop() { return Result::Ok; }

void Display::Present(const Surface& page, const RECT* touched) {
  if (fullScreen_) {
    PageView view{page.Pixels(), page.Pitch(), page.Width(), page.Height(), page.Format()};
    sdl::PresentPage(window_, view, /*scaleToWindow=*/true);
    return;
  }
  PresentWindowed(page, touched);
}

Display::Shown Display::ShowFrom(Surface& desktop, const RECT& onDesktop, const PageView& source) {
  if (fullScreen_) return Shown::kNo;
  const Clipper* clipper = desktop.GetClipper();
  HWND window = clipper != nullptr && clipper->Window() != nullptr ? clipper->Window() : window_;
  if (window == nullptr) return Shown::kNo;
  return sdl::ShowDesktopPartFrom(window, desktop, onDesktop, source);
}

void Display::PresentWindowed(const Surface& desktop, const RECT* touched) {
  // The desktop shows through the window that the primary's clipper follows, else the
  // cooperative window, else (a clipper with a list of its own, as for a child window) every
  // top-level window the blit drew into.
  const Clipper* clipper = desktop.GetClipper();
  HWND window = clipper != nullptr && clipper->Window() != nullptr ? clipper->Window() : window_;
  if (window != nullptr) {
    sdl::PresentDesktopToWindow(window, desktop);
    return;
  }
  sdl::PresentDesktopToWindows(sdl::WindowsUnder(touched), desktop);
}

}  // namespace plat
