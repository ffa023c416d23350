// Palette surfaces made by the frame: one surface of the back buffer's format per palette,
// the grid layout and its log lines, edge copies, palettes drawn as off and the null palette.
#include <set>

#include "groups_fixture.h"
#include "platform/surface.h"

namespace {

// Puts a pixel together byte by byte, lowest byte first, so it works for each pixel size and reads
// no further than the pixel's own bytes. The pitch counts bytes, x and y count pixels; the bytes
// 01 00 of a 16-bit pixel give 0x0001.
uint32_t PixelAt(const plat::Surface& s, long x, long y) {
  const int b = s.Format().BytesPerPixel();
  const uint8_t* p = s.Pixels() + y * s.Pitch() + x * b;
  uint32_t v = 0;
  for (int i = 0; i < b; ++i) v |= uint32_t{p[i]} << (8 * i);
  return v;
}

TEST_F(GroupsTest, ThirtyTexturesShareOneSurfaceOfTheBackBuffersFormat) {
  Activate(16);
  ASSERT_EQ(LoadGroup("pal.tex", 1, 1, 32, 30), kVkOk);
  ASSERT_EQ(engine->Blt(0), kVkOk);
  TEXPAL* p = engine->its_GetPalette(1, 0);
  ASSERT_TRUE(p->IsActive());
  ASSERT_NE(p->Surface(), nullptr);
  EXPECT_EQ(p->Surface()->Width(), 192);
  EXPECT_EQ(p->Surface()->Height(), 160);
  EXPECT_EQ(p->Surface()->Format(), VkEngineAccess::BackBuffer(*engine)->Format());
  // The grid is six wide, so texture 7 is in column 1 of row 1 and starts at 32, 32. Its byte
  // offset is 32 whole rows of pitch plus 32 pixels of 2 bytes.
  EXPECT_EQ(p->FrameRect(7).left, 32);
  EXPECT_EQ(p->FrameRect(7).top, 32);
  EXPECT_EQ(p->TextureOffset(7), 32 * p->Surface()->Pitch() + 32 * 2);
  EXPECT_TRUE(Logged("CP#0: \"pal.tex\" - Siz(6x5, Pix(32x32)) - Buf(192, 160): (BUFFERED)"));
  EXPECT_TRUE(Logged("      Efficiency(100%) - Used(100%) - TF(30) - WS(0): Activation."));
}

TEST_F(GroupsTest, AFractionalRenderScaleCopiesEachTexturesLastColumnAndRow) {
  Activate(32, 832, 624);  // render scale 1.3 for the ideal 640 x 480
  // The window is activated again with 640 x 480 as the ideal size: 832 / 640 and 624 / 480 both
  // give 1.3, which leaves a fraction on a 32-pixel texture.
  ASSERT_EQ(engine->ActivateDevice(window.get(), 0, -1, 640, 480, nullptr, 1, 1), 0);
  ASSERT_DOUBLE_EQ(VkEngineAccess::ScaleX(*engine), 1.3);
  ASSERT_EQ(LoadGroup("pal.tex", 1, 1, 32, 2), kVkOk);
  ASSERT_EQ(engine->Blt(0), kVkOk);
  TEXPAL* p = engine->its_GetPalette(1, 0);
  ASSERT_TRUE(p->IsActive());
  EXPECT_EQ(p->GetActiveScaledWidth(), 41);
  EXPECT_EQ(p->GetCellWidth(), 42);
  EXPECT_EQ(p->GetTexWidth(), 32);
  const RECT r = p->FrameRect(1);
  const plat::Surface& s = *p->Surface();
  // The right and bottom of the rectangle are exclusive, so column r.right and row r.bottom are
  // the extra ones of the 42-pixel cell and must repeat their inner neighbours.
  for (long y = r.top; y < r.bottom; ++y) EXPECT_EQ(PixelAt(s, r.right, y), PixelAt(s, r.right - 1, y)) << y;
  // Running up to and including r.right also covers the corner, which is filled only if the row
  // copy takes in the column already copied.
  for (long x = r.left; x <= r.right; ++x) EXPECT_EQ(PixelAt(s, x, r.bottom), PixelAt(s, x, r.bottom - 1)) << x;
}

// The first record has no pixels and the second is sound. The first gets a 1 x 1 surface and
// counts as active, so the engine still reports its textures as created and goes on to the second.
TEST_F(GroupsTest, APaletteWithoutPixelsIsDrawnAsOffAndDoesNotStopTheFrame) {
  Activate(16);
  texpal_fixture::File f;
  texpal_fixture::Record empty;
  empty.emptyBlock = true;
  f.records = {empty, PatternStrip(8, 8, 2)};
  ASSERT_TRUE(texpal_fixture::Save("pal.tex", texpal_fixture::Write(f)));
  ASSERT_EQ(engine->LoadTexturePalettes("pal.tex", 3, TexLoadPriority::High, 1), kVkOk);
  ASSERT_EQ(engine->Blt(0), kVkOk);
  EXPECT_EQ(VkEngineAccess::TexturesCreated(*engine), 1);
  TEXPAL* off = engine->its_GetPalette(3, 0);
  ASSERT_TRUE(off->IsActive());
  EXPECT_EQ(off->Surface()->Width(), 1);
  EXPECT_EQ(off->Surface()->Height(), 1);
  EXPECT_TRUE(engine->its_GetPalette(3, 1)->IsActive());
  EXPECT_FALSE(Logged("COULD NOT RESIZE"));
}

TEST_F(GroupsTest, DisablingEveryTextureLogsADeactivationAndLeavesABlackCell) {
  Activate(32);
  ASSERT_EQ(LoadGroup("pal.tex", 1, 1, 16, 3), kVkOk);
  ASSERT_EQ(engine->Blt(0), kVkOk);
  TEXPAL* p = engine->its_GetPalette(1, 0);
  // Disabling the textures drops the surface at once; the next Blt then builds a single black
  // pixel in its place. The palette is therefore active again and can still be drawn, which the
  // BltTex call below relies on.
  ASSERT_EQ(p->DisableAllTextures(), 1);
  EXPECT_FALSE(p->IsActive());
  ASSERT_EQ(engine->Blt(0), kVkOk);
  ASSERT_TRUE(p->IsActive());
  EXPECT_TRUE(Logged("CP#0: pal.tex: Deactivation."));
  EXPECT_EQ(p->Surface()->Width(), 1);
  EXPECT_EQ(PixelAt(*p->Surface(), 0, 0), 0u);
  EXPECT_EQ(p->BltTex(0, 5, 5), 0);
  EXPECT_EQ(PixelAt(*VkEngineAccess::BackBuffer(*engine), 5, 5), 0u);
}

TEST_F(GroupsTest, TheNullPaletteHoldsTenNoiseTexturesWithoutTheColourKey) {
  Activate(16);
  ASSERT_EQ(engine->Blt(0), kVkOk);
  TEXPAL* null = engine->its_GetNullPalette();
  ASSERT_TRUE(null->IsActive());
  EXPECT_TRUE(null->IsNullPalette());
  EXPECT_EQ(null->GetNumTextures(), 10);
  EXPECT_EQ(null->GetTexWidth(), 64);  // a tenth of the ideal width
  const plat::Surface& s = *null->Surface();
  std::set<uint32_t> values;
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x) values.insert(PixelAt(s, x, y));
  // The two noise words are each other's complement and neither is 0, the colour key, so no noise
  // pixel turns transparent. The scan covers the whole surface, so gaps and unused cells may not
  // hold a third value.
  EXPECT_EQ(values, (std::set<uint32_t>{0x0001, 0xFFFE}));
}

TEST_F(GroupsTest, NullTextureSizeIsCheckedAgainstTheIdealSizeAndRebuildsAtOnce) {
  Activate(32, 1024, 768);
  ASSERT_EQ(engine->Blt(0), kVkOk);
  // The limit itself is allowed: 1024 x 768 passes and 1025 does not. The new size can be read
  // without another Blt, because the call rebuilds the null palette itself.
  EXPECT_EQ(engine->SetNullTexSize(1024, 768), kVkOk);
  EXPECT_EQ(engine->its_GetNullPalette()->GetTexWidth(), 1024);
  EXPECT_EQ(engine->SetNullTexSize(1025, 768), kVkBadValue);
  EXPECT_TRUE(
      Logged("SetNullTexSize() was passed invalid parameters (1025, 768):  A null tex width and height must be "
             "less than ideal resolution (1024, 768)"));
  // Zero has its own check and message, apart from the one for sizes that are too large.
  EXPECT_EQ(engine->SetNullTexSize(0, 5), kVkBadValue);
  EXPECT_TRUE(
      Logged("SetNullTexSize() was passed invalid parameters (0, 5): width and height must be greater than "
             "zero."));
  EXPECT_EQ(engine->SetNullTexSize(20, 30), kVkOk);
  EXPECT_EQ(engine->its_GetNullPalette()->GetTexHeight(), 30);
}

}  // namespace

namespace {

TEST_F(GroupsTest, TheAutoUpdateCallbackDeactivatesOnZeroAndRebuildsAtOnceOtherwise) {
  Activate(32);
  ASSERT_EQ(LoadGroup("pal.tex", 1, 1, 8, 2), kVkOk);
  ASSERT_EQ(engine->Blt(0), kVkOk);
  TEXPAL* p = engine->its_GetPalette(1, 0);
  ASSERT_TRUE(p->IsActive());
  // A 0 drops the surface and clears the created flag, leaving the rebuild to a later frame. Any
  // rebuild seen after the call with 1 comes from that call, as no Blt runs in between.
  EXPECT_EQ(p->CallAutoUpdate(0), kVkOk);
  EXPECT_FALSE(p->IsActive());
  EXPECT_EQ(VkEngineAccess::TexturesCreated(*engine), 0);
  EXPECT_EQ(p->CallAutoUpdate(1), kVkOk);
  ASSERT_TRUE(p->IsActive());
  ASSERT_NE(p->Surface(), nullptr);
  EXPECT_EQ(p->Surface()->Format(), VkEngineAccess::BackBuffer(*engine)->Format());
}

TEST_F(GroupsTest, AScaleTooLargeForAnySurfaceIsRefusedWithoutTouchingMemoryPastIt) {
  Activate(16);
  // 200 frames of 8 x 8 fill three rows of 80 cells; 8 x 178956970.75 = 1431655766 pixels per
  // row, and three such rows wrap to a surface 2 pixels high in 32 bits.
  ASSERT_EQ(LoadGroup("pal.tex", 1, 1, 8, 200), kVkOk);
  ASSERT_EQ(engine->ScaleTexPalette(1.0, 178956970.75, 1, 0), kVkOk);
  // The status of Blt is left open here. What counts is that the palette stays inactive and the
  // refusal is logged, instead of a tiny surface being made and then overrun.
  engine->Blt(0);
  EXPECT_FALSE(engine->its_GetPalette(1, 0)->IsActive());
  EXPECT_TRUE(Logged("[EXCEPTION] Cannot create tex pal #0 of \"pal.tex\""));
}

}  // namespace
