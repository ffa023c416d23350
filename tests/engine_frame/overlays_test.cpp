// The overlays around and on top of the frame: the border around a smaller render area, the
// discarding of queued drawing, and GDI text placed in ideal units.
#include <gtest/gtest.h>

#include <cstring>

#include "frame_fixture.h"
#include "platform/gdi.h"

namespace {

class Overlays : public FrameTest {
protected:
  // A pixel of the desktop at a point of the window's client area.
  uint32_t Desktop(long x, long y) {
    // The primary surface covers the whole desktop, so a client point has to be moved to screen
    // coordinates before it can index the pixels.
    POINT p{x, y};
    plat::ClientToScreen(window.get(), &p);
    plat::Surface* desk = VkEngineAccess::Primary(*engine);
    uint32_t v;
    std::memcpy(&v, desk->Pixels() + p.y * desk->Pitch() + p.x * 4, 4);
    return v & 0xFFFFFF;
  }
  uint32_t Back(long x, long y) {
    plat::Surface* back = VkEngineAccess::BackBuffer(*engine);
    uint32_t v;
    std::memcpy(&v, back->Pixels() + y * back->Pitch() + x * 4, 4);
    return v & 0xFFFFFF;
  }
  void PaintWindow(COLORREF colour) {
    HDC dc = plat::GetDC(window.get());
    RECT r;
    plat::GetClientRect(window.get(), &r);
    HBRUSH brush = plat::CreateSolidBrush(colour);
    plat::FillRect(dc, &r, brush);
    plat::DeleteObject(brush);
    plat::ReleaseDC(window.get(), dc);
  }
};

TEST_F(Overlays, TheBorderCoversOnlyWhatLiesOutsideTheRenderArea) {
  window = MakeWindow(1000, 500, 0, 0);
  MakeEngine();
  ASSERT_EQ(engine->ActivateDevice(window.get(), 0, -1, 1024, 768, nullptr, 1, 1), 0);
  // The area keeps the 4:3 shape: 500 rows allow 500 * 4 / 3 = 666 columns, and (1000 - 666) / 2 =
  // 167 remain on each side.
  ASSERT_EQ(VkEngineAccess::OriginX(*engine), 167);  // a 666 x 500 area centred: bands left and right
  ASSERT_EQ(engine->Blt(0), 0);
  struct Case {
    bool ownBrush;
    uint32_t band;
  };
  // Without a brush the bands are black; with one they take its colour.
  for (const Case& c : {Case{false, 0x000000}, Case{true, 0x0000FF}}) {
    // Painted red again in each round, so a band left over from the round before cannot pass for a
    // new one, and a border reaching into the render area shows.
    PaintWindow(RGB(255, 0, 0));
    HBRUSH brush = c.ownBrush ? plat::CreateSolidBrush(RGB(0, 0, 255)) : nullptr;
    EXPECT_EQ(engine->BltRenderBorder(brush), 0);
    // The brush remains the caller's, who deletes it after the call.
    if (brush) plat::DeleteObject(brush);
    EXPECT_EQ(Desktop(0, 250), c.band) << c.ownBrush;
    // Columns 166 and 833 are the innermost ones of the two bands, next to the render area at 167
    // to 832, so an edge off by one is caught.
    EXPECT_EQ(Desktop(166, 250), c.band);
    EXPECT_EQ(Desktop(167 + 666, 10), c.band);
    EXPECT_EQ(Desktop(999, 499), c.band);
    EXPECT_EQ(Desktop(167, 250), 0xFF0000u);  // the render area is left alone
    EXPECT_EQ(Desktop(167 + 665, 499), 0xFF0000u);
  }
}

TEST_F(Overlays, TheBorderIsNothingInFullScreen) {
  MakeEngine();
  const long mode = engine->FindNearestMode(0, 640, 480, 32, 0);
  ASSERT_GE(mode, 0);
  // A mode index in place of the -1 used elsewhere selects full screen.
  ASSERT_EQ(engine->ActivateDevice(window.get(), 0, static_cast<int>(mode), 1024, 768, nullptr, 1, 1), 0);
  // Green differs from the black that a null brush gives, so a border drawn over the first pixel
  // would change it.
  ASSERT_EQ(engine->ClearScreen(0, 255, 0), 0);
  plat::Surface* screen = VkEngineAccess::Primary(*engine);
  const uint32_t before = *reinterpret_cast<const uint32_t*>(screen->Pixels());
  EXPECT_EQ(engine->BltRenderBorder(nullptr), 0);
  EXPECT_EQ(*reinterpret_cast<const uint32_t*>(screen->Pixels()), before);
}

TEST_F(Overlays, ClearVBltrDiscardsTheFramesLinesAndLayerDrawing) {
  MakeEngine();
  ASSERT_EQ(engine->ActivateDevice(window.get(), 0, -1, 1024, 768, nullptr, 1, 1), 0);
  ASSERT_EQ(engine->CreateLayers(1), 0);
  ASSERT_EQ(engine->Blt(0), 0);
  ASSERT_EQ(engine->DrawLine(0, 100L, 100L, 900L, 100L, 5, 255, 255, 255, 0), 0);
  HDC dc = engine->GetDC(0);
  ASSERT_NE(dc, nullptr);
  HBRUSH white = plat::CreateSolidBrush(RGB(255, 255, 255));
  // In ideal units: the lower part of the layer at its full width, apart from the line at y = 100,
  // so the two kinds of drawing light different areas if either survives.
  const RECT r{0, 400, 1024, 768};
  ASSERT_TRUE(plat::FillRect(dc, &r, white));
  plat::DeleteObject(white);

  EXPECT_EQ(engine->ClearVBltr(), 0);
  // This sees only the lines. That the layer's recording is gone too shows in the black frame
  // below.
  EXPECT_EQ(VkEngineAccess::QueuedLines(*engine, 0), 0u);
  ASSERT_EQ(engine->ClearBackRender(0, 0, 0), 0);
  ASSERT_EQ(engine->Blt(BltFlag::NoPresent), 0);
  const long w = engine->GetRenderWidth(), h = engine->GetRenderHeight();
  for (long y = 0; y < h; ++y)
    for (long x = 0; x < w; ++x) ASSERT_EQ(Back(x, y), 0u) << x << "," << y;
}

// Text drawn at ideal (1000, 700) lands near the bottom-right corner whatever the render size.
TEST_F(Overlays, LayerTextInIdealUnitsLandsScaled) {
  for (int width : {1024, 512}) {
    window = MakeWindow(width, width * 3 / 4, 0, 0);
    MakeEngine();
    ASSERT_EQ(engine->ActivateDevice(window.get(), 0, -1, 1024, 768, nullptr, 1, 1), 0);
    ASSERT_EQ(engine->GetRenderWidth(), width);
    ASSERT_EQ(engine->CreateLayers(1), 0);
    ASSERT_EQ(engine->Blt(0), 0);
    HDC dc = engine->GetDC(0);
    ASSERT_NE(dc, nullptr);
    plat::SetTextColor(dc, RGB(255, 255, 255));
    ASSERT_TRUE(plat::TextOut(dc, 1000, 700, "W", 1));
    ASSERT_EQ(engine->ClearBackRender(0, 0, 0), 0);
    ASSERT_EQ(engine->Blt(BltFlag::NoPresent), 0);
    // At 512 the factor is 0.5: the text starts at (500, 350), and pixels left of 497 or above 347
    // count as outside. The five ideal units of slack allow for glyph edges and rounding.
    const double k = width / 1024.0;
    long lit = 0, litOutside = 0;
    for (long y = 0; y < engine->GetRenderHeight(); ++y)
      for (long x = 0; x < width; ++x) {
        if (Back(x, y) == 0) continue;
        ++lit;
        if (x < static_cast<long>(995 * k) || y < static_cast<long>(695 * k)) ++litOutside;
      }
    // Needed beside the next check, which a frame without any text would also pass.
    EXPECT_GT(lit, 0) << width;
    EXPECT_EQ(litOutside, 0) << width;
    // The engine goes before the next round replaces the window it renders into.
    engine.reset();
  }
}

}  // namespace
