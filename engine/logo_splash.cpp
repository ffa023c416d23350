// The logo splash of the first engine object: a top-most pop-up in the middle of the screen in
// which the picture grows from its centre, holds until a click, Esc or 7300 ms, and shrinks away.
#include "engine/logo_splash.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/log.h"
#include "engine/logo_splash_art.h"
#include "engine/logo_splash_geometry.h"
#include "engine/veldrakon.h"
#include "formats/bmp/bmp.h"
#include "platform/audio_play_file.h"
#include "platform/gdi.h"
#include "platform/time.h"
#include "platform/window.h"

namespace {

constexpr uint32_t kZoomInMs = 75, kZoomOutMs = 120, kHoldMs = 7300, kHoldSliceMs = 40;

// The embedded logo, decoded once; empty when the embedded file does not read as a picture
// (the splash then fails as a bitmap it cannot make).
const bmp::Image& Picture() {
  static const bmp::Image picture = [] {
    bmp::Image image;
    std::string error;
    if (!bmp::Read(VkLogoPictureFile(), &image, &error)) return bmp::Image{};
    return image;
  }();
  return picture;
}

struct DoubleRect {
  double left, top, right, bottom;
};

void DrawPicture(HWND window, const bmp::Image& picture, const DoubleRect& r) {
  HDC dc = plat::GetDC(window);
  if (!dc) return;
  plat::SetStretchBltMode(dc, COLORONCOLOR);
  const long w = static_cast<long>(picture.width), h = static_cast<long>(picture.height);
  const plat::BitmapInfo info{w, -h, 32};  // the decoded rows are top row first
  plat::StretchDIBits(dc, static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right - r.left),
                      static_cast<int>(r.bottom - r.top), 0, 0, static_cast<int>(w), static_cast<int>(h),
                      picture.pixels.data(), info);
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
bool Hold(HWND window, const bmp::Image& picture, const DoubleRect& whole) {
  const uint32_t start = plat::TickCount();
  while (plat::TickCount() - start < kHoldMs) {
    MSG m;
    if (plat::PeekMessage(&m, window, 0, 0, PM_REMOVE)) {
      if (m.message == WM_QUIT) {
        plat::PostQuitMessage(static_cast<int>(m.wParam));  // the program's, not the splash's
        return true;
      }
      if (EndsTheSplash(m)) return true;
      if (m.message == WM_CLOSE) {
        // Closed by the window system or a termination signal: the program ends, as its
        // window's close would end it.
        plat::PostQuitMessage(0);
        return true;
      }
      if (m.message == WM_PAINT) DrawPicture(window, picture, whole);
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

// One zoom step's growth at each side, and the number of steps a zoom is paced over.
struct ZoomSteps {
  double dx, dy;
  long n;
};

// The picture grows from the window's centre until its left edge passes 0.
void ZoomIn(HWND window, const bmp::Image& picture, double sw, double sh, const ZoomSteps& z) {
  DoubleRect r{sw / 2, sh / 2, sw / 2, sh / 2};
  const uint32_t start = plat::TickCount();
  for (long k = 1; r.left > 0; ++k) {
    r = DoubleRect{r.left - z.dx, r.top - z.dy, r.right + z.dx, r.bottom + z.dy};
    if (OnTime(start, k, z.n, kZoomInMs)) DrawPicture(window, picture, r);
  }
}

// The window itself shrinks toward its centre until half its width is left.
void ZoomOut(HWND window, const VkSplashPlace& place, const ZoomSteps& z) {
  const double sw = static_cast<double>(place.width), sh = static_cast<double>(place.height);
  DoubleRect w{static_cast<double>(place.x), static_cast<double>(place.y), static_cast<double>(place.x) + sw,
               static_cast<double>(place.y) + sh};
  const uint32_t start = plat::TickCount();
  for (long k = 1; w.right - w.left > sw / 2; ++k) {
    w = DoubleRect{w.left + z.dx, w.top + z.dy, w.right - z.dx, w.bottom - z.dy};
    if (OnTime(start, k, z.n, kZoomOutMs))
      plat::SetWindowPos(window, plat::ZOrder::Keep, static_cast<int>(w.left), static_cast<int>(w.top),
                         static_cast<int>(w.right - w.left), static_cast<int>(w.bottom - w.top), 0);
  }
}

}  // namespace

bool VkLogoSplashSwitchedOff() {
  const char* v = std::getenv("HEXARM_NO_LOGO_SPLASH");
  return v && std::strcmp(v, "1") == 0;
}

long VELDRAKON::ShowVKSealOfQuality() {
  plat::WindowDesc desc;
  desc.style = WS_POPUP;
  desc.exStyle = WS_EX_TOPMOST;
  desc.width = desc.height = 1;
  HWND window = plat::CreateWindow(desc);
  if (!window) return kVkFailed;
  const long W = plat::GetSystemMetrics(SM_CXSCREEN), H = plat::GetSystemMetrics(SM_CYSCREEN);
  const bmp::Image& picture = Picture();
  if (W < 1 || H < 1 || picture.pixels.empty()) {
    plat::DestroyWindow(window);
    return kVkFailed;
  }
  const long h = static_cast<long>(picture.height);
  const VkSplashPlace place = VkSplashGeometry(W, H, static_cast<long>(picture.width), h);
  // A screen too small for one pixel of the logo would pace the zoom by 0/0.
  if (place.width < 1 || place.height < 1) {
    plat::DestroyWindow(window);
    return kVkFailed;
  }
  plat::ShowWindow(window, SW_SHOW);
  plat::SetWindowPos(window, plat::ZOrder::TopMost, static_cast<int>(place.x), static_cast<int>(place.y),
                     static_cast<int>(place.width), static_cast<int>(place.height), plat::kMoveShow);
  const double sw = static_cast<double>(place.width), sh = static_cast<double>(place.height);
  const double dy = sh / static_cast<double>(h);
  const ZoomSteps steps{sw / sh * dy, dy, static_cast<long>(sh / dy / 2.0)};

  plat::PlaySoundMemory(VkLogoSoundFile());  // no output device just means a silent splash
  ZoomIn(window, picture, sw, sh, steps);
  const DoubleRect whole{0, 0, sw, sh};
  DrawPicture(window, picture, whole);
  Hold(window, picture, whole);
  ZoomOut(window, place, steps);
  plat::DestroyWindow(window);
  plat::PurgeSoundFile();
  return kVkOk;
}
