/*
 * Exercises a single TEXPAL without an engine, from its setters through loading, copying and
 * releasing to its saved state and name. Image blocks are built in memory, and their pixels encode
 * frame, row and column, so a wrong offset shows up as a wrong value. Many cases check return
 * values closely: setters give 1 for a change, 0 for no change and, for some of them, -1 for a
 * refused value. The load cases then show that an empty block is accepted while a malformed one
 * clears the palette.
 */
#include "engine/textures/texpal.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "tests/fixtures/texpal_writer.h"

namespace {

// Each pixel spells out its own position: frame 2, row 1, column 1 holds 0x020101.
std::vector<uint8_t> StripBlock(uint32_t size, uint32_t frames) {
  return texpal_fixture::ImageBlock(texpal_fixture::Strip(
      size, size, frames, [](uint32_t f, uint32_t x, uint32_t y) { return f << 16 | y << 8 | x; }));
}

// Loads with index 3, no transparency, and no trips or cut-out. With the null and zero at the end
// the palette owns its pixels, so the block may be a temporary.
long LoadStrip(TEXPAL& p, const std::vector<uint8_t>& block, const char* name = "textures\\strip.tex") {
  return p.Load(name, 3, block.data(), static_cast<uint32_t>(block.size()), 1, 0, 0, 0, 0, nullptr, 0);
}

TEST(TexPalSetters, ScaleZoneRaisesHighTripsAndClampsNegatives) {
  TEXPAL p;
  // The arguments are low and high for the width, then low and high for the height. The high width
  // 20 is raised to the low 50, and the low height -5 becomes 0.
  EXPECT_EQ(p.SetScaleZone(50, 20, -5, 10), 1);
  double lw, hw, lh, hh;
  p.GetScaleZone(&lw, &hw, &lh, &hh);
  EXPECT_EQ(lw, 50);
  EXPECT_EQ(hw, 50);
  EXPECT_EQ(lh, 0);
  EXPECT_EQ(hh, 10);
  // The comparison is made after the limits are applied, so repeating the same out-of-range
  // arguments counts as no change.
  EXPECT_EQ(p.SetScaleZone(50, 20, -5, 10), 0);
  p.GetScaleZone(nullptr, nullptr, nullptr, &hh);  // null outputs are skipped
}

TEST(TexPalSetters, ChangedResultsAndLimits) {
  TEXPAL p;
  EXPECT_EQ(p.SetDitherLevel(12), 1);
  // A level of 12 is cut to the maximum of 8, which is why setting 8 next reports no change.
  EXPECT_EQ(p.GetDitherLevel(), 8u);
  EXPECT_EQ(p.SetDitherLevel(8), 0);
  EXPECT_EQ(p.SetScalers(-1, 2), 1);
  double x, y;
  p.GetScalers(&x, &y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 2);
  EXPECT_EQ(p.SetGamma(-2, 1, 1), 1);
  double r, g, b;
  p.GetGamma(&r, &g, &b);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(p.SetGamma(0, 1, 1), 0);
  // Switches are stored as 0 or 1, so 5 turns this one on and a following 1 changes nothing. The
  // cut-out flag of 9 below is reduced in the same way.
  EXPECT_EQ(p.EnableEdgeCorrection(5), 1);
  EXPECT_EQ(p.GetEdgeCorrection(), 1);
  EXPECT_EQ(p.EnableEdgeCorrection(1), 0);
  EXPECT_EQ(p.SetPseudoTransCutOff(4, 5, 9), 1);
  int32_t w, h, f;
  p.GetPseudoTransCutOff(&w, &h, &f);
  EXPECT_EQ(f, 1);
  EXPECT_EQ(p.Disable(), 1);
  EXPECT_EQ(p.Disable(), 0);
  EXPECT_EQ(p.Enable(), 1);
  EXPECT_EQ(p.Enable(), 0);
  // A value of 1 is refused with -1, while 0 is accepted as a change.
  EXPECT_EQ(p.SetPriority(1), -1);
  EXPECT_EQ(p.SetPriority(0), 1);
}

TEST(TexPalSetters, FilterAndTransparencyRefuseUnknownValues) {
  TEXPAL p;
  EXPECT_EQ(p.SetFilterMethod(8), 0);
  // An unknown method returns -1 and also replaces the accepted 8 with 4, so a refusal does not
  // keep the previous value.
  EXPECT_EQ(p.SetFilterMethod(3), -1);
  EXPECT_EQ(p.GetFilterMethod(), 4u);
  p.SetFilterMethod(2);
  p.LockFilterMethod(1);
  // While locked, known and unknown methods alike are ignored with 0, and the stored 2 stays.
  EXPECT_EQ(p.SetFilterMethod(3), 0);
  EXPECT_EQ(p.SetFilterMethod(8), 0);
  EXPECT_EQ(p.GetFilterMethod(), 2u);
  EXPECT_EQ(p.SetTransType(4), 0);
  EXPECT_EQ(p.SetTransType(3), -1);
  EXPECT_EQ(p.GetTransType(), 1u);
}

TEST(TexPalLoad, SizesGridAndTexturesFromTheBlock) {
  TEXPAL p;
  const auto block = StripBlock(4, 3);
  ASSERT_EQ(LoadStrip(p, block), 0);
  EXPECT_EQ(p.GetNumTextures(), 3);
  EXPECT_EQ(p.GetFrameWidth(), 4);
  EXPECT_EQ(p.GetTexHeight(), 4);
  EXPECT_EQ(p.GetIndex(), 3u);
  EXPECT_STREQ(p.GetName(), "textures\\strip.tex");
  EXPECT_TRUE(p.HasPixels());
  EXPECT_EQ(p.Image().OwnsPixels(), 1);
  // A 4x4 frame has 16 pixels, so frame 2 starts at 32, and 5 more is row 1, column 1.
  EXPECT_EQ(p.Image().Pixels()[2 * 16 + 5], (2u << 16) | (1u << 8) | 1u);
}

TEST(TexPalLoad, HeaderSettingsUnpackTripsLowFirstAndCutOutWidthHigh) {
  TEXPAL p;
  const auto block = StripBlock(2, 1);
  // Each pair is packed into one 32-bit value. For the trips the low half is the low trip, as in
  // 20 below 40; for the cut-out the width 7 is in the high half and the height 9 in the low half.
  ASSERT_EQ(p.Load("n", 0, block.data(), static_cast<uint32_t>(block.size()), 4, (40u << 16) | 20u, (30u << 16) | 50u,
                   (7u << 16) | 9u, 1, nullptr, 0),
            0);
  double lw, hw, lh, hh;
  p.GetScaleZone(&lw, &hw, &lh, &hh);
  EXPECT_EQ(lw, 20);
  EXPECT_EQ(hw, 40);
  EXPECT_EQ(lh, 50);
  EXPECT_EQ(hh, 50);  // a high trip below its low trip is raised to it
  int32_t w, h, f;
  p.GetPseudoTransCutOff(&w, &h, &f);
  EXPECT_EQ(w, 7);
  EXPECT_EQ(h, 9);
  EXPECT_EQ(f, 1);
  EXPECT_EQ(p.GetTransType(), 4u);
}

TEST(TexPalLoad, InvalidTransparencyFallsBackToNone) {
  TEXPAL p;
  const auto block = StripBlock(2, 1);
  // The unknown transparency 3 doesn't fail the load; type 1 is stored instead.
  ASSERT_EQ(p.Load("n", 0, block.data(), static_cast<uint32_t>(block.size()), 3, 0, 0, 0, 0, nullptr, 0), 0);
  EXPECT_EQ(p.GetTransType(), 1u);
}

TEST(TexPalLoad, EmptyBlockLeavesADefaultPaletteWithoutPixels) {
  TEXPAL p;
  const uint8_t nothing[1] = {0};
  EXPECT_EQ(p.Load("n", 2, nothing, 0, 1, 0, 0, 0, 0, nullptr, 0), 0);
  // Either a size of zero or a null pointer makes the block empty, whatever the other argument
  // says.
  EXPECT_EQ(p.Load("n", 2, nullptr, 20, 1, 0, 0, 0, 0, nullptr, 0), 0);
  EXPECT_EQ(p.GetNumTextures(), 0);
  EXPECT_FALSE(p.HasPixels());
  EXPECT_EQ(p.DisableAllTextures(), 0);
  EXPECT_EQ(p.IsTextureEnabled(0), 0);
}

TEST(TexPalLoad, RefusedBlockReleasesThePalette) {
  TEXPAL p;
  // A successful load comes first, so that there is a name, textures and pixels for the refused
  // load to clear.
  ASSERT_EQ(LoadStrip(p, StripBlock(2, 2)), 0);
  std::vector<uint8_t> bad = StripBlock(2, 2);
  bad[12] = 0;  // frame height 0
  EXPECT_EQ(LoadStrip(p, bad), -1);
  EXPECT_EQ(p.GetNumTextures(), 0);
  EXPECT_FALSE(p.HasPixels());
  EXPECT_EQ(p.GetName(), nullptr);
}

// Counts through the caller's int, which must outlive the palette's use of the callback.
long CountCalls(TEXPAL*, int flag, void* argument) {
  ++*static_cast<int*>(argument);
  return 0;
}

TEST(TexPalTextures, DisableAllThenEnableOne) {
  TEXPAL p;
  ASSERT_EQ(LoadStrip(p, StripBlock(2, 3)), 0);
  EXPECT_EQ(p.EnableTexture(1), 0);  // never disabled
  int calls = 0;
  p.SetAutoUpdate(CountCalls, &calls);
  EXPECT_EQ(p.DisableAllTextures(), 1);
  // The callback runs once for the whole change, not once for each of the three textures.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(p.DisableAllTextures(), 0);
  EXPECT_EQ(p.IsTextureEnabled(1), 0);
  EXPECT_EQ(p.EnableTexture(1), 1);
  // The total of 2 also shows that the repeated DisableAllTextures made no call.
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(p.IsTextureEnabled(1), 1);
  EXPECT_EQ(p.EnableTexture(1), 0);
  // Three textures have indexes 0 to 2, so 3 is out of range; it is ignored with 0 instead of
  // being reported as an error.
  EXPECT_EQ(p.EnableTexture(3), 0);
  EXPECT_EQ(p.IsTextureEnabled(3), 0);
  p.Disable();
  EXPECT_EQ(p.EnableTexture(0), 1);
  EXPECT_EQ(calls, 2);  // a disabled palette is not rebuilt
}

TEST(TexPalCopy, CopyHasItsOwnNameArraysAndPixels) {
  TEXPAL source;
  ASSERT_EQ(LoadStrip(source, StripBlock(2, 2)), 0);
  source.SetDitherLevel(3);
  source.DisableAllTextures();
  TEXPAL copy;
  copy = source;
  EXPECT_EQ(copy.GetNumTextures(), 2);
  EXPECT_EQ(copy.GetDitherLevel(), 3u);
  EXPECT_EQ(copy.IsActive(), 0);
  EXPECT_NE(copy.Image().Pixels(), source.Image().Pixels());
  EXPECT_EQ(copy.EnableTexture(0), 1);
  EXPECT_EQ(source.IsTextureEnabled(0), 0);
  // The source is released before the copy is read again, so a name or pixels still shared between
  // them would show up here.
  source.Release();
  EXPECT_STREQ(copy.GetName(), "textures\\strip.tex");
  // With four pixels to a 2x2 frame, pixel 4 is the first of frame 1.
  EXPECT_EQ(copy.Image().Pixels()[4], 1u << 16);
}

TEST(TexPalRelease, KeepsIndexLockPriorityAndCallback) {
  TEXPAL p;
  ASSERT_EQ(LoadStrip(p, StripBlock(2, 1)), 0);
  int calls = 0;
  p.SetAutoUpdate(CountCalls, &calls);
  p.SetPriority(0);
  p.SetFilterMethod(8);
  // The lock has to follow the choice of method, since a locked palette ignores later calls.
  p.LockFilterMethod(1);
  p.SetDitherLevel(5);
  p.Release();
  EXPECT_EQ(p.GetIndex(), 3u);
  EXPECT_EQ(p.GetPriority(), 0);
  EXPECT_EQ(p.GetFilterMethod(), 8u);  // locked: the reset to "none" is ignored
  EXPECT_EQ(p.GetDitherLevel(), 0u);
  EXPECT_EQ(p.GetAutoUpdateArgument(), &calls);
}

TEST(TexPalState, RoundTripAndEmptyName) {
  TEXPAL unnamed;
  TexPalState s;
  // Stale text shows that GetState writes an empty name for an unnamed palette instead of leaving
  // the field alone.
  std::strcpy(s.name, "stale");
  unnamed.GetState(&s);
  EXPECT_STREQ(s.name, "");
  TEXPAL p;
  ASSERT_EQ(LoadStrip(p, StripBlock(2, 1)), 0);
  p.SetGamma(0.5, 1, 2);
  p.SetDitherLevel(4);
  p.GetState(&s);
  TEXPAL q;
  s.ditherLevel = 20;
  EXPECT_EQ(q.SetState(s), 0);
  EXPECT_EQ(q.GetDitherLevel(), 8u);  // the setters' rules hold
  EXPECT_STREQ(q.GetName(), "textures\\strip.tex");
  double r;
  q.GetGamma(&r, nullptr, nullptr);
  EXPECT_EQ(r, 0.5);
  s.name[0] = '\0';
  q.SetState(s);
  // An empty name in the state removes the palette's name, and GetName goes back to null.
  EXPECT_EQ(q.GetName(), nullptr);
}

TEST(TexPalName, EachThreadHasItsOwnBuffer) {
  TEXPAL a, b;
  const auto block = StripBlock(1, 1);
  a.Load("first", 0, block.data(), static_cast<uint32_t>(block.size()), 1, 0, 0, 0, 0, nullptr, 0);
  b.Load("second", 0, block.data(), static_cast<uint32_t>(block.size()), 1, 0, 0, 0, 0, nullptr, 0);
  const char* mine = a.GetName();
  // If the buffer were shared, this call would overwrite the text that mine points to with
  // "second".
  std::thread other([&b] { b.GetName(); });
  other.join();
  EXPECT_STREQ(mine, "first");
}

TEST(TexPalName, LongNamesAreCutTo255) {
  TEXPAL p;
  const std::string longName(400, 'x');
  const auto block = StripBlock(1, 1);
  p.Load(longName.c_str(), 0, block.data(), static_cast<uint32_t>(block.size()), 1, 0, 0, 0, 0, nullptr, 0);
  // The 400 characters are cut to 255, which with the terminator fills 256 bytes.
  EXPECT_EQ(std::strlen(p.GetName()), 255u);
}

}  // namespace
