// Rendering into a child window: the part a sibling above covers is left alone, and a fully
// covered window is not presented into at all.
#include <gtest/gtest.h>

#include <cstring>

#include "frame_fixture.h"
#include "platform/capture.h"
#include "platform/gdi.h"

namespace {

class ChildWindow : public FrameTest {
protected:
  HWND Child(HWND parent, int x, int y, int w, int h) {
    plat::WindowDesc d;
    d.style = WS_CHILD | WS_VISIBLE;
    d.parent = parent;
    d.x = x;
    d.y = y;
    d.width = w;
    d.height = h;
    return plat::CreateWindow(d);
  }
  void Paint(HWND w, COLORREF colour) {
    HDC dc = plat::GetDC(w);
    RECT r;
    plat::GetClientRect(w, &r);
    HBRUSH brush = plat::CreateSolidBrush(colour);
    plat::FillRect(dc, &r, brush);
    plat::DeleteObject(brush);
    plat::ReleaseDC(w, dc);
  }
  uint32_t Desktop(HWND w, long x, long y) {
    POINT p{x, y};
    plat::ClientToScreen(w, &p);
    plat::Surface* desk = VkEngineAccess::Primary(*engine);
    uint32_t v;
    std::memcpy(&v, desk->Pixels() + p.y * desk->Pitch() + p.x * 4, 4);
    return v & 0xFFFFFF;
  }
};

TEST_F(ChildWindow, ASiblingAboveCutsThePresentation) {
  window = MakeWindow(400, 300, 100, 100);
  HWND target = Child(window.get(), 10, 10, 200, 150);
  HWND cover = Child(window.get(), 60, 60, 100, 50);
  ASSERT_TRUE(target && cover);
  MakeEngine();
  ASSERT_EQ(engine->ActivateDevice(target, 0, -1, 1024, 768, nullptr, 1, 1), 0);
  ASSERT_EQ(engine->Blt(0), 0);
  Paint(cover, RGB(0, 255, 0));
  ASSERT_EQ(engine->ClearBackRender(255, 0, 0), 0);
  ASSERT_EQ(engine->Blt(BltFlag::NoCompose), 0);
  EXPECT_EQ(Desktop(target, 5, 5), 0xFF0000u);
  EXPECT_EQ(Desktop(target, 199, 149), 0xFF0000u);
  EXPECT_EQ(Desktop(cover, 10, 10), 0x00FF00u);  // covered: left as the sibling drew it

  plat::SetWindowPos(cover, plat::ZOrder::Keep, 0, 0, 400, 300, 0);
  Paint(cover, RGB(0, 0, 255));
  ASSERT_EQ(engine->ClearBackRender(255, 255, 0), 0);
  EXPECT_EQ(engine->Blt(BltFlag::NoCompose), 0);
  EXPECT_EQ(Desktop(target, 5, 5), 0x0000FFu);
  EXPECT_EQ(Desktop(target, 150, 100), 0x0000FFu);
}

}  // namespace

namespace {

// A window partly or wholly off the screen: the visible part is presented from the matching
// part of the back buffer, and a window wholly off the screen gets nothing.
TEST_F(ChildWindow, WindowsOffTheScreenEdge) {
  window = MakeWindow(200, 100, -100, 50);
  MakeEngine();
  ASSERT_EQ(engine->SetAspectCorrection(4), 0);  // the render area is the whole client area
  ASSERT_EQ(engine->ActivateDevice(window.get(), 0, -1, 1024, 768, nullptr, 1, 1), 0);
  ASSERT_EQ(engine->Blt(0), 0);
  ASSERT_EQ(engine->ClearBackRender(0, 0, 0), 0);
  ___DIRECTSCREENACCESS___* access = nullptr;
  engine->GetScreenAccess(access);
  auto* bits = static_cast<uint8_t*>(access->GetAccess());
  ASSERT_NE(bits, nullptr);
  const long pitch = access->GetPitch();
  for (long y = 0; y < access->GetHeight(); ++y) {
    const uint32_t marker = 0x00FF00;
    std::memcpy(bits + y * pitch + 100 * 4, &marker, 4);  // the first column that is on screen
  }
  access->ReleaseAccess();
  ASSERT_EQ(engine->Blt(BltFlag::NoCompose), 0);
  POINT origin{0, 0};
  plat::ClientToScreen(window.get(), &origin);
  ASSERT_LT(origin.x, 0);
  plat::Surface* desk = VkEngineAccess::Primary(*engine);
  uint32_t v = 0;
  std::memcpy(&v, desk->Pixels() + (origin.y + 10) * desk->Pitch() + (origin.x + 100) * 4, 4);
  EXPECT_EQ(v & 0xFFFFFF, 0x00FF00u);

  plat::SetWindowPos(window.get(), plat::ZOrder::Keep, -500, 50, 0, 0, plat::kMoveNoSize);
  const uint64_t before = plat::PresentedFrames();
  EXPECT_EQ(engine->Blt(0), 0);
  EXPECT_EQ(plat::PresentedFrames(), before);
}

}  // namespace
