// Rendering into a child window: the part a sibling above covers is left alone, and a fully
// covered window is not presented into at all.
#include <gtest/gtest.h>

#include <cstring>

#include "frame_fixture.h"
#include "platform/capture.h"
#include "platform/gdi.h"
#include "platform/region.h"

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
  // A parent, the render window inside it and a sibling above part of it; shape, when given,
  // is the sibling's window region. The engine renders into the child.
  void MakeTargetAndCover(HRGN shape = nullptr) {
    window = MakeWindow(400, 300, 100, 100);
    target = Child(window.get(), 10, 10, 200, 150);
    cover = Child(window.get(), 60, 60, 100, 50);
    ASSERT_TRUE(target && cover);
    if (shape) {
      ASSERT_TRUE(plat::SetWindowRgn(cover, shape, false));
    }
    MakeEngine();
    ASSERT_EQ(engine->ActivateDevice(target, 0, -1, 1024, 768, nullptr, 1, 1), 0);
    ASSERT_EQ(engine->Blt(0), 0);
  }
  // Paints the sibling, then presents a frame cleared to (r, g, b).
  void PresentAfterPainting(HWND painted, COLORREF paint, uint8_t r, uint8_t g, uint8_t b) {
    Paint(painted, paint);
    ASSERT_EQ(engine->ClearBackRender(r, g, b), 0);
    ASSERT_EQ(engine->Blt(BltFlag::NoCompose), 0);
  }
  uint32_t Desktop(HWND w, long x, long y) {
    POINT p{x, y};
    plat::ClientToScreen(w, &p);
    plat::Surface* desk = VkEngineAccess::Primary(*engine);
    uint32_t v;
    std::memcpy(&v, desk->Pixels() + p.y * desk->Pitch() + p.x * 4, 4);
    return v & 0xFFFFFF;
  }

  HWND target = nullptr, cover = nullptr;
};

TEST_F(ChildWindow, ASiblingAboveCutsThePresentation) {
  MakeTargetAndCover();
  PresentAfterPainting(cover, RGB(0, 255, 0), 255, 0, 0);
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

// Shaped windows: a sibling above covers only its shape, and the render window is presented
// into only within its own.
TEST_F(ChildWindow, WindowShapesDecideWhatIsCovered) {
  MakeTargetAndCover(plat::CreateRectRgn(0, 0, 50, 50));  // the sibling keeps its left half
  PresentAfterPainting(cover, RGB(0, 255, 0), 255, 0, 0);
  EXPECT_EQ(Desktop(cover, 10, 10), 0x00FF00u);  // inside the sibling's shape: left alone
  EXPECT_EQ(Desktop(cover, 75, 10), 0xFF0000u);  // outside it the render window shows
  EXPECT_EQ(Desktop(target, 5, 5), 0xFF0000u);

  ASSERT_TRUE(plat::SetWindowRgn(cover, nullptr, false));
  ASSERT_TRUE(plat::SetWindowRgn(target, plat::CreateRectRgn(0, 0, 40, 40), false));
  PresentAfterPainting(window.get(), RGB(0, 0, 255), 255, 255, 0);
  EXPECT_EQ(Desktop(target, 5, 5), 0xFFFF00u);
  EXPECT_NE(Desktop(target, 100, 100), 0xFFFF00u);  // outside the render window's shape
}

// A child shows only inside its parent's client area, and a top-level window above the parent
// covers the child as it covers the parent.
TEST_F(ChildWindow, ParentsEdgesAndWindowsAboveTheParentCutThePresentation) {
  window = MakeWindow(400, 300, 100, 100);
  target = Child(window.get(), 300, 200, 200, 150);  // its right and bottom parts stick out
  ASSERT_TRUE(target);
  MakeEngine();
  ASSERT_EQ(engine->ActivateDevice(target, 0, -1, 1024, 768, nullptr, 1, 1), 0);
  ASSERT_EQ(engine->Blt(0), 0);
  WindowPtr above = MakeWindow(60, 40, 420, 320);  // newer top-level windows lie on top
  ASSERT_TRUE(above);
  plat::ShowWindow(above.get(), SW_SHOW);
  PresentAfterPainting(above.get(), RGB(0, 255, 0), 255, 0, 0);
  EXPECT_EQ(Desktop(target, 5, 5), 0xFF0000u);
  EXPECT_EQ(Desktop(target, 95, 95), 0xFF0000u);
  EXPECT_NE(Desktop(target, 150, 50), 0xFF0000u);  // beyond the parent's right edge
  EXPECT_NE(Desktop(target, 50, 120), 0xFF0000u);  // below its bottom edge
  EXPECT_EQ(Desktop(above.get(), 10, 10), 0x00FF00u);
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
