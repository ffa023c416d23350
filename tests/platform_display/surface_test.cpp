// Surfaces at every depth: fills, blits (plain, colour-keyed, stretched, clipped), pitch wider
// than the row, locking, flips and the lost state.
#include "platform/surface.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/display.h"
#include "tests/platform_display/surface_test_util.h"

namespace {

using plat::Result;
using test::MakeSurface;
using test::Pixel;

// Depth 15 is stored in 16 bits, so depth and bits per pixel are not the same number.
constexpr int kDepths[] = {15, 16, 24, 32};

// White and red are written out as packed values, so a wrong shift shows even where the masks are
// right. At depth 15, for example, 255 becomes 31 in five bits, and red lands at 0x7C00 with the
// top bit left clear.
TEST(PixelFormats, MasksAndPackingPerDepth) {
  struct Case {
    int depth, bits;
    uint32_t r, g, b, white, red;
  };
  const Case cases[] = {
      {15, 16, 0x7C00, 0x03E0, 0x001F, 0x7FFF, 0x7C00},
      {16, 16, 0xF800, 0x07E0, 0x001F, 0xFFFF, 0xF800},
      {24, 24, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0xFF0000},
      {32, 32, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0xFF0000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.depth);
    const plat::PixelFormat f = plat::FormatForDepth(c.depth);
    EXPECT_EQ(f.bitsPerPixel, c.bits);
    EXPECT_EQ(f.redMask, c.r);
    EXPECT_EQ(f.greenMask, c.g);
    EXPECT_EQ(f.blueMask, c.b);
    EXPECT_EQ(plat::PackColour(f, 255, 255, 255), c.white);
    EXPECT_EQ(plat::PackColour(f, 255, 0, 0), c.red);
    uint8_t r, g, b;
    // Unpacking must widen the short fields to the full range: 31 in a five-bit field has to come
    // back as 255, where a plain shift left by three would give 248.
    plat::UnpackColour(f, c.white, &r, &g, &b);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 255);
    EXPECT_EQ(b, 255);
  }
}

// The packed value is 0x112233 and its lowest byte is stored first, so blue comes at byte 0.
TEST(PixelFormats, TwentyFourBitsAreBlueGreenRedBytes) {
  auto s = MakeSurface(1, 1, 24);
  ASSERT_TRUE(s);
  ASSERT_EQ(s->Fill(nullptr, plat::PackColour(s->Format(), 0x11, 0x22, 0x33)), Result::Ok);
  EXPECT_EQ(s->Pixels()[0], 0x33);
  EXPECT_EQ(s->Pixels()[1], 0x22);
  EXPECT_EQ(s->Pixels()[2], 0x11);
}

// A set drops duplicates, so two codes that share a number or a text make it smaller than the
// list. The list is kept by hand: a new code is checked only once it is added here.
TEST(Results, EveryCodeHasItsOwnText) {
  const Result all[] = {
      Result::Ok,          Result::SurfaceLost,   Result::StillDrawing,  Result::SurfaceBusy,
      Result::InvalidRect, Result::InvalidObject, Result::InvalidParams, Result::ExclusiveModeAlreadySet,
      Result::OutOfMemory, Result::NotLocked,     Result::Unsupported,   Result::NoClipList,
      Result::Generic};
  std::set<int> values;
  std::set<std::string> texts;
  for (Result r : all) {
    values.insert(static_cast<int>(r));
    texts.insert(plat::ResultText(r));
  }
  EXPECT_EQ(values.size(), std::size(all));
  EXPECT_EQ(texts.size(), std::size(all));
}

// Each depth runs with no extra pitch and with 13 extra bytes a row. With the extra bytes, code
// that works out a row's start from its width instead of Pitch() goes wrong from the second row
// on.
class EachDepth : public ::testing::TestWithParam<std::tuple<int, long>> {
protected:
  int Depth() const { return std::get<0>(GetParam()); }
  long ExtraPitch() const { return std::get<1>(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(Depths, EachDepth,
                         ::testing::Combine(::testing::ValuesIn(kDepths), ::testing::Values(0L, 13L)));

TEST_P(EachDepth, FillTouchesOnlyTheRectangleAndNeverThePadding) {
  auto s = MakeSurface(7, 5, Depth(), ExtraPitch());
  ASSERT_TRUE(s);
  const long rowBytes = 7L * s->Format().BytesPerPixel();
  // The pitch may be larger than asked for, so the loops below run up to Pitch() and not to a
  // computed end.
  EXPECT_GE(s->Pitch(), rowBytes + ExtraPitch());
  // Mark the bytes past each row, which no drawing may touch.
  for (int y = 0; y < 5; ++y) {
    for (long i = rowBytes; i < s->Pitch(); ++i) s->Pixels()[y * s->Pitch() + i] = 0xA5;
  }
  const uint32_t white = plat::PackColour(s->Format(), 255, 255, 255);
  const uint32_t blue = plat::PackColour(s->Format(), 0, 0, 255);
  ASSERT_EQ(s->Fill(nullptr, white), Result::Ok);
  // Right and bottom are exclusive: columns 2 to 5 and rows 1 to 3 turn blue. That leaves a white
  // border on all four sides, where a fill one pixel too large would show.
  const RECT r{2, 1, 6, 4};
  ASSERT_EQ(s->Fill(&r, blue), Result::Ok);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 7; ++x) {
      const bool inside = x >= 2 && x < 6 && y >= 1 && y < 4;
      EXPECT_EQ(Pixel(*s, x, y), inside ? blue : white) << x << "," << y;
    }
    for (long i = rowBytes; i < s->Pitch(); ++i) ASSERT_EQ(s->Pixels()[y * s->Pitch() + i], 0xA5);
  }
}

// Each case gives a function from a destination pixel to the source pixel expected there. One loop
// can then check every pixel of the target, including those that must keep the background.
TEST_P(EachDepth, BlitPlainKeyedStretchedAndClipped) {
  const plat::PixelFormat f = plat::FormatForDepth(Depth());
  auto src = MakeSurface(4, 4, Depth(), ExtraPitch());
  ASSERT_TRUE(src);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) test::SetPixel(*src, x, y, test::PatternValue(f, x, y));
  }
  test::SetPixel(*src, 1, 1, 0);  // the colour key
  const uint32_t bg = plat::PackColour(f, 255, 255, 255);

  struct Case {
    const char* name;
    RECT dst;
    RECT srcRect;
    uint32_t options;
    std::vector<RECT> clip;  // empty: no clipper
    int dstW, dstH;
    // Expected source pixel for a destination pixel, or (-1, -1) for background.
    std::function<std::pair<int, int>(int, int)> source;
  };
  // The inner lambda is returned and outlives this call, so it holds the offsets by value. With
  // plainAt(1, 2), pixel (4, 5) comes from source (3, 3), while (5, 5) is already background.
  const auto plainAt = [](int ox, int oy) {
    return [=](int x, int y) -> std::pair<int, int> {
      if (x < ox || y < oy || x >= ox + 4 || y >= oy + 4) return {-1, -1};
      return {x - ox, y - oy};
    };
  };
  const Case cases[] = {
      {"plain", {1, 2, 5, 6}, {0, 0, 4, 4}, plat::kBltPlain, {}, 6, 7, plainAt(1, 2)},
      {"keyed",
       {1, 2, 5, 6},
       {0, 0, 4, 4},
       plat::kBltSourceColourKey,
       {},
       6,
       7,
       [&](int x, int y) -> std::pair<int, int> {
         if (x == 2 && y == 3) return {-1, -1};  // key pixel (1, 1) leaves the background
         return plainAt(1, 2)(x, y);
       }},
      {"stretched up",
       {0, 0, 8, 8},
       {0, 0, 4, 4},
       plat::kBltPlain,
       {},
       8,
       8,
       [](int x, int y) -> std::pair<int, int> {
         // Each source pixel covers two by two: columns 0 and 1 show source column 0, columns 6
         // and 7 show column 3.
         return {x / 2, y / 2};
       }},
      {"stretched down",
       {0, 0, 2, 2},
       {0, 0, 4, 4},
       plat::kBltPlain,
       {},
       3,
       3,
       [](int x, int y) -> std::pair<int, int> {
         // Halving picks the first pixel of each pair, columns 0 and 2, and mixes nothing. The
         // target is one pixel larger than the rectangle, so the third column and row must stay
         // background.
         if (x >= 2 || y >= 2) return {-1, -1};
         return {x * 2, y * 2};
       }},
      {"part of the source",
       {0, 0, 2, 2},
       {2, 2, 4, 4},
       plat::kBltPlain,
       {},
       3,
       3,
       [](int x, int y) -> std::pair<int, int> {
         if (x >= 2 || y >= 2) return {-1, -1};
         return {x + 2, y + 2};
       }},
      {"clipped",
       {-2, 1, 2, 5},
       {0, 0, 4, 4},
       plat::kBltPlain,
       {{0, 0, 1, 8}, {1, 3, 6, 4}},
       6,
       6,
       [](int x, int y) -> std::pair<int, int> {
         // The rectangle starts two columns left of the surface, so column 0 shows source column
         // 2. The first clip rectangle lets column 0 through, the second only row 3 from column 1
         // on. What gets drawn is therefore column 0 in rows 1 to 4 and the single pixel (1, 3),
         // which comes from source (3, 2).
         const bool visible = (x < 1) || (y == 3);
         if (!visible || x >= 2 || y < 1 || y >= 5) return {-1, -1};
         return {x + 2, y - 1};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto dst = MakeSurface(c.dstW, c.dstH, Depth(), ExtraPitch());
    ASSERT_TRUE(dst);
    ASSERT_EQ(dst->Fill(nullptr, bg), Result::Ok);
    plat::Clipper clipper;
    if (!c.clip.empty()) {
      clipper.SetClipList(c.clip);
      dst->SetClipper(&clipper);
    }
    ASSERT_EQ(dst->Blt(&c.dst, *src, &c.srcRect, c.options), Result::Ok);
    for (int y = 0; y < c.dstH; ++y) {
      for (int x = 0; x < c.dstW; ++x) {
        // A negative source column stands for background.
        const auto [sx, sy] = c.source(x, y);
        const uint32_t want = sx < 0 ? bg : Pixel(*src, sx, sy);
        ASSERT_EQ(Pixel(*dst, x, y), want) << "at " << x << "," << y;
      }
    }
  }
}

TEST(Blit, RefusesBadRectanglesFormatsAndBusySurfaces) {
  auto a = MakeSurface(4, 4, 16);
  auto b = MakeSurface(4, 4, 16);
  auto other = MakeSurface(4, 4, 32);
  // One rectangle runs past the 4 by 4 surface by two pixels, the other has its right and bottom
  // before its left and top.
  const RECT outside{2, 2, 6, 6}, upsideDown{3, 3, 1, 1};
  EXPECT_EQ(a->Blt(&outside, *b, nullptr), Result::InvalidRect);
  EXPECT_EQ(a->Blt(nullptr, *b, &outside), Result::InvalidRect);
  EXPECT_EQ(a->Blt(&upsideDown, *b, nullptr), Result::InvalidRect);
  EXPECT_EQ(a->Fill(&outside, 1), Result::InvalidRect);
  // Both rectangles are whole surfaces of equal size, so the differing format alone causes this
  // refusal.
  EXPECT_EQ(a->Blt(nullptr, *other, nullptr), Result::InvalidParams);
  void* bits = nullptr;
  long pitch = 0;
  ASSERT_EQ(b->Lock(nullptr, &bits, &pitch), Result::Ok);
  EXPECT_EQ(a->Blt(nullptr, *b, nullptr), Result::SurfaceBusy);
  // Locks do not nest: a second one is refused, and so one Unlock is enough and the next reports
  // NotLocked.
  EXPECT_EQ(b->Lock(nullptr, &bits, &pitch), Result::SurfaceBusy);
  EXPECT_EQ(b->Fill(nullptr, 0), Result::SurfaceBusy);
  EXPECT_EQ(b->Unlock(), Result::Ok);
  EXPECT_EQ(b->Unlock(), Result::NotLocked);
  // The blit refused while the source was locked now succeeds, so the refusals left nothing
  // behind.
  EXPECT_EQ(a->Blt(nullptr, *b, nullptr), Result::Ok);
}

// A surface drawn over answers every blit and fill as before but keeps its pixels; one with a
// clipper copies on, since its answers come from the clip list.
TEST(Blit, ASurfaceDrawnOverAnswersAsEverAndCopiesNothing) {
  const RECT outside{2, 2, 6, 6}, inside{1, 1, 3, 3};
  struct Case {
    const char* name;
    std::function<Result(plat::Surface& target, plat::Surface& source)> draw;
    Result expected;
  };
  const Case cases[] = {
      {"whole blit", [](plat::Surface& t, plat::Surface& s) { return t.Blt(nullptr, s, nullptr); }, Result::Ok},
      {"stretched blit", [&](plat::Surface& t, plat::Surface& s) { return t.Blt(&inside, s, nullptr); }, Result::Ok},
      {"keyed blit",
       [](plat::Surface& t, plat::Surface& s) { return t.Blt(nullptr, s, nullptr, plat::kBltSourceColourKey); },
       Result::Ok},
      {"blit outside", [&](plat::Surface& t, plat::Surface& s) { return t.Blt(&outside, s, nullptr); },
       Result::InvalidRect},
      {"fill", [](plat::Surface& t, plat::Surface&) { return t.Fill(nullptr, 9); }, Result::Ok},
      {"fill outside", [&](plat::Surface& t, plat::Surface&) { return t.Fill(&outside, 9); }, Result::InvalidRect},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto target = MakeSurface(4, 4, 16);
    auto source = MakeSurface(4, 4, 16);
    // The target holds 3, the source 5 and the fills write 9, so a write of either kind changes
    // the pixel. As 5 is not the key, the keyed blit would copy it too.
    ASSERT_EQ(target->Fill(nullptr, 3), Result::Ok);
    ASSERT_EQ(source->Fill(nullptr, 5), Result::Ok);
    target->SetDrawnOver(true);
    EXPECT_FALSE(target->CopiesWhole(RECT{0, 0, 4, 4}, *source, RECT{0, 0, 4, 4}));
    EXPECT_EQ(c.draw(*target, *source), c.expected);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) EXPECT_EQ(Pixel(*target, x, y), 3u);
    // The same surface with a clipper draws.
    plat::Clipper clipper;
    clipper.SetClipList({RECT{0, 0, 4, 4}});
    target->SetClipper(&clipper);
    // Pixel (1, 1) lies inside the small rectangle of the stretched blit as well, so each case
    // that succeeds must change it. The cases with a bad rectangle are not tried with a clipper.
    if (c.expected == Result::Ok) {
      EXPECT_EQ(c.draw(*target, *source), Result::Ok);
      EXPECT_NE(Pixel(*target, 1, 1), 3u);
    }
    // The clipper has to go before the last check, because CopiesWhole says no to a surface that
    // has one.
    target->SetClipper(nullptr);
    target->SetDrawnOver(false);
    EXPECT_TRUE(target->CopiesWhole(RECT{0, 0, 4, 4}, *source, RECT{0, 0, 4, 4}));
  }
}

// The first call is the one that succeeds; the others change a rectangle, the source or a
// surface's state. Each state is undone before the next is tried, so that an earlier cause can't
// hide a later one.
TEST(Blit, CopiesWholeOnlyWhatABlitWouldCopyInFull) {
  auto target = MakeSurface(4, 4, 16);
  auto source = MakeSurface(4, 4, 16);
  auto other = MakeSurface(4, 4, 32);
  const RECT all{0, 0, 4, 4}, outside{2, 2, 6, 6}, empty{2, 2, 2, 2};
  EXPECT_TRUE(target->CopiesWhole(all, *source, all));
  EXPECT_FALSE(target->CopiesWhole(outside, *source, all));
  EXPECT_FALSE(target->CopiesWhole(all, *source, outside));
  EXPECT_FALSE(target->CopiesWhole(empty, *source, all));
  EXPECT_FALSE(target->CopiesWhole(all, *other, all));
  // A surface copied onto itself does not count, even with equal rectangles.
  EXPECT_FALSE(target->CopiesWhole(all, *target, all));
  void* bits = nullptr;
  long pitch = 0;
  ASSERT_EQ(source->Lock(nullptr, &bits, &pitch), Result::Ok);
  EXPECT_FALSE(target->CopiesWhole(all, *source, all));
  ASSERT_EQ(source->Unlock(), Result::Ok);
  plat::Clipper clipper;
  // The list lets the whole surface through, but the answer depends on there being a clipper, not
  // on what it would cut.
  clipper.SetClipList({all});
  target->SetClipper(&clipper);
  EXPECT_FALSE(target->CopiesWhole(all, *source, all));
  target->SetClipper(nullptr);
  target->MakeLost();
  EXPECT_FALSE(target->CopiesWhole(all, *source, all));
}

// The clippers are held by pointer so that the test can destroy them while surfaces still refer to
// them.
TEST(Clipper, OneThatIsGoneLeavesNoSurfaceHoldingIt) {
  auto kept = MakeSurface(4, 4, 16);
  auto moved = MakeSurface(4, 4, 16);
  auto clipper = std::make_unique<plat::Clipper>();
  auto other = std::make_unique<plat::Clipper>();
  clipper->SetClipList({RECT{0, 0, 1, 1}});
  kept->SetClipper(clipper.get());
  moved->SetClipper(clipper.get());
  // Changing clippers must also make the first one forget this surface. Otherwise destroying the
  // first would take away the second, which the check on moved would show.
  moved->SetClipper(other.get());
  clipper.reset();
  EXPECT_EQ(kept->GetClipper(), nullptr);
  EXPECT_EQ(moved->GetClipper(), other.get());
  ASSERT_EQ(kept->Fill(nullptr, 7), Result::Ok);
  EXPECT_EQ(Pixel(*kept, 3, 3), 7u);  // the whole surface, no longer cut to the old list
  // A surface that goes first is forgotten by its clipper, which may then go too.
  moved.reset();
  other.reset();
}

// The row 1 2 3 4 is copied one pixel to the right and must become 1 1 2 3. A loop that copied
// from left to right in place would read pixels it had just written and give 1 1 1 1.
TEST(Blit, OverlappingCopyWithinOneSurfaceReadsTheOldPixels) {
  auto s = MakeSurface(4, 1, 32);
  for (int x = 0; x < 4; ++x) test::SetPixel(*s, x, 0, static_cast<uint32_t>(x + 1));
  const RECT from{0, 0, 3, 1}, to{1, 0, 4, 1};
  ASSERT_EQ(s->Blt(&to, *s, &from), Result::Ok);
  EXPECT_EQ(Pixel(*s, 0, 0), 1u);
  EXPECT_EQ(Pixel(*s, 1, 0), 1u);
  EXPECT_EQ(Pixel(*s, 2, 0), 2u);
  EXPECT_EQ(Pixel(*s, 3, 0), 3u);
}

// The pointer must lie two pitches and nine bytes into the surface, as a pixel takes three bytes
// here. The extra pitch makes a row longer than its pixels, and the bytes are joined with the
// lowest first.
TEST(Lock, RectangleGivesItsTopLeftPixelAndThePitch) {
  auto s = MakeSurface(8, 4, 24, 5);
  test::SetPixel(*s, 3, 2, 0x123456);
  const RECT r{3, 2, 5, 4};
  void* bits = nullptr;
  long pitch = 0;
  ASSERT_EQ(s->Lock(&r, &bits, &pitch), Result::Ok);
  EXPECT_EQ(pitch, s->Pitch());
  const uint8_t* p = static_cast<const uint8_t*>(bits);
  EXPECT_EQ(p[0] | p[1] << 8 | p[2] << 16, 0x123456);
  EXPECT_EQ(s->Unlock(), Result::Ok);
  const RECT bad{6, 0, 9, 1};
  // The surface is unlocked again by now, so the refusal is for the right edge at 9 on a width of
  // 8 and not for being busy.
  EXPECT_EQ(s->Lock(&bad, &bits, &pitch), Result::InvalidRect);
}

TEST(LostSurface, RefusesEverythingUntilRestored) {
  auto s = MakeSurface(4, 4, 16);
  auto other = MakeSurface(4, 4, 16);
  s->MakeLost();
  EXPECT_TRUE(s->IsLost());
  void* bits = nullptr;
  long pitch = 0;
  HDC dc = nullptr;
  EXPECT_EQ(s->Lock(nullptr, &bits, &pitch), Result::SurfaceLost);
  // A refused lock must not hand out a pointer.
  EXPECT_EQ(bits, nullptr);
  EXPECT_EQ(s->Fill(nullptr, 1), Result::SurfaceLost);
  EXPECT_EQ(s->Blt(nullptr, *other, nullptr), Result::SurfaceLost);
  // A lost source stops a blit just as a lost target does, though the other surface is intact.
  EXPECT_EQ(other->Blt(nullptr, *s, nullptr), Result::SurfaceLost);
  EXPECT_EQ(s->GetDC(&dc), Result::SurfaceLost);
  EXPECT_EQ(s->Restore(), Result::Ok);
  EXPECT_FALSE(s->IsLost());
  // Locking works again only after Restore, which also shows that the refused lock above was not
  // counted as held.
  EXPECT_EQ(s->Lock(nullptr, &bits, &pitch), Result::Ok);
  EXPECT_EQ(s->Unlock(), Result::Ok);
}

// Unlock reports the loss but still releases the lock, so a caller that gets SurfaceLost here has
// no lock left to give back. The lock also shows that a null pitch is accepted.
TEST(LostSurface, LockedWhenLostUnlocksWithTheLostResult) {
  auto s = MakeSurface(4, 4, 32);
  void* bits = nullptr;
  ASSERT_EQ(s->Lock(nullptr, &bits, nullptr), Result::Ok);
  s->MakeLost();
  EXPECT_EQ(s->Unlock(), Result::SurfaceLost);
  EXPECT_FALSE(s->IsLocked());
}

// Sizes must be positive and there is an upper limit, which a width of 100000 passes even at a
// height of 4. FormatForDepth can be called with 12, but the format it returns is turned down when
// the surface is created.
TEST(Creation, RefusesBadSizesAndFormats) {
  std::unique_ptr<plat::Surface> s;
  const auto f = plat::FormatForDepth(16);
  EXPECT_EQ(plat::CreateOffscreenSurface(0, 4, f, plat::MemoryPlacement::Video, &s), Result::InvalidParams);
  EXPECT_EQ(plat::CreateOffscreenSurface(4, -1, f, plat::MemoryPlacement::Video, &s), Result::InvalidParams);
  EXPECT_EQ(plat::CreateOffscreenSurface(100000, 4, f, plat::MemoryPlacement::Video, &s), Result::InvalidParams);
  EXPECT_EQ(plat::CreateOffscreenSurface(4, 4, plat::FormatForDepth(12), plat::MemoryPlacement::Video, &s),
            Result::InvalidParams);
  EXPECT_EQ(plat::CreateOffscreenSurface(4, 4, f, plat::MemoryPlacement::Video, &s), Result::Ok);
  EXPECT_EQ(s->Placement(), plat::MemoryPlacement::Video);
}

}  // namespace
