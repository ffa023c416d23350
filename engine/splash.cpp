// The logo splash of the first engine object: a top-most pop-up in the middle of the screen in
// which the picture grows from its centre, holds until a click, Esc or 7300 ms, and shrinks away.
#include <cmath>
#include <vector>

#include "engine/log.h"
#include "engine/splash_geometry.h"
#include "engine/veldrakon.h"
#include "platform/gdi.h"
#include "platform/time.h"
#include "platform/window.h"

namespace {

constexpr long kPictureWidth = 459, kPictureHeight = 121;
constexpr uint32_t kZoomInMs = 75, kZoomOutMs = 120, kHoldMs = 7300, kHoldSliceMs = 40;

// The picture, drawn here until the content tools' logo is built into the library: a dark
// plate with a bright band and a ring, 459 x 121 like the logo it stands for.
const std::vector<uint32_t>& Picture() {
  static const std::vector<uint32_t> pixels = [] {
    std::vector<uint32_t> p(static_cast<size_t>(kPictureWidth * kPictureHeight));
    for (long y = 0; y < kPictureHeight; ++y) {
      for (long x = 0; x < kPictureWidth; ++x) {
        const double dx = static_cast<double>(x - 60), dy = static_cast<double>(y - 60);
        const double ring = std::fabs(std::sqrt(dx * dx + dy * dy) - 40.0);
        uint32_t r = static_cast<uint32_t>(20 + x * 60 / kPictureWidth), g = 24, b = static_cast<uint32_t>(40 + y);
        if (ring < 6.0 || (y > 50 && y < 70 && x > 120 && x < 440)) r = 230, g = 190, b = 60;
        p[static_cast<size_t>(y * kPictureWidth + x)] = r << 16 | g << 8 | b;
      }
    }
    return p;
  }();
  return pixels;
}

struct DoubleRect {
  double left, top, right, bottom;
};

void DrawPicture(HWND window, const DoubleRect& r) {
  HDC dc = plat::GetDC(window);
  if (!dc) return;
  plat::SetStretchBltMode(dc, COLORONCOLOR);
  const plat::BitmapInfo info{kPictureWidth, -kPictureHeight, 32};
  plat::StretchDIBits(dc, static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right - r.left),
                      static_cast<int>(r.bottom - r.top), 0, 0, kPictureWidth, kPictureHeight, Picture().data(), info);
  plat::ReleaseDC(window, dc);
}

// Step k of n is drawn only while on time, then waits for its moment: late steps are dropped.
bool OnTime(uint32_t start, long k, long n, uint32_t totalMs) {
  const uint32_t due = static_cast<uint32_t>(static_cast<double>(k) * totalMs / static_cast<double>(n));
  if (plat::TickCount() - start >= due) return false;
  while (plat::TickCount() - start < due) plat::Sleep(1);
  return true;
}

bool EndsTheSplash(const MSG& m) {
  return m.message == WM_LBUTTONDOWN || (m.message == WM_KEYUP && m.wParam == static_cast<WPARAM>(VK_ESCAPE));
}

// True when the hold was ended by the user.
bool Hold(HWND window, const DoubleRect& whole) {
  const uint32_t start = plat::TickCount();
  while (plat::TickCount() - start < kHoldMs) {
    MSG m;
    if (plat::PeekMessage(&m, window, 0, 0, PM_REMOVE)) {
      if (m.message == WM_QUIT) {
        plat::PostQuitMessage(static_cast<int>(m.wParam));  // the program's, not the splash's
        return true;
      }
      if (EndsTheSplash(m)) return true;
      if (m.message == WM_PAINT) DrawPicture(window, whole);
      plat::DispatchMessage(&m);
    }
    MSG next;
    if (plat::PeekMessage(&next, nullptr, WM_KEYUP, WM_KEYUP, PM_NOREMOVE) && EndsTheSplash(next)) {
      plat::PeekMessage(&next, nullptr, WM_KEYUP, WM_KEYUP, PM_REMOVE);
      return true;
    }
    plat::Sleep(kHoldSliceMs);
  }
  return false;
}

}  // namespace

long VELDRAKON::ShowVKSealOfQuality() {
  plat::WindowDesc desc;
  desc.style = WS_POPUP;
  desc.exStyle = WS_EX_TOPMOST;
  desc.width = desc.height = 1;
  HWND window = plat::CreateWindow(desc);
  if (!window) return kVkFailed;
  const long W = plat::GetSystemMetrics(SM_CXSCREEN), H = plat::GetSystemMetrics(SM_CYSCREEN);
  if (W < 1 || H < 1) {
    plat::DestroyWindow(window);
    return kVkFailed;
  }
  plat::ShowWindow(window, SW_SHOW);
  const VkSplashPlace place = VkSplashGeometry(W, H, kPictureWidth, kPictureHeight);
  plat::SetWindowPos(window, plat::ZOrder::TopMost, static_cast<int>(place.x), static_cast<int>(place.y),
                     static_cast<int>(place.width), static_cast<int>(place.height), plat::kMoveShow);
  const double sw = static_cast<double>(place.width), sh = static_cast<double>(place.height);
  const double dy = sh / static_cast<double>(kPictureHeight), dx = sw / sh * dy;
  const long n = static_cast<long>(sh / dy / 2.0);
  const DoubleRect whole{0, 0, sw, sh};

  DoubleRect r{sw / 2, sh / 2, sw / 2, sh / 2};
  uint32_t start = plat::TickCount();
  for (long k = 1; r.left > 0; ++k) {
    r = DoubleRect{r.left - dx, r.top - dy, r.right + dx, r.bottom + dy};
    if (OnTime(start, k, n, kZoomInMs)) DrawPicture(window, r);
  }
  DrawPicture(window, whole);
  Hold(window, whole);

  DoubleRect w{static_cast<double>(place.x), static_cast<double>(place.y), static_cast<double>(place.x) + sw,
               static_cast<double>(place.y) + sh};
  start = plat::TickCount();
  for (long k = 1; w.right - w.left > sw / 2; ++k) {
    w = DoubleRect{w.left + dx, w.top + dy, w.right - dx, w.bottom - dy};
    if (OnTime(start, k, n, kZoomOutMs))
      plat::SetWindowPos(window, plat::ZOrder::Keep, static_cast<int>(w.left), static_cast<int>(w.top),
                         static_cast<int>(w.right - w.left), static_cast<int>(w.bottom - w.top), 0);
  }
  plat::DestroyWindow(window);
  return kVkOk;
}
