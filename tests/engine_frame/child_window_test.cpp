// Rendering into a child window: the part a sibling above covers is left alone, and a fully
// covered window is not presented into at all.
#include <gtest/gtest.h>

#include <cstring>

#include "frame_fixture.h"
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
