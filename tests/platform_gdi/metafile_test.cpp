// The metafile recorder: calls recorded in ideal coordinates and played scaled into a rectangle.
#include <gtest/gtest.h>

#include "platform/gdi.h"
#include "tests/platform_display/surface_test_util.h"

namespace {

using test::Pixel;

TEST(Metafile, PlaysScaledFromTheFrameFixedByAHollowFill) {
  HDC rec = plat::CreateEnhMetaFile();
  ASSERT_NE(rec, nullptr);
  const RECT ideal{0, 0, 1024, 768};
  // The hollow fill draws nothing, but it fixes the frame of the recording at 1024 x 768. Playing
  // maps that frame onto the target rectangle.
  ASSERT_TRUE(plat::FillRect(rec, &ideal, static_cast<HBRUSH>(plat::GetStockObject(NULL_BRUSH))));
  HBRUSH red = plat::CreateSolidBrush(RGB(255, 0, 0));
  const RECT corner{512, 384, 1024, 768};
  ASSERT_TRUE(plat::FillRect(rec, &corner, red));
  plat::DeleteObject(red);  // the recording keeps the colour, not the handle
  HENHMETAFILE mf = plat::CloseEnhMetaFile(rec);
  ASSERT_NE(mf, nullptr);
  EXPECT_FALSE(plat::IsDeviceContext(rec));

  struct Case {
    int w, h;
  };
  for (const Case c : {Case{256, 192}, Case{100, 60}}) {
    SCOPED_TRACE(c.w);
    auto s = test::MakeSurface(c.w + 20, c.h + 20, 16);
    HDC dc = nullptr;
    ASSERT_EQ(s->GetDC(&dc), plat::Result::Ok);
    const RECT target{10, 10, 10 + c.w, 10 + c.h};
    ASSERT_TRUE(plat::PlayEnhMetaFile(dc, mf, &target));
    s->ReleaseDC(dc);
    const uint32_t redPixel = plat::PackColour(s->Format(), 255, 0, 0);
    // The red corner starts at half the frame, so it lands at half the target: for 256 x 192, x is
    // 10 + 512 * 256 / 1024 = 138 and y is 10 + 96 = 106. The pixel to the left, 137, must still
    // be 0.
    EXPECT_EQ(Pixel(*s, 10 + c.w / 2, 10 + c.h / 2), redPixel);
    EXPECT_EQ(Pixel(*s, 10 + c.w - 1, 10 + c.h - 1), redPixel);
    EXPECT_EQ(Pixel(*s, 10 + c.w / 2 - 1, 10 + c.h / 2), 0u);
    EXPECT_EQ(Pixel(*s, 10 + c.w, 10 + c.h), 0u);
  }
  EXPECT_TRUE(plat::DeleteEnhMetaFile(mf));
  // The first delete ends the handle, so a second one must fail.
  EXPECT_FALSE(plat::DeleteEnhMetaFile(mf));
}

TEST(Metafile, TextAndClipScaleWithTheFrame) {
  HDC rec = plat::CreateEnhMetaFile();
  const RECT ideal{0, 0, 200, 100};
  plat::FillRect(rec, &ideal, static_cast<HBRUSH>(plat::GetStockObject(NULL_BRUSH)));
  // The frame is played at twice its size, so this clip ends at x 200 on the surface. The text is
  // centred on that same edge, so its right half must be cut away.
  HRGN clip = plat::CreateRectRgn(0, 0, 100, 100);  // left half only
  plat::SelectClipRgn(rec, clip);
  plat::DeleteObject(clip);
  HFONT font = plat::CreateFont(40, "Times New Roman");
  plat::SelectObject(rec, font);
  plat::SetBkMode(rec, TRANSPARENT);
  plat::SetTextColor(rec, RGB(255, 255, 255));
  plat::SetTextAlign(rec, TA_CENTER | TA_TOP);
  ASSERT_TRUE(plat::TextOut(rec, 100, 30, "WWWW", 4));  // crosses the clip edge
  plat::SelectObject(rec, plat::GetStockObject(SYSTEM_FONT));
  plat::DeleteObject(font);
  HENHMETAFILE mf = plat::CloseEnhMetaFile(rec);

  auto s = test::MakeSurface(400, 200, 32);
  HDC dc = nullptr;
  ASSERT_EQ(s->GetDC(&dc), plat::Result::Ok);
  const RECT target{0, 0, 400, 200};
  ASSERT_TRUE(plat::PlayEnhMetaFile(dc, mf, &target));
  s->ReleaseDC(dc);
  // The limits start inside out, as nothing has been found yet; bottom stays at -1 if no text was
  // played.
  long top = 1000, bottom = -1, right = -1;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 400; ++x) {
      if (Pixel(*s, x, y) == 0) continue;
      top = std::min<long>(top, y);
      bottom = std::max<long>(bottom, y + 1);
      right = std::max<long>(right, x + 1);
    }
  }
  ASSERT_GE(bottom, 0) << "no text played";
  EXPECT_GE(top, 60);      // y 30 scaled by 2
  EXPECT_LE(bottom, 140);  // a cell of 40 scaled to 80
  // The ink must fill at least half of the scaled cell of 80. Letters played at the recorded size
  // would be shorter than their cell of 40 and fail here.
  EXPECT_GE(bottom - top, 40);
  EXPECT_LE(right, 200);  // the clip's right edge, scaled
  plat::DeleteEnhMetaFile(mf);
}

}  // namespace
