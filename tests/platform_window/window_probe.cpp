// A small program for the end-to-end test: opens the "Hexarm" window, pumps its messages
// until F12, the close button or a quit, and exits 0; a run that outlasts its time bound
// (virtual time when HEXARM_VIRTUAL_CLOCK is set) exits 1.
#include <cstdio>

#include "platform/time.h"
#include "platform/window.h"

namespace {

constexpr uint64_t kTimeBoundMs = 20000;

LRESULT ProbeProc(HWND w, UINT message, WPARAM wp, LPARAM lp) {
  switch (message) {
    case WM_KEYDOWN:
      if (wp == VK_F12) plat::PostQuitMessage(0);
      return 0;
    case WM_DESTROY: plat::PostQuitMessage(0); return 0;
    default: return plat::DefWindowProc(w, message, wp, lp);
  }
}

}  // namespace

int main() {
  plat::WindowDesc d;
  d.title = "Hexarm";
  d.style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
  d.x = CW_USEDEFAULT;
  d.y = CW_USEDEFAULT;
  d.width = 1024;
  d.height = 768;
  d.proc = ProbeProc;
  HWND window = plat::CreateWindow(d);
  if (!window) return 2;
  uint64_t start = plat::TickCount64();
  for (;;) {
    MSG m;
    while (plat::PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (m.message == WM_QUIT) {
        std::printf("quit after %llu ms\n", static_cast<unsigned long long>(plat::TickCount64() - start));
        return static_cast<int>(m.wParam);
      }
      plat::TranslateMessage(&m);
      plat::DispatchMessage(&m);
    }
    if (plat::TickCount64() - start > kTimeBoundMs) {
      std::fprintf(stderr, "no quit within %llu ms\n", static_cast<unsigned long long>(kTimeBoundMs));
      return 1;
    }
    plat::VirtualClockFrame();
    plat::Sleep(0);
  }
}
