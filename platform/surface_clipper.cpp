// Clippers: a set clip list, or the visible rectangles of the window a clipper follows, and
// which surfaces each one is attached to.
#include <utility>

#include "platform/display.h"
#include "platform/region.h"
#include "platform/window.h"

namespace plat {

void Surface::SetClipper(Clipper* clipper) {
  if (clipper_ == clipper) return;
  if (clipper_ != nullptr) std::erase(clipper_->surfaces_, this);
  clipper_ = clipper;
  if (clipper_ != nullptr) clipper_->surfaces_.push_back(this);
}

Clipper::~Clipper() {
  for (Surface* surface : std::exchange(surfaces_, {})) surface->SetClipper(nullptr);
}

Result Clipper::GetClipList(std::vector<RECT>* rects) const {
  if (rects == nullptr) return Result::InvalidParams;
  rects->clear();
  if (hasList_) {
    *rects = rects_;
    return Result::Ok;
  }
  if (window_ == nullptr) return Result::NoClipList;
  RECT client{};
  POINT origin{};
  if (!GetClientRect(window_, &client) || !ClientToScreen(window_, &origin)) return Result::InvalidObject;
  // The client area, shaped by the window's region when it has one, less the windows above
  // it, cut to the desktop.
  Region visible(RECT{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom});
  HRGN shape = static_cast<HRGN>(GetWindowRegion(window_));
  if (const Region* region = RegionOf(shape)) {
    Region moved = *region;
    moved.Offset(origin.x, origin.y);
    visible = visible.Intersect(moved);
  }
  // A child window shows only inside its parents' client areas, and the windows above its
  // top-level ancestor cover it as they cover that ancestor.
  HWND topLevel = window_;
  for (HWND parent = GetParent(window_); parent != nullptr; parent = GetParent(parent)) {
    RECT inner{};
    POINT at{};
    if (GetClientRect(parent, &inner) && ClientToScreen(parent, &at))
      visible = visible.Intersect(Region(RECT{at.x, at.y, at.x + inner.right, at.y + inner.bottom}));
    topLevel = parent;
  }
  for (HWND above : TopLevelWindows()) {
    if (above == topLevel) break;
    RECT r{};
    if (!IsWindowVisible(above) || !GetWindowRect(above, &r)) continue;
    if (const Region* shape = RegionOf(static_cast<HRGN>(GetWindowRegion(above)))) {
      Region moved = *shape;  // held relative to the window's top-left corner
      moved.Offset(r.left, r.top);
      visible = visible.Subtract(moved);
    } else {
      visible = visible.Subtract(Region(r));
    }
  }
  DisplayMode desktop;
  if (GetDesktopMode(0, &desktop) == Result::Ok) {
    visible = visible.Intersect(Region(RECT{0, 0, desktop.width, desktop.height}));
  }
  *rects = visible.Rects();
  return Result::Ok;
}

}  // namespace plat
