// Drawing into surfaces: brushes and fills at each depth, clipping, text at a known height,
// stretched 32-bit pixel blocks, and window device contexts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>

#include "platform/capture.h"
#include "platform/display.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "tests/platform_display/surface_test_util.h"

namespace {

using plat::Result;
using test::Pixel;

// A surface with its device context, released before the surface goes.
struct Canvas {
  // The surface is declared before the context, and the destructor body runs before members are
  // destroyed, so the context is always given back while its surface still exists.
  std::unique_ptr<plat::Surface> surface;
  HDC dc = nullptr;
  // The background is painted before GetDC, since a surface whose context is out counts as busy.
  // After that a test draws only through the context and reads pixels straight from memory.
  Canvas(int w, int h, int depth) : surface(test::MakeSurface(w, h, depth)) {
    surface->Fill(nullptr, plat::PackColour(surface->Format(), 10, 20, 30));
    surface->GetDC(&dc);
  }
  ~Canvas() {
    if (dc != nullptr) surface->ReleaseDC(dc);
  }
  // A COLORREF keeps red in its low byte: RGB(200, 40, 90) is 0x5A28C8, which splits back into
  // 200, 40 and 90. Packing for the surface's own format gives the value a pixel really holds at
  // that depth, so exact comparison works at 15 and 16 bits too.
  uint32_t Colour(COLORREF c) const {
    return plat::PackColour(surface->Format(), c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
  }
  uint32_t Background() const { return plat::PackColour(surface->Format(), 10, 20, 30); }
};

// The box of pixels that differ from the background; right and bottom are outside it.
RECT InkBox(const Canvas& c) {
  // The box starts inside out, so the first ink pixel sets all four edges: ink at (3, 4) alone
  // gives {3, 4, 4, 5}. A canvas without ink keeps right at -1, which tests use as the sign that
  // nothing was drawn.
  RECT box{1 << 20, 1 << 20, -1, -1};
  for (int y = 0; y < c.surface->Height(); ++y) {
    for (int x = 0; x < c.surface->Width(); ++x) {
      // Ink is found only by its difference from the background, so a test has to draw in colours
      // that pack to another value than (10, 20, 30).
      if (Pixel(*c.surface, x, y) == c.Background()) continue;
      box.left = std::min<long>(box.left, x);
      box.top = std::min<long>(box.top, y);
      box.right = std::max<long>(box.right, x + 1);
      box.bottom = std::max<long>(box.bottom, y + 1);
    }
  }
  return box;
}

TEST(Brushes, FillRectAtEachDepthWithStockAndSolidBrushes) {
  struct Case {
    int brush;  // stock object, or -1 for a solid brush
    COLORREF colour;
  };
  const Case cases[] = {{BLACK_BRUSH, RGB(0, 0, 0)},
                        {WHITE_BRUSH, RGB(255, 255, 255)},
                        {LTGRAY_BRUSH, RGB(192, 192, 192)},
                        {-1, RGB(200, 40, 90)}};
  for (int depth : {15, 16, 24, 32}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "depth " << depth << " brush " << c.brush);
      Canvas canvas(8, 6, depth);
      ASSERT_NE(canvas.dc, nullptr);
      HBRUSH brush =
          c.brush >= 0 ? static_cast<HBRUSH>(plat::GetStockObject(c.brush)) : plat::CreateSolidBrush(c.colour);
      // Right and bottom are exclusive, so the fill covers x 1 to 4 and y 2 to 5. The checks take
      // two opposite corners inside it, then the pixels just left of the first and just right of
      // the second.
      const RECT r{1, 2, 5, 6};
      ASSERT_TRUE(plat::FillRect(canvas.dc, &r, brush));
      EXPECT_EQ(Pixel(*canvas.surface, 1, 2), canvas.Colour(c.colour));
      EXPECT_EQ(Pixel(*canvas.surface, 4, 5), canvas.Colour(c.colour));
      EXPECT_EQ(Pixel(*canvas.surface, 0, 2), canvas.Background());
      EXPECT_EQ(Pixel(*canvas.surface, 5, 5), canvas.Background());
      // Only the solid brush belongs to the test and must be deleted.
      if (c.brush < 0) {
        EXPECT_TRUE(plat::DeleteObject(brush));
      } else {
        EXPECT_FALSE(plat::DeleteObject(brush));  // stock objects stay
      }
    }
  }
}

TEST(Brushes, HollowFillsNothingAndBadBrushesFail) {
  Canvas canvas(8, 8, 16);
  const RECT all{0, 0, 8, 8};
  // A hollow brush is a valid brush, so the call reports success although no pixel changes. The
  // failures below leave the canvas untouched as well, which lets one ink check at the end cover
  // all four calls.
  EXPECT_TRUE(plat::FillRect(canvas.dc, &all, static_cast<HBRUSH>(plat::GetStockObject(HOLLOW_BRUSH))));
  // The handle is deleted before use and no other object is made in between, so its value can't
  // have been reused when FillRect sees it.
  HBRUSH gone = plat::CreateSolidBrush(RGB(255, 0, 0));
  ASSERT_TRUE(plat::DeleteObject(gone));
  EXPECT_FALSE(plat::FillRect(canvas.dc, &all, gone));
  EXPECT_FALSE(plat::FillRect(canvas.dc, &all, nullptr));
  EXPECT_FALSE(plat::FillRect(nullptr, &all, static_cast<HBRUSH>(plat::GetStockObject(BLACK_BRUSH))));
  EXPECT_EQ(InkBox(canvas).right, -1);  // nothing drawn
}

TEST(DeviceContexts, SurfaceIsBusyWhileItsContextIsOut) {
  auto s = test::MakeSurface(4, 4, 32);
  HDC dc = nullptr;
  ASSERT_EQ(s->GetDC(&dc), Result::Ok);
  void* bits = nullptr;
  // Direct memory access and a device context exclude each other, and a second context is refused
  // as well. The Lock after ReleaseDC shows that the release ends this state.
  EXPECT_EQ(s->Lock(nullptr, &bits, nullptr), Result::SurfaceBusy);
  HDC second = nullptr;
  EXPECT_EQ(s->GetDC(&second), Result::SurfaceBusy);
  ASSERT_EQ(s->ReleaseDC(dc), Result::Ok);
  EXPECT_FALSE(plat::IsDeviceContext(dc));
  EXPECT_EQ(s->Lock(nullptr, &bits, nullptr), Result::Ok);
  EXPECT_EQ(s->Unlock(), Result::Ok);
}

TEST(DeviceContexts, ClipRegionLimitsDrawing) {
  Canvas canvas(10, 10, 32);
  HRGN clip = plat::CreateRectRgn(0, 0, 3, 10);
  HRGN more = plat::CreateRectRgn(6, 6, 10, 10);
  // The first region is both source and destination, so it becomes the union: a strip over x 0 to
  // 2 at full height and a square over 6 to 9 both ways. Two separate rectangles make it a
  // COMPLEXREGION.
  plat::CombineRgn(clip, clip, more, RGN_OR);
  EXPECT_EQ(plat::SelectClipRgn(canvas.dc, clip), COMPLEXREGION);
  plat::DeleteObject(clip);  // the context keeps its own copy
  plat::DeleteObject(more);
  const RECT all{0, 0, 10, 10};
  ASSERT_TRUE(plat::FillRect(canvas.dc, &all, static_cast<HBRUSH>(plat::GetStockObject(WHITE_BRUSH))));
  const uint32_t white = canvas.Colour(RGB(255, 255, 255));
  EXPECT_EQ(Pixel(*canvas.surface, 2, 0), white);
  EXPECT_EQ(Pixel(*canvas.surface, 3, 0), canvas.Background());
  // This pixel lies in the gap between the two parts but inside their bounding box, so a clip cut
  // down to its bounds would fail here.
  EXPECT_EQ(Pixel(*canvas.surface, 5, 7), canvas.Background());
  EXPECT_EQ(Pixel(*canvas.surface, 9, 9), white);
  // A null region removes the clip. The same fill then reaches the gap pixel that it left alone
  // before.
  EXPECT_EQ(plat::SelectClipRgn(canvas.dc, nullptr), SIMPLEREGION);
  ASSERT_TRUE(plat::FillRect(canvas.dc, &all, static_cast<HBRUSH>(plat::GetStockObject(WHITE_BRUSH))));
  EXPECT_EQ(Pixel(*canvas.surface, 5, 7), white);
}

TEST(Text, DrawnInsideTheBoxOfItsHeightAndAlignment) {
  struct Case {
    const char* face;
    int height;
    UINT align;
    int x, y;
  };
  const Case cases[] = {
      {"Times New Roman", 20, TA_LEFT | TA_TOP, 10, 10},
      {"Arial", 20, TA_LEFT | TA_TOP, 10, 10},
      {"Times New Roman", 39, TA_CENTER | TA_TOP, 150, 5},
      {"Courier", 12, TA_CENTER | TA_TOP, 150, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.face << " " << c.height);
    Canvas canvas(300, 60, 32);
    HFONT font = plat::CreateFont(c.height, c.face);
    // SelectObject returns the object that was selected before, so null means the font was not
    // accepted.
    ASSERT_NE(plat::SelectObject(canvas.dc, font), nullptr);
    plat::SetTextColor(canvas.dc, RGB(255, 255, 0));
    plat::SetBkMode(canvas.dc, TRANSPARENT);
    plat::SetTextAlign(canvas.dc, c.align);
    const std::string text = "Set your desktop";
    SIZE extent{};
    ASSERT_TRUE(plat::GetTextExtentPoint32(canvas.dc, text.data(), static_cast<int>(text.size()), &extent));
    // A positive height asks for the whole cell, not just the letters, so the measured height must
    // match it exactly.
    EXPECT_EQ(extent.cy, c.height);
    ASSERT_TRUE(plat::TextOut(canvas.dc, c.x, c.y, text.data(), static_cast<int>(text.size())));
    const RECT ink = InkBox(canvas);
    ASSERT_GT(ink.right, ink.left) << "no text drawn";
    // TA_CENTER shares a bit with TA_RIGHT, so the mask is compared with the full value and not
    // just tested for non-zero. Centred text starts half its width before x: a width of 100 at x
    // 150 starts at 100.
    const long left = (c.align & TA_CENTER) == TA_CENTER ? c.x - extent.cx / 2 : c.x;
    EXPECT_GE(ink.top, c.y);
    EXPECT_LE(ink.bottom, c.y + c.height);
    EXPECT_GE(ink.bottom - ink.top, c.height / 2);  // capitals reach well up the cell
    // One pixel of slack on each side leaves room for rounding and for glyphs that slightly
    // overhang their advance width.
    EXPECT_GE(ink.left, left - 1);
    EXPECT_LE(ink.right, left + extent.cx + 1);
    // Every ink pixel is the text colour: no blending into the background.
    for (long y = ink.top; y < ink.bottom; ++y) {
      for (long x = ink.left; x < ink.right; ++x) {
        const uint32_t p = Pixel(*canvas.surface, x, y);
        ASSERT_TRUE(p == canvas.Background() || p == canvas.Colour(RGB(255, 255, 0)));
      }
    }
    // The stock font is selected back first, so the context no longer holds the font when it is
    // deleted.
    plat::SelectObject(canvas.dc, plat::GetStockObject(SYSTEM_FONT));
    EXPECT_TRUE(plat::DeleteObject(font));
  }
}

TEST(Text, SerifAndSansFacesDiffer) {
  // Text, size, position and colours are the same on each call, so a difference between two
  // returned pixel lists can come only from the face.
  auto draw = [](const char* face) {
    auto c = std::make_unique<Canvas>(120, 30, 32);
    HFONT font = plat::CreateFont(24, face);
    plat::SelectObject(c->dc, font);
    plat::SetBkMode(c->dc, TRANSPARENT);
    plat::SetTextColor(c->dc, RGB(255, 255, 255));
    plat::TextOut(c->dc, 2, 2, "Rage", 4);
    std::vector<uint32_t> pixels;
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 120; ++x) pixels.push_back(Pixel(*c->surface, x, y));
    }
    plat::SelectObject(c->dc, plat::GetStockObject(SYSTEM_FONT));
    plat::DeleteObject(font);
    return pixels;
  };
  EXPECT_NE(draw("Times New Roman"), draw("Tahoma"));
  EXPECT_EQ(draw("Tahoma"), draw("Verdana"));  // every other name is the one sans face
}

TEST(Text, OpaqueBackgroundFillsTheCell) {
  Canvas canvas(100, 30, 16);
  HFONT font = plat::CreateFont(20, "Arial");
  plat::SelectObject(canvas.dc, font);
  plat::SetBkMode(canvas.dc, OPAQUE);
  plat::SetBkColor(canvas.dc, RGB(0, 0, 255));
  plat::SetTextColor(canvas.dc, RGB(255, 255, 255));
  SIZE extent{};
  ASSERT_TRUE(plat::GetTextExtentPoint32(canvas.dc, "ok", 2, &extent));
  ASSERT_TRUE(plat::TextOut(canvas.dc, 5, 5, "ok", 2));
  // In OPAQUE mode the whole cell is painted, so the ink box is the text extent itself: from (5,
  // 5) to 5 + extent.cx across and 25 down. With a transparent background it would shrink to the
  // letters.
  const RECT ink = InkBox(canvas);
  EXPECT_EQ(ink.left, 5);
  EXPECT_EQ(ink.top, 5);
  EXPECT_EQ(ink.right, 5 + extent.cx);
  EXPECT_EQ(ink.bottom, 5 + 20);
  EXPECT_EQ(Pixel(*canvas.surface, 5, 5), canvas.Colour(RGB(0, 0, 255)));
  plat::SelectObject(canvas.dc, plat::GetStockObject(SYSTEM_FONT));
  plat::DeleteObject(font);
}

// Heights beyond the largest font size, up to the extremes of int, give the largest font:
// a cell as tall as the largest cell height, or the size of the largest em height.
TEST(Text, ExtremeHeightsAreCappedAtTheLargestSize) {
  Canvas canvas(40, 20, 32);
  auto extent = [&](int height) {
    HFONT font = plat::CreateFont(height, "Arial");
    plat::SelectObject(canvas.dc, font);
    SIZE size{};
    // The lambda returns a value, so it needs EXPECT here: the ASSERT macros return without a
    // value and compile only in void functions.
    EXPECT_TRUE(plat::GetTextExtentPoint32(canvas.dc, "Hi", 2, &size)) << height;
    EXPECT_TRUE(plat::TextOut(canvas.dc, 0, 0, "Hi", 2)) << height;
    plat::SelectObject(canvas.dc, plat::GetStockObject(SYSTEM_FONT));
    EXPECT_TRUE(plat::DeleteObject(font));
    return size;
  };
  // A positive height sets the cell and a negative one the em, which leaves out the internal
  // leading. That is why the cell for -2048 comes out taller than 2048. These two sizes are the
  // caps that larger requests are compared with.
  const SIZE largestCell = extent(2048), largestEm = extent(-2048);
  ASSERT_EQ(largestCell.cy, 2048);
  ASSERT_GT(largestEm.cy, 2048);
  for (int height : {2049, std::numeric_limits<int>::max()}) {
    const SIZE s = extent(height);
    EXPECT_EQ(s.cx, largestCell.cx) << height;
    EXPECT_EQ(s.cy, largestCell.cy) << height;
  }
  // The smallest int has no positive counterpart, so plain negation would overflow, while its
  // neighbour -2147483647 can still be negated. Both are tried beside -2049, the first value past
  // the limit.
  for (int height : {-2049, std::numeric_limits<int>::min() + 1, std::numeric_limits<int>::min()}) {
    const SIZE s = extent(height);
    EXPECT_EQ(s.cx, largestEm.cx) << height;
    EXPECT_EQ(s.cy, largestEm.cy) << height;
  }
}

TEST(Text, MissingFontFilesSkipTheTextWithoutCrashing) {
  ::setenv("HEXARM_FONT_DIR", "/nonexistent-font-folder", 1);
  Canvas canvas(60, 30, 32);
  HFONT font = plat::CreateFont(20, "Times New Roman");
  // Creating the font succeeds even without its files; the failure shows only when the text is
  // measured or drawn.
  ASSERT_NE(font, nullptr);
  plat::SelectObject(canvas.dc, font);
  EXPECT_FALSE(plat::TextOut(canvas.dc, 0, 0, "Hi", 2));
  SIZE extent{};
  EXPECT_FALSE(plat::GetTextExtentPoint32(canvas.dc, "Hi", 2, &extent));
  ::unsetenv("HEXARM_FONT_DIR");
  EXPECT_EQ(InkBox(canvas).right, -1);
  plat::SelectObject(canvas.dc, plat::GetStockObject(SYSTEM_FONT));
  EXPECT_TRUE(plat::DeleteObject(font));
}

TEST(StretchDIBits, TopDownAndBottomUpBlocksLandTheRightWayUp) {
  // 2 x 2 block: red, green on the top row; blue, white on the bottom row.
  const uint32_t topDown[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
  // The same picture with its rows stored in reverse order. Pixels are 0xRRGGBB, the opposite byte
  // order to COLORREF, where red is 0x0000FF.
  const uint32_t bottomUp[] = {0x0000FF, 0xFFFFFF, 0xFF0000, 0x00FF00};
  struct Case {
    const uint32_t* bits;
    long height;
  };
  for (const Case& c : {Case{topDown, -2}, Case{bottomUp, 2}}) {
    for (int depth : {15, 16, 24, 32}) {
      SCOPED_TRACE(testing::Message() << "height " << c.height << " depth " << depth);
      Canvas canvas(6, 6, depth);
      // COLORONCOLOR repeats or drops source pixels without mixing them, so the stretched colours
      // can be compared exactly.
      plat::SetStretchBltMode(canvas.dc, COLORONCOLOR);
      plat::BitmapInfo info{2, c.height, 32};
      // A negative height marks the first stored row as the top one. Each source pixel becomes a 2
      // x 2 block, so red covers x and y 1 to 2 and green starts at x 3. The result is the number
      // of source rows, 2, not the 4 rows drawn.
      ASSERT_EQ(plat::StretchDIBits(canvas.dc, 1, 1, 4, 4, 0, 0, 2, 2, c.bits, info), 2);
      EXPECT_EQ(Pixel(*canvas.surface, 1, 1), canvas.Colour(RGB(255, 0, 0)));
      EXPECT_EQ(Pixel(*canvas.surface, 2, 2), canvas.Colour(RGB(255, 0, 0)));
      EXPECT_EQ(Pixel(*canvas.surface, 4, 1), canvas.Colour(RGB(0, 255, 0)));
      EXPECT_EQ(Pixel(*canvas.surface, 1, 4), canvas.Colour(RGB(0, 0, 255)));
      EXPECT_EQ(Pixel(*canvas.surface, 4, 4), canvas.Colour(RGB(255, 255, 255)));
      EXPECT_EQ(Pixel(*canvas.surface, 0, 0), canvas.Background());
      EXPECT_EQ(Pixel(*canvas.surface, 5, 5), canvas.Background());
    }
  }
}

TEST(StretchDIBits, RefusesBadBlocks) {
  Canvas canvas(4, 4, 32);
  const uint32_t bits[4] = {};
  // Each call breaks one condition: a depth other than 32, no pixels, and a block of zero width.
  // All of them return 0.
  EXPECT_EQ(plat::StretchDIBits(canvas.dc, 0, 0, 4, 4, 0, 0, 2, 2, bits, plat::BitmapInfo{2, 2, 24}), 0);
  EXPECT_EQ(plat::StretchDIBits(canvas.dc, 0, 0, 4, 4, 0, 0, 2, 2, nullptr, plat::BitmapInfo{2, 2, 32}), 0);
  EXPECT_EQ(plat::StretchDIBits(canvas.dc, 0, 0, 4, 4, 0, 0, 2, 2, bits, plat::BitmapInfo{0, 2, 32}), 0);
  // A source rectangle beyond the block reads nothing outside it.
  EXPECT_EQ(plat::StretchDIBits(canvas.dc, 0, 0, 4, 4, 1, 1, 8, 8, bits, plat::BitmapInfo{2, 2, 32}), 8);
}

// A destination at the far ends of int, its far edge beyond them, lies off the surface: it
// draws nothing there, and its edges are worked out without overflowing.
TEST(StretchDIBits, DestinationsAtTheEndsOfIntDrawNothing) {
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  struct Case {
    int x, y, w, h;
  };
  // Each far edge leaves the range of int: 2147483647 + 4 on the high side, and -2147483648 - 4
  // where a negative size runs backwards from the start. The last two cases push both axes out
  // with sizes that are extreme themselves.
  const Case cases[] = {{kMax, 0, 4, 4},
                        {0, kMax, 4, 4},
                        {kMin, 0, -4, 4},
                        {0, kMin, 4, -4},
                        {kMax - 1, kMax - 1, kMax, kMax},
                        {kMin + 1, kMin + 1, kMin, kMin}};
  // White differs from the canvas background, so even one stray pixel would show up in InkBox.
  const uint32_t bits[4] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << ", " << c.w << " x " << c.h);
    Canvas canvas(4, 4, 32);
    plat::StretchDIBits(canvas.dc, c.x, c.y, c.w, c.h, 0, 0, 2, 2, bits, plat::BitmapInfo{2, 2, 32});
    EXPECT_EQ(InkBox(canvas).right, -1);
  }
}

TEST(WindowContexts, DrawIntoTheClientAreaOnTheDesktopAndShowWhenReleased) {
  plat::WindowDesc desc;
  desc.x = 30;
  desc.y = 20;
  desc.width = 40;
  desc.height = 30;
  HWND window = plat::CreateWindow(desc);
  ASSERT_NE(window, nullptr);
  // The client origin (0, 0) turned into desktop coordinates anchors the pixel checks below, so
  // they hold wherever the client area lies within the window.
  POINT origin{};
  ASSERT_TRUE(plat::ClientToScreen(window, &origin));
  std::unique_ptr<plat::Display> display;
  ASSERT_EQ(plat::Display::Create(0, &display), Result::Ok);
  plat::Surface* desktop = nullptr;
  ASSERT_EQ(display->CreatePrimary(0, &desktop), Result::Ok);
  // Clearing the desktop to 0 lets the later checks for 0 prove that a pixel was never painted.
  ASSERT_EQ(desktop->Fill(nullptr, 0), Result::Ok);

  HDC dc = plat::GetDC(window);
  ASSERT_NE(dc, nullptr);
  const RECT beyond{-5, -5, 100, 100};  // cut to the client area
  ASSERT_TRUE(plat::FillRect(dc, &beyond, static_cast<HBRUSH>(plat::GetStockObject(WHITE_BRUSH))));
  // The count is read after drawing and just before the release, so the single extra frame can
  // only come from ReleaseDC.
  const uint64_t before = plat::PresentedFrames();
  EXPECT_EQ(plat::ReleaseDC(window, dc), 1);
  EXPECT_EQ(plat::PresentedFrames(), before + 1);
  const uint32_t white = plat::PackColour(desktop->Format(), 255, 255, 255);
  EXPECT_EQ(Pixel(*desktop, origin.x, origin.y), white);
  // The last pixel of the 40 x 30 client area. The next two checks look one pixel past its right
  // edge and one above its top, which the oversized fill would have reached without the cut.
  EXPECT_EQ(Pixel(*desktop, origin.x + 39, origin.y + 29), white);
  EXPECT_EQ(Pixel(*desktop, origin.x + 40, origin.y), 0u);
  EXPECT_EQ(Pixel(*desktop, origin.x, origin.y - 1), 0u);
  plat::DestroyWindow(window);
}

TEST(WindowContexts, PaintingShowsNothingOverAFullScreenWindow) {
  plat::WindowDesc desc;
  desc.width = 40;
  desc.height = 30;
  HWND window = plat::CreateWindow(desc);
  ASSERT_NE(window, nullptr);
  std::unique_ptr<plat::Display> display;
  ASSERT_EQ(plat::Display::Create(0, &display), Result::Ok);
  ASSERT_EQ(display->SetCooperativeLevel(window, true), Result::Ok);
  // Invalidating the window first makes its whole client area due for painting, which is why
  // rcPaint comes back as 40 x 30.
  plat::InvalidateWindow(window);
  plat::PAINTSTRUCT paint;
  HDC dc = plat::BeginPaint(window, &paint);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(paint.rcPaint.right, 40);
  EXPECT_EQ(paint.rcPaint.bottom, 30);
  const uint64_t before = plat::PresentedFrames();
  EXPECT_TRUE(plat::EndPaint(window, &paint));
  EXPECT_EQ(plat::PresentedFrames(), before);  // the full-screen pages stay on show
  EXPECT_FALSE(plat::IsDeviceContext(dc));
  // The display was tied to this window by SetCooperativeLevel, so it goes before the window does.
  display.reset();
  plat::DestroyWindow(window);
}

}  // namespace
