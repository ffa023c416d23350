// A layer's GDI drawing: recorded in ideal coordinates and played back stretched onto the back
// buffer when the layer is composed; the text-size rules.
#include <gtest/gtest.h>

#include <cstring>

#include "frame_fixture.h"
#include "platform/gdi.h"

namespace {

class LayerDC : public FrameTest {
protected:
  void SetUp() override {
    FrameTest::SetUp();
    // Half of the 1024 x 768 ideal size passed to ActivateDevice, so ideal coordinates halve on
    // the back buffer.
    window = MakeWindow(512, 384, 0, 0);
    MakeEngine();
    ASSERT_EQ(engine->ActivateDevice(window.get(), 0, -1, 1024, 768, nullptr, 1, 1), 0);
    ASSERT_EQ(engine->GetRenderWidth(), 512);
    ASSERT_EQ(engine->CreateLayers(2), 0);
    ASSERT_EQ(engine->Blt(0), 0);
  }
  uint32_t Pixel(long x, long y) {
    plat::Surface* back = VkEngineAccess::BackBuffer(*engine);
    uint32_t v;
    std::memcpy(&v, back->Pixels() + y * back->Pitch() + x * 4, 4);
    // Only the three colour bytes are compared; the fourth byte of the pixel is masked off.
    return v & 0xFFFFFF;
  }
};

TEST_F(LayerDC, DrawingInIdealUnitsLandsScaledOnTheBackBuffer) {
  HDC dc = engine->GetDC(1);
  ASSERT_NE(dc, nullptr);
  // With two layers, -1 names the last one, layer 1, so both calls must return the same context.
  EXPECT_EQ(engine->GetDC(-1), dc);  // one recording per layer and frame
  HBRUSH white = plat::CreateSolidBrush(RGB(255, 255, 255));
  // Ideal 100 to 200 becomes 50 to 100. The right and bottom edges are exclusive, so pixel 99 is
  // the last one lit and 100 stays black.
  const RECT r{100, 100, 200, 200};
  ASSERT_TRUE(plat::FillRect(dc, &r, white));
  ASSERT_EQ(engine->ClearBackRender(0, 0, 0), 0);
  ASSERT_EQ(engine->Blt(BltFlag::NoPresent), 0);
  EXPECT_EQ(Pixel(50, 50), 0xFFFFFFu);
  EXPECT_EQ(Pixel(99, 99), 0xFFFFFFu);
  EXPECT_EQ(Pixel(49, 50), 0u);
  EXPECT_EQ(Pixel(100, 99), 0u);
  plat::DeleteObject(white);

  // The recording was used up: the next frame draws nothing of it.
  ASSERT_EQ(engine->ClearBackRender(0, 0, 0), 0);
  ASSERT_EQ(engine->Blt(BltFlag::NoPresent), 0);
  EXPECT_EQ(Pixel(60, 60), 0u);
}

TEST_F(LayerDC, InvalidLayersGiveNoContext) {
  EXPECT_EQ(engine->GetDC(2), nullptr);
  EXPECT_EQ(engine->GetDC(-2), nullptr);
  EXPECT_NE(LogText().find("GetDC() cannot get an hdc to layer 2: this layer does not exist."), std::string::npos);
  // Removing -2 takes away every layer, after which even layer 0 gives no context.
  engine->RemoveLayer(-2, 0);
  EXPECT_EQ(engine->GetDC(0), nullptr);
}

TEST_F(LayerDC, TextSizeRules) {
  struct Case {
    long asked, kept;
    bool warns;
  };
  // Zero selects the default of 25 silently, while a negative size selects it with a warning.
  const Case cases[] = {{40, 40, false}, {0, 25, false}, {-5, 25, true}, {12, 12, false}};
  for (const Case& c : cases) {
    // The log only grows, so the search starts at its former length; otherwise the warning from
    // the -5 case would count for the 12 case too.
    const size_t before = LogText().size();
    EXPECT_EQ(engine->SetDCTextSize(c.asked), 0);
    EXPECT_EQ(engine->GetDCTextSize(), c.kept);
    const bool warned =
        LogText().find("SetDCTextSize() was given a negative font size: the default size of 25 will be used", before) !=
        std::string::npos;
    EXPECT_EQ(warned, c.warns) << c.asked;
  }
}

}  // namespace
