// A headless window whose procedure records what reaches it, and helpers to drain the queue.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input_script.h"
#include "platform/window.h"

namespace plat::testing {

inline std::vector<MSG>& Received() {
  static std::vector<MSG> received;
  return received;
}

inline LRESULT RecordingProc(HWND w, UINT message, WPARAM wp, LPARAM lp) {
  MSG m;
  m.hwnd = w;
  m.message = message;
  m.wParam = wp;
  m.lParam = lp;
  Received().push_back(m);
  return DefWindowProc(w, message, wp, lp);
}

// The messages the input translation makes (keys, characters, mouse, close, caption).
inline bool IsInputMessage(UINT m) {
  return (m >= WM_KEYDOWN && m <= WM_SYSCHAR) || (m >= WM_MOUSEMOVE && m <= WM_XBUTTONUP) || m == WM_CLOSE ||
         m == WM_NCLBUTTONDBLCLK || m == WM_NCMOUSEMOVE || m == WM_SYSCOMMAND;
}

// Takes every waiting message off the queue without dispatching it.
inline std::vector<MSG> TakeAll(HWND window = nullptr) {
  std::vector<MSG> out;
  MSG m;
  while (PeekMessage(&m, window, 0, 0, PM_REMOVE)) out.push_back(m);
  return out;
}

inline std::vector<MSG> TakeInput() {
  std::vector<MSG> out;
  for (const MSG& m : TakeAll())
    if (IsInputMessage(m.message)) out.push_back(m);
  return out;
}

inline void Inject(const std::string& line) {
  std::string error;
  ASSERT_TRUE(InjectInputLine(line, &error)) << line << ": " << error;
}

class WindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    WindowDesc d;
    d.title = "Hexarm";
    d.style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    d.x = 100;
    d.y = 50;
    d.width = 640;
    d.height = 480;
    d.proc = RecordingProc;
    window_ = CreateWindow(d);
    ASSERT_NE(window_, nullptr);
    TakeAll();
    Received().clear();
  }
  void TearDown() override {
    if (IsWindow(window_)) DestroyWindow(window_);
    TakeAll();
  }
  HWND window_ = nullptr;
};

}  // namespace plat::testing
