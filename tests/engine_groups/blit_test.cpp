// Texture blits into the back buffer at 16 and 32 bits: plain, clipped, inset, stretched and
// rotated, each compared with what the tests' reference code computes from the palette's own
// converted texture; recovery of a lost palette surface; bounded waiting on a busy target.
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/textures/texture_rotate.h"
#include "groups_fixture.h"
#include "platform/capture.h"
#include "platform/surface.h"

namespace {

// Side of a frame in pixels. The numbers written out in the tests follow from it: 22 visible
// columns is 32 - 10, the rotation centre is 16, and a 64-pixel destination is a stretch by two.
constexpr long kSize = 32;

// Returns the raw pixel value, low byte first, so the bytes 34 12 of a 16-bit pixel read as
// 0x1234. Rows are Pitch() bytes apart, which may exceed width times pixel size. Nothing is
// bounds-checked: x and y must lie on the surface.
uint32_t Read(const plat::Surface& s, long x, long y) {
  const int b = s.Format().BytesPerPixel();
  const uint8_t* p = s.Pixels() + y * s.Pitch() + x * b;
  uint32_t v = 0;
  for (int i = 0; i < b; ++i) v |= uint32_t{p[i]} << (8 * i);
  return v;
}

// The parameter is the desktop's colour depth. Pixels are compared as raw values with no colour
// conversion, which works because the palette surface and the back buffer are expected to hold the
// same encoding at each depth.
class Blits : public GroupsTest, public ::testing::WithParamInterface<int> {
protected:
  void SetUp() override {
    GroupsTest::SetUp();
    Activate(GetParam());
    ASSERT_EQ(LoadGroup("pal.tex", 1, 1, kSize, 3), kVkOk);
    // A frame is run before the palette is asserted active and its surface is read. The back
    // buffer is cleared after it, so what that frame drew cannot show up in a test's probe box.
    ASSERT_EQ(engine->Blt(0), kVkOk);
    palette = engine->its_GetPalette(1, 0);
    ASSERT_TRUE(palette->IsActive());
    back = VkEngineAccess::BackBuffer(*engine);
    back->Fill(nullptr, 0);
  }
  // Pixel (x, y) of texture k as converted into the palette surface.
  uint32_t Texel(uint32_t k, long x, long y) const {
    // The frames share one surface, so the texture's own coordinates are offset by the frame's
    // corner on it.
    const RECT& r = palette->FrameRect(k);
    return Read(*palette->Surface(), r.left + x, r.top + y);
  }
  // Every back-buffer pixel of area equals want(x, y); 0 elsewhere in the probe box.
  template <typename Want>
  void ExpectDrawn(const RECT& box, Want want) {
    // want receives back-buffer coordinates, so each caller subtracts the blit's position itself.
    // The counter rises only on a mismatch, and just the first four are reported, which keeps a
    // wholly wrong blit from flooding the output.
    int wrong = 0;
    for (long y = box.top; y < box.bottom; ++y)
      for (long x = box.left; x < box.right; ++x)
        if (Read(*back, x, y) != want(x, y) && ++wrong < 5)
          ADD_FAILURE() << "pixel " << x << "," << y << " is " << Read(*back, x, y) << ", want " << want(x, y);
  }

  // Both pointers are fetched again for each test and are not deleted here; they are of use only
  // while the fixture's engine lives.
  TEXPAL* palette = nullptr;
  plat::Surface* back = nullptr;
};

TEST_P(Blits, PlainAndClippedBltsCopyTheTextureCutByTheClip) {
  // The texture covers 100..131 by 50..81, while the probe box reaches about ten pixels or more
  // beyond it on every side, so a blit that spills over its edges is caught as well.
  EXPECT_EQ(palette->BltTex(1, 100, 50), 0);
  ExpectDrawn({90, 40, 150, 100}, [&](long x, long y) {
    const bool in = x >= 100 && x < 100 + kSize && y >= 50 && y < 50 + kSize;
    return in ? Texel(1, x - 100, y - 50) : 0u;
  });
  back->Fill(nullptr, 0);
  const RECT clip{0, 0, 640, 480};
  // At x = -10 the texture spans -10..21. The clip cuts off its first ten columns, so screen
  // column 0 shows texture column 10 and column 21 shows column 31.
  EXPECT_EQ(palette->BltTexClipped(2, -10, 0, &clip, nullptr), 0);
  ExpectDrawn({0, 0, 40, kSize}, [&](long x, long y) { return x < 22 ? Texel(2, x + 10, y) : 0u; });
  // The texture ends at column 31 and this clip starts at 700, so nothing is left to draw. That
  // counts as success, not as an error.
  const RECT far{700, 0, 800, 10};
  EXPECT_EQ(palette->BltTexClipped(2, 0, 0, &far, nullptr), 0) << "wholly clipped away";

  back->Fill(nullptr, 0);
  // An inset trims the texture without moving what remains: with two columns gone on the left and
  // right, columns 202..229 are drawn and still show texture column x - 200.
  const RECT inset{2, 0, 2, 0};
  EXPECT_EQ(palette->BltTexClipped(0, 200, 100, &clip, &inset), 0);
  ExpectDrawn({195, 100, 240, 100 + kSize}, [&](long x, long y) {
    const bool in = x >= 202 && x < 230;
    return in ? Texel(0, x - 200, y - 100) : 0u;
  });
}

TEST_P(Blits, StretchedBltsScaleAndClipInSourcePixels) {
  // The 32-pixel texture is doubled to 64. The clip removes 16 destination columns, which are 8
  // source columns, so x = 16 shows column 8 and x = 63 shows 8 + 47 / 2 = 31.
  const RECT dest{0, 0, 64, 64}, clip{16, 0, 640, 480};
  EXPECT_EQ(palette->BltTexStretch(1, &dest, &clip, nullptr), 0);
  ExpectDrawn({0, 0, 70, 64},
              [&](long x, long y) { return x >= 16 && x < 64 ? Texel(1, 8 + (x - 16) / 2, y / 2) : 0u; });
  // An inset trims source pixels; the destination loses the pixels those covered (two each).
  back->Fill(nullptr, 0);
  // Column 2 lands at x = 4 rather than at the destination's left edge, and x = 63 still shows 2 +
  // 59 / 2 = 31: the scale stays two and is not recomputed to fill the rectangle.
  const RECT inset{2, 0, 0, 0};
  EXPECT_EQ(palette->BltTexStretch(1, &dest, nullptr, &inset), 0);
  ExpectDrawn({0, 0, 64, 64}, [&](long x, long y) { return x >= 4 ? Texel(1, 2 + (x - 4) / 2, y / 2) : 0u; });
  // A destination without width has nothing to draw and reports success.
  const RECT flat{0, 0, 0, 10};
  EXPECT_EQ(palette->BltTexStretch(1, &flat, nullptr, nullptr), 0);
}

// The reference rotation: each destination pixel maps back about the texture's centre.
TEST_P(Blits, RotatedBltsMatchTheReferenceAndZeroDegreesReproducesTheTexture) {
  const RECT clip{0, 0, 640, 480};
  EXPECT_EQ(palette->BltTexRotate(2, 300, 200, 0, &clip, nullptr), 0);
  ExpectDrawn({300, 200, 300 + kSize, 200 + kSize}, [&](long x, long y) { return Texel(2, x - 300, y - 200); });
  EXPECT_EQ(palette->GetPriority(), 0) << "rotation moves the palette to system memory";

  back->Fill(nullptr, 0);
  EXPECT_EQ(palette->BltTexRotate(1, 100, 100, 30, &clip, nullptr), 0);
  // The constant and the narrowing to float matter: the cosine is compared for exact equality with
  // the engine's table further down, so a more precise pi or a double could fail there.
  const double c = std::cos(30.0 / 360.0 * 6.28318538), s = std::sin(30.0 / 360.0 * 6.28318538);
  const float cf = static_cast<float>(c), sf = static_cast<float>(s);
  const long cx = kSize / 2, cy = kSize / 2;
  ExpectDrawn({100, 100, 100 + kSize, 100 + kSize}, [&](long X, long Y) {
    const long x = X - 100, y = Y - 100;
    // Adding 0.5 and taking the floor rounds to the nearest source pixel. A plain cast would pull
    // values such as -0.4 up to 0 and draw texture where background belongs. For the corner x = y
    // = 0 at 30 degrees, u = floor(16 - 13.86 + 8 + 0.5) = 10 and v = floor(16 - 8 - 13.86 + 0.5)
    // = -6, which is outside, so 0 is expected.
    const long u = static_cast<long>(std::floor(cx + (x - cx) * double(cf) - (y - cy) * double(sf) + 0.5));
    const long v = static_cast<long>(std::floor(cy + (x - cx) * double(sf) + (y - cy) * double(cf) + 0.5));
    return u >= 0 && u < kSize && v >= 0 && v < kSize ? Texel(1, u, v) : 0u;
  });
  // The tables are indexed by whole degrees.
  const auto& t = texrotate::SinCos();
  EXPECT_EQ(t.cosine[30], cf);
  EXPECT_EQ(t.sine[90], 1.0f);
}

TEST_P(Blits, ALostPaletteSurfaceIsRestoredAndTheBltSucceedsWithinTheCall) {
  palette->Surface()->MakeLost();
  EXPECT_EQ(palette->BltTex(0, 10, 10), 0);
  EXPECT_FALSE(palette->Surface()->IsLost());
  ExpectDrawn({10, 10, 10 + kSize, 10 + kSize}, [&](long x, long y) { return Texel(0, x - 10, y - 10); });

  // A lost target is a different case from a lost palette: the call fails with -1, and it does so
  // without writing the failure to the log.
  back->MakeLost();
  EXPECT_EQ(palette->BltTex(0, 10, 10), -1);
  EXPECT_FALSE(Logged("Could not perform texture blt"));
}

TEST_P(Blits, ABusyTargetIsWaitedForOnlyABoundedNumberOfTimes) {
  void* bits = nullptr;
  long pitch = 0;
  // The lock is held by this same thread across the blit, so a blit that waited until the target
  // came free would never return.
  ASSERT_TRUE(plat::Succeeded(back->Lock(nullptr, &bits, &pitch)));
  // Giving up still returns 0. The log line checked below is what tells a skipped blit from a
  // drawn one.
  EXPECT_EQ(palette->BltTex(0, 10, 10), 0);
  back->Unlock();
  EXPECT_TRUE(Logged("[EXCEPTION] Texture blt of \"pal.tex\" skipped: the surfaces stayed busy."));
}

TEST_P(Blits, ATrippedScaleZoneRefusesPlainBlts) {
  ASSERT_EQ(engine->SetTexScaleZone(10, 20, 0, 0, 1, 0), kVkOk);
  // The trip is asserted only after a frame has run with the zone set.
  ASSERT_EQ(engine->Blt(0), kVkOk);
  ASSERT_TRUE(palette->IsScaleTripped());
  EXPECT_EQ(palette->BltTex(0, 0, 0), -1);
  EXPECT_EQ(palette->BltTexExtended(0, 0, 0, 3), -1);
}

// End to end: the four kinds of blit composed into one frame, presented and captured; the
// captured picture shows exactly the back buffer the blits wrote.
TEST_P(Blits, TheCapturedFrameShowsEveryKindOfBlit) {
  const std::string dir = (std::filesystem::current_path() / "capture").string();
  // The value is the folder, a colon and the frame numbers to capture. The frame presented below
  // must be among 1 to 8 or its file will not be there to read.
  setenv("HEXARM_CAPTURE", (dir + ":1,2,3,4,5,6,7,8").c_str(), 1);
  plat::ResetCapture();
  const RECT clip{0, 0, 640, 480}, stretched{300, 20, 364, 84};
  ASSERT_EQ(palette->BltTex(0, 10, 10), 0);
  ASSERT_EQ(palette->BltTexClipped(1, -8, 100, &clip, nullptr), 0);
  ASSERT_EQ(palette->BltTexStretch(2, &stretched, &clip, nullptr), 0);
  ASSERT_EQ(palette->BltTexRotate(1, 200, 200, 30, &clip, nullptr), 0);
  // The blits above went straight into the back buffer, so this frame is presented without
  // composing, which could draw over them.
  ASSERT_EQ(engine->Blt(BltFlag::NoCompose), kVkOk);
  char name[64];
  // The name is built after the present, when the counter already includes that frame; frame 2
  // gives frame-000002.png.
  std::snprintf(name, sizeof name, "/frame-%06llu.png", static_cast<unsigned long long>(plat::PresentedFrames()));
  std::vector<uint8_t> rgb;
  int w = 0, h = 0;
  std::string error;
  ASSERT_TRUE(plat::ReadPng(dir + name, &rgb, &w, &h, &error)) << error;
  ASSERT_EQ(w, 640);
  ASSERT_EQ(h, 480);
  int wrong = 0;
  // One box for each blit, in the order drawn. The second is 24 wide because the blit at x = -8
  // loses 8 of its 32 columns.
  for (const RECT& r : {RECT{10, 10, 42, 42}, RECT{0, 100, 24, 132}, RECT{300, 20, 364, 84}, RECT{200, 200, 232, 232}})
    for (long y = r.top; y < r.bottom; ++y)
      for (long x = r.left; x < r.right; ++x) {
        uint8_t want[3];
        // The capture is 8-bit RGB while the back buffer may be 16-bit, so the buffer's pixel is
        // unpacked to the same form before comparing.
        plat::UnpackColour(back->Format(), Read(*back, x, y), &want[0], &want[1], &want[2]);
        const uint8_t* got = &rgb[(static_cast<size_t>(y) * 640 + static_cast<size_t>(x)) * 3];
        if ((got[0] != want[0] || got[1] != want[1] || got[2] != want[2]) && ++wrong < 5)
          ADD_FAILURE() << "captured pixel " << x << "," << y;
      }
  // The loop above only shows that capture and back buffer agree, which two blank pictures would
  // too. These three tie the buffer to the textures: x = -8 puts column 8 at the screen edge, and
  // under the doubling (301, 21) still falls on texel (0, 0).
  EXPECT_EQ(Texel(0, 0, 0), Read(*back, 10, 10));
  EXPECT_EQ(Texel(1, 8, 0), Read(*back, 0, 100));
  EXPECT_EQ(Texel(2, 0, 0), Read(*back, 301, 21));
  // Undone so that later tests in the same process do not go on capturing.
  unsetenv("HEXARM_CAPTURE");
  plat::ResetCapture();
}

INSTANTIATE_TEST_SUITE_P(Depths, Blits, ::testing::Values(16, 32));

}  // namespace
