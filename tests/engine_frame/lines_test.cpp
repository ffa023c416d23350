// Queued lines as they land in the back buffer: the end pulled in, the clip one pixel inside
// the view, world coordinates, thick runs, the per-frame limit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "frame_fixture.h"

namespace {

class Lines : public FrameTest {
protected:
  void SetUp() override {
    FrameTest::SetUp();
    window = MakeWindow(1024, 768, 0, 0);
    MakeEngine();
    // Window and ideal size are equal here, so line coordinates are back buffer pixels without
    // scaling.
    ASSERT_EQ(engine->ActivateDevice(window.get(), 0, -1, 1024, 768, nullptr, 1, 1), 0);
    ASSERT_EQ(engine->GetRenderWidth(), 1024);
    ASSERT_EQ(engine->CreateLayers(1), 0);
    ASSERT_EQ(engine->Blt(0), 0);  // past the first frame's clear
  }
  // Draws what is queued into a black back buffer and keeps it there.
  void Draw() {
    // Clearing does not touch the queue: the lines are drawn by the Blt that follows, on top of
    // the black. NoPresent leaves the result in the back buffer for Lit to read.
    ASSERT_EQ(engine->ClearBackRender(0, 0, 0), 0);
    ASSERT_EQ(engine->Blt(BltFlag::NoPresent), 0);
  }
  bool Lit(long x, long y) {
    plat::Surface* back = VkEngineAccess::BackBuffer(*engine);
    uint32_t v;
    std::memcpy(&v, back->Pixels() + y * back->Pitch() + x * 4, 4);
    return v != 0;
  }
  int LitInRow(long y) {
    int n = 0;
    for (long x = 0; x < 1024; ++x) n += Lit(x, y);
    return n;
  }
  int LitInColumn(long x) {
    int n = 0;
    for (long y = 0; y < 768; ++y) n += Lit(x, y);
    return n;
  }
};

TEST_F(Lines, TheEndIsPulledInAlongTheMajorAxisOnly) {
  struct Case {
    const char* name;
    long x1, y1, x2, y2;
    long firstX, lastX, firstY, lastY;  // the lit box
  };
  // The start pixel is kept and the end pixel is dropped, whichever way the line runs: 10 to 19
  // lights 10 to 18, and 30 to 20 lights 30 down to 21. The other axis does not move.
  const Case cases[] = {
      {"rightward", 10, 10, 19, 10, 10, 18, 10, 10},
      {"leftward", 30, 40, 20, 40, 21, 30, 40, 40},
      {"downward", 50, 10, 50, 20, 50, 50, 10, 19},
      {"upward", 60, 30, 60, 20, 60, 60, 21, 30},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(engine->DrawLine(0, c.x1, c.y1, c.x2, c.y2, 1, 255, 255, 255, 0), 0);
    Draw();
    int lit = 0;
    for (long y = 0; y < 60; ++y)
      for (long x = 0; x < 70; ++x)
        if (Lit(x, y)) {
          ++lit;
          EXPECT_TRUE(x >= c.firstX && x <= c.lastX && y >= c.firstY && y <= c.lastY) << c.name << " " << x << "," << y;
        }
    // No pixel was lit outside the box, so an equal count means that the box is filled without
    // gaps: 9 x 1 pixels for the rightward line.
    EXPECT_EQ(lit, (c.lastX - c.firstX + 1) * (c.lastY - c.firstY + 1)) << c.name;
  }
}

TEST_F(Lines, TheClipStartsOnePixelInsideTheView) {
  ASSERT_EQ(engine->DrawLine(0, 0L, 0L, 500L, 0L, 1, 255, 0, 0, 0), 0);
  Draw();
  EXPECT_EQ(LitInRow(0), 0);
  // Both ends lie outside the view, so the clip alone decides the lit columns: 1 to 1022 of 0 to
  // 1023.
  ASSERT_EQ(engine->DrawLine(0, -100L, 300L, 2000L, 300L, 1, 255, 0, 0, 0), 0);
  Draw();
  EXPECT_FALSE(Lit(0, 300));
  EXPECT_TRUE(Lit(1, 300));
  EXPECT_TRUE(Lit(1022, 300));
  EXPECT_FALSE(Lit(1023, 300));
}

TEST_F(Lines, LinesWhollyOutsideTheViewDrawNothing) {
  // One line each to the left, right, above and below. The last two cross the view's whole or
  // partial width, so only their y values keep them out. Width 7 reaches about three pixels to
  // each side, which still leaves the line ending at y = -5 above row 0.
  const long outside[][4] = {{-50, 100, -10, 400}, {2000, 10, 3000, 700}, {100, -40, 900, -5}, {-300, 900, 1500, 2000}};
  for (const auto& l : outside) ASSERT_EQ(engine->DrawLine(0, l[0], l[1], l[2], l[3], 7, 255, 255, 255, 0), 0);
  Draw();
  for (long y = 0; y < 768; ++y) ASSERT_EQ(LitInRow(y), 0) << y;
}

// Ends no screen can hold (and a camera no screen can follow) draw nothing and spoil nothing:
// the sane line queued beside them still lands.
TEST_F(Lines, EndsBeyondAnyScreenDrawNothing) {
  const float huge = 1e30f, nan = std::nanf(""), inf = std::numeric_limits<float>::infinity();
  const float bad[][4] = {{huge, 10, 20, 10}, {10, -huge, 20, 300}, {nan, 5, 100, 5}, {10, 10, inf, 10}};
  // Each bad end is tried in screen coordinates (0) and in world coordinates (1), since the world
  // conversion does its own arithmetic on it.
  for (const auto& b : bad)
    for (int world : {0, 1}) ASSERT_EQ(engine->DrawLine(0, b[0], b[1], b[2], b[3], 3, 255, 255, 255, world), 0);
  ASSERT_EQ(engine->DrawLine(0, 100L, 200L, 300L, 200L, 1, 255, 255, 255, 0), 0);
  Draw();
  int lit = 0;
  for (long y = 0; y < 768; ++y) lit += LitInRow(y);
  // 100 to 300 with the end dropped is 200 pixels. The total over all rows equals the count in row
  // 200, so the bad lines left nothing anywhere.
  EXPECT_EQ(lit, 200);
  EXPECT_EQ(LitInRow(200), 200);

  // 1e300 is far beyond what a float can hold, so the camera offset itself is out of range while
  // the line's own ends are ordinary.
  ASSERT_EQ(engine->SetCameraPos(0, 1e300, -1e300), 0);
  ASSERT_EQ(engine->DrawLine(0, 100L, 0L, 200L, 0L, 1, 255, 255, 255, 1), 0);
  Draw();
  for (long y = 0; y < 768; ++y) ASSERT_EQ(LitInRow(y), 0) << y;
}

TEST_F(Lines, WorldLinesRunUpFromTheBottomRow) {
  // The last argument selects world coordinates, where y = 0 is the bottom row, 767. The x values
  // stay as they are with the camera not moved, and the end is dropped as for screen lines: 100 to
  // 199.
  ASSERT_EQ(engine->DrawLine(0, 100L, 0L, 200L, 0L, 1, 0, 255, 0, 1), 0);
  Draw();
  EXPECT_EQ(LitInRow(767), 100);
  EXPECT_TRUE(Lit(100, 767));
  EXPECT_TRUE(Lit(199, 767));
  EXPECT_FALSE(Lit(200, 767));
}

TEST_F(Lines, WidthsGiveRunsAcrossTheLine) {
  struct Case {
    short width;
    bool diagonal;
    int run;
  };
  // Width 2 draws the same single pixel as width 1. The diagonal run is longer because it is
  // counted down a column: a 45 degree band 7 across measures about 7 * 1.41 = 9.9 that way, and 9
  // whole pixels are lit.
  const Case cases[] = {{1, false, 1}, {2, false, 1}, {3, false, 3}, {7, false, 7}, {7, true, 9}};
  for (const Case& c : cases) {
    if (c.diagonal)
      engine->DrawLine(0, 100L, 100L, 300L, 300L, c.width, 255, 255, 255, 0);
    else
      engine->DrawLine(0, 100L, 200L, 300L, 200L, c.width, 255, 255, 255, 0);
    Draw();
    // Column 150 crosses both shapes well away from their ends, at y = 200 for the level line and
    // y = 150 for the diagonal.
    EXPECT_EQ(LitInColumn(150), c.run) << c.width << (c.diagonal ? " diagonal" : "");
  }
}

TEST_F(Lines, ThreeThousandAFrame) {
  for (int i = 0; i < 3000; ++i) ASSERT_EQ(engine->DrawLine(0, 5, 5, 6, 6, 1, 1, 1, 1, 0), 0) << i;
  EXPECT_EQ(engine->DrawLine(0, 5, 5, 6, 6, 1, 1, 1, 1, 0), -11);
  // Blt uses up the queue, so the count starts again from zero. The second round fills it with
  // float ends and is then refused an int one: both kinds share one limit.
  ASSERT_EQ(engine->Blt(0), 0);
  for (int i = 0; i < 3000; ++i) ASSERT_EQ(engine->DrawLine(0, 5.0f, 5.0f, 6.0f, 6.0f, 1, 1, 1, 1, 0), 0) << i;
  EXPECT_EQ(engine->DrawLine(0, 5, 5, 6, 6, 1, 1, 1, 1, 0), -11);
}

TEST_F(Lines, InvalidLayers) {
  EXPECT_EQ(engine->DrawLine(1, 5, 5, 6, 6, 1, 1, 1, 1, 0), -2);
  EXPECT_EQ(engine->DrawLine(-2, 5, 5, 6, 6, 1, 1, 1, 1, 0), -2);
  // With every layer gone, -1 has no last layer to stand for and fails like any other missing
  // layer.
  engine->RemoveLayer(-2, 0);
  EXPECT_EQ(engine->DrawLine(-1, 5, 5, 6, 6, 1, 1, 1, 1, 0), -2);
  EXPECT_NE(LogText().find("DrawLine() failed to draw line to layer 1: this layer does not exist."), std::string::npos);
}

TEST_F(Lines, ClearsPackEveryDepth) {
  struct Case {
    int depth;
    uint32_t white;
  };
  const Case cases[] = {{15, 0x7FFF}, {16, 0xFFFF}, {24, 0xFFFFFF}, {32, 0xFFFFFF}};
  for (const Case& c : cases) {
    // The mode is set before the activation because the new back buffer takes its depth from the
    // desktop.
    plat::SetTestDesktopMode(1024, 768, c.depth);
    ASSERT_EQ(engine->ActivateDevice(window.get(), 0, -1, 1024, 768, nullptr, 1, 1), 0) << c.depth;
    ASSERT_EQ(engine->ClearBackRender(255, 255, 255), 0);
    plat::Surface* back = VkEngineAccess::BackBuffer(*engine);
    // Only two or three bytes are copied at the lower depths, so the rest of v has to be zero
    // beforehand.
    uint32_t v = 0;
    std::memcpy(&v, back->Pixels(), static_cast<size_t>(back->Format().BytesPerPixel()));
    EXPECT_EQ(v, c.white) << c.depth;
  }
  // This engine is never activated, so all three clears have to refuse with -3.
  VELDRAKON idle(const_cast<char*>("Do not verify quality"));
  EXPECT_EQ(idle.ClearRender(1, 2, 3), -3);
  EXPECT_EQ(idle.ClearBackRender(1, 2, 3), -3);
  EXPECT_EQ(idle.ClearScreen(1, 2, 3), -3);
}

}  // namespace
