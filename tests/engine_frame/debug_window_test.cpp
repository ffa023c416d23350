// The debug window: log text reaches it as message 1072 with the entry kind, and while the
// engine renders into a window the error and warning counts show in its title.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame_fixture.h"

namespace {

struct Received {
  WPARAM kind;
  std::string text;
};
std::vector<Received> g_received;

LRESULT Record(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kVkLogMessage) {
    g_received.push_back({wParam, reinterpret_cast<const char*>(lParam)});
    return 0;
  }
  return plat::DefWindowProc(window, message, wParam, lParam);
}

TEST_F(FrameTest, LogTextReachesTheDebugWindowAndTheTitleCountsEntries) {
  g_received.clear();
  plat::WindowDesc desc;
  desc.title = "Log";
  desc.proc = Record;
  WindowPtr debug(plat::CreateWindow(desc));
  ASSERT_TRUE(debug);
  plat::SetWindowText(window.get(), "Hexarm");
  MakeEngine();
  ASSERT_EQ(engine->SetDbgWnd(debug.get()), 1);
  EXPECT_EQ(engine->GetDbgWnd(), debug.get());
  engine->RemoveLayer(4, 0);
  bool error = false;
  for (const Received& r : g_received)
    error = error || (r.kind == 2 && r.text.find("RemoveLayer() cannot remove layer 4") != std::string::npos);
  EXPECT_TRUE(error);

  // Activation keeps a valid debug window; the title work follows the window the log talks to.
  ASSERT_EQ(engine->ActivateDevice(window.get(), 0, -1, 1024, 768, nullptr, 1, 1), 0);
  EXPECT_EQ(engine->GetDbgWnd(), debug.get());
  engine->Blt(0);
  EXPECT_EQ(plat::GetWindowText(debug.get()), "Log  >>> 1 Error, 0 Warnings <<<");
  EXPECT_EQ(engine->EnableWinFlash(0), 1);
  engine->RemoveLayer(5, 0);
  engine->Blt(0);
  EXPECT_EQ(plat::GetWindowText(debug.get()), "Log  >>> 1 Error, 0 Warnings <<<");  // no title work when off
  EXPECT_EQ(engine->SetDbgWnd(nullptr), 0);
  EXPECT_EQ(engine->GetDbgWnd(), debug.get());  // the valid one stays
}

}  // namespace
