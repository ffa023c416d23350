// Pictures put onto a scope's target wait with its pending copies and end as a blit of the same
// pixels would; reading another surface leaves what is pending, reading the target copies it
// first; and the nearest sampler picks the pixels a stretched blit picks.
#include "platform/surface_pictures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "platform/surface.h"
#include "platform/surface_deferred.h"
#include "platform/surface_rows.h"
#include "surface_test_util.h"

namespace {

using plat::Result;
using plat::SurfacePictures;
using test::MakeSurface;

// About one pixel in four is zero, the value a keyed copy leaves out, so keyed pictures have holes
// as well as colour. The others keep to 15 bits, which fit at every depth tested. The same seed on
// surfaces of the same size and depth gives the same pixels.
void Scatter(plat::Surface& s, unsigned seed) {
  std::mt19937 rng(seed);
  for (long y = 0; y < s.Height(); ++y)
    for (long x = 0; x < s.Width(); ++x) test::SetPixel(s, x, y, rng() % 4 == 0 ? 0u : rng() & 0x7FFFu);
}

// Takes Pitch() bytes for each row, so any padding after the pixels is compared too.
std::vector<uint8_t> Bytes(plat::Surface& s) { return {s.Pixels(), s.Pixels() + s.Pitch() * s.Height()}; }

// The picture's pixels as raw rows, and the same pixels as a surface to blit from.
struct Picture {
  std::unique_ptr<plat::Surface> surface;
  // Rows lie back to back here, without whatever padding the surface has, so the two forms can
  // differ in pitch.
  std::vector<uint8_t> rows;
  long pitch;
};

// The rows are copied out only after Scatter has run, so both forms hold the same pixels. At 24
// bits a picture 9 pixels wide gets a pitch of 27 bytes, which is no multiple of four.
Picture MakePicture(int depth, int w, int h, unsigned seed) {
  Picture p{MakeSurface(w, h, depth), {}, 0};
  Scatter(*p.surface, seed);
  const int bytes = p.surface->Format().BytesPerPixel();
  p.pitch = w * bytes;
  for (long y = 0; y < h; ++y) {
    const uint8_t* row = p.surface->Pixels() + y * p.surface->Pitch();
    p.rows.insert(p.rows.end(), row, row + p.pitch);
  }
  return p;
}

class Pictures : public ::testing::TestWithParam<int> {};
INSTANTIATE_TEST_SUITE_P(Depths, Pictures, ::testing::Values(15, 16, 24, 32));

// The same steps run twice: on one surface as blits made at once, on the other as Put calls and
// blits inside a scope. Order matters, because tiles and pictures overlap and the later one must
// win.
TEST_P(Pictures, PicturesAmongPendingCopiesEndAsBlitsOfTheirPixels) {
  const int depth = GetParam();
  auto tiles = MakeSurface(64, 64, depth);
  Scatter(*tiles, 3);
  const Picture a = MakePicture(depth, 20, 12, 7), b = MakePicture(depth, 9, 30, 8);
  struct Put {
    const Picture* picture;
    RECT at;
    bool keyed;
  };
  // Over a tile, under a later tile, keyed over a picture, and at the target's edges.
  const Put puts[] = {{&a, {4, 4, 24, 16}, false},
                      {&b, {10, 2, 19, 32}, true},
                      {&a, {140, 84, 160, 96}, true},
                      {&b, {0, 66, 9, 96}, false}};
  // Both targets start from the same seed, so pixels that no step touches, or that a key leaves
  // out, compare equal.
  auto want = MakeSurface(160, 96, depth), got = MakeSurface(160, 96, depth);
  Scatter(*want, 1);
  Scatter(*got, 1);
  const auto tile = [&](plat::Surface& target, long x, long y, bool keyed) {
    const RECT s{0, 0, 16, 16}, d{x, y, x + 16, y + 16};
    EXPECT_EQ(target.Blt(&d, *tiles, &s, keyed ? plat::kBltSourceColourKey : plat::kBltPlain), Result::Ok);
  };
  // A failed ASSERT in here returns from this lambda only, so the comparison of bytes at the end
  // of the test still runs.
  const auto steps = [&](plat::Surface& target, bool pictures) {
    tile(target, 0, 0, false);
    for (const Put& p : puts) {
      if (pictures) {
        ASSERT_TRUE(SurfacePictures::Takes(target, p.at));
        ASSERT_TRUE(SurfacePictures::Put(target, p.at, p.picture->rows.data(), p.picture->pitch, p.keyed));
      } else {
        EXPECT_EQ(
            target.Blt(&p.at, *p.picture->surface, nullptr, p.keyed ? plat::kBltSourceColourKey : plat::kBltPlain),
            Result::Ok);
      }
      // The address tells which entry the loop is at, which works because p is a reference into
      // puts. This tile covers columns 12 to 23 and rows 8 to 15 of the first picture; the keyed
      // one below lies partly over the second.
      if (&p == &puts[0]) tile(target, 12, 8, false);
      if (&p == &puts[1]) tile(target, 14, 10, true);
    }
  };
  steps(*want, false);
  {
    // The scope closes before the comparison, so everything still pending has been copied by then.
    // Both pictures outlive it, and their rows stay readable until that point.
    plat::DeferredBlits scope(*got);
    steps(*got, true);
  }
  EXPECT_EQ(Bytes(*got), Bytes(*want));
}

TEST_P(Pictures, OnlyAnOpenScopesTargetTakesPicturesOnItsArea) {
  const int depth = GetParam();
  auto target = MakeSurface(40, 30, depth), other = MakeSurface(40, 30, depth);
  EXPECT_FALSE(SurfacePictures::Takes(*target, RECT{0, 0, 8, 8}));  // no scope
  plat::DeferredBlits scope(*target);
  EXPECT_TRUE(SurfacePictures::Takes(*target, RECT{0, 0, 8, 8}));
  // This surface has the same size and depth as the target, so only the scope can make the
  // difference.
  EXPECT_FALSE(SurfacePictures::Takes(*other, RECT{0, 0, 8, 8}));
  EXPECT_FALSE(SurfacePictures::Takes(*target, RECT{-1, 0, 8, 8}));
  // Only the right edge is out, at 41 on a width of 40; the bottom edge at 30 is still allowed.
  EXPECT_FALSE(SurfacePictures::Takes(*target, RECT{36, 26, 41, 30}));
  plat::Clipper clipper;
  // The list covers the whole surface and would cut nothing away, yet having a clipper is enough
  // for a refusal.
  clipper.SetClipList({RECT{0, 0, 40, 30}});
  target->SetClipper(&clipper);
  EXPECT_FALSE(SurfacePictures::Takes(*target, RECT{0, 0, 8, 8}));
  target->SetClipper(nullptr);
}

// Whether a copy is still pending can't be asked directly, so the test changes the source behind
// the scope's back, through the pointer Read gave. Fill or Lock would not do, since they make the
// pending copies first.
TEST_P(Pictures, ReadingASurfaceCopiesWhatIsPendingOnlyWhenItIsTheTarget) {
  const int depth = GetParam();
  const plat::PixelFormat format = plat::FormatForDepth(depth);
  const int bytes = format.BytesPerPixel();
  const uint32_t first = test::PatternValue(format, 1, 1), second = test::PatternValue(format, 2, 3);
  auto target = MakeSurface(40, 30, depth), source = MakeSurface(16, 16, depth);
  test::SetPixel(*source, 0, 0, first);
  const RECT d{2, 2, 18, 18}, all{0, 0, 16, 16};
  const uint8_t* bits = nullptr;
  long pitch = 0;
  {
    plat::DeferredBlits scope(*target);
    ASSERT_EQ(target->Blt(&d, *source, nullptr), Result::Ok);
    ASSERT_EQ(SurfacePictures::Read(*source, all, &bits, &pitch), Result::Ok);
    EXPECT_EQ(pitch, source->Pitch());
    // The copy is still pending: it takes what the source holds when it is made.
    for (int i = 0; i < bytes; ++i) const_cast<uint8_t*>(bits)[i] = static_cast<uint8_t>(second >> (8 * i));
  }
  EXPECT_EQ(test::Pixel(*target, 2, 2), second);
  // The block above left the second value in the source, so the first is put back.
  test::SetPixel(*source, 0, 0, first);
  {
    plat::DeferredBlits scope(*target);
    ASSERT_EQ(target->Blt(&d, *source, nullptr), Result::Ok);
    ASSERT_EQ(SurfacePictures::Read(*target, RECT{2, 2, 3, 3}, &bits, &pitch), Result::Ok);
    // Cleared first because at 24 bits only three bytes are copied in.
    uint32_t v = 0;
    std::memcpy(&v, bits, static_cast<size_t>(bytes));
    EXPECT_EQ(v, first);  // made before the read
  }
  // No scope is open any more, yet the rectangle, one pixel too wide, and the lock below are still
  // checked.
  EXPECT_EQ(SurfacePictures::Read(*source, RECT{0, 0, 17, 16}, &bits, &pitch), Result::InvalidRect);
  void* locked = nullptr;
  ASSERT_EQ(source->Lock(nullptr, &locked, &pitch), Result::Ok);
  EXPECT_EQ(SurfacePictures::Read(*source, all, &bits, &pitch), Result::SurfaceBusy);
  source->Unlock();
}

TEST_P(Pictures, TheNearestSamplerPicksWhatAStretchedBlitPicks) {
  const int depth = GetParam();
  struct Case {
    int sw, sh, dw, dh;
  };
  // Widened, narrowed, stretched in height alone, much wider but lower, and shrunk to a single
  // pixel.
  const Case cases[] = {{32, 32, 48, 40}, {32, 32, 20, 13}, {17, 9, 17, 30}, {40, 20, 300, 7}, {3, 5, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sw << "x" << c.sh << " onto " << c.dw << "x" << c.dh);
    // The sampled part starts at (3, 2) inside a larger source, so a sampler that strays over its
    // edges picks up foreign pixels.
    auto source = MakeSurface(c.sw + 6, c.sh + 4, depth), want = MakeSurface(c.dw, c.dh, depth);
    Scatter(*source, 9);
    const RECT s{3, 2, 3 + c.sw, 2 + c.sh};
    ASSERT_EQ(want->Blt(nullptr, *source, &s), Result::Ok);
    const int bytes = want->Format().BytesPerPixel();
    // Four spare bytes follow each row. At 24 bits a row of 48 pixels has a pitch of 148, and byte
    // 144 must still hold 0xEE at the end.
    const long pitch = c.dw * bytes + 4;
    std::vector<uint8_t> got(static_cast<size_t>(pitch * c.dh), 0xEE), portable = got;
    const uint8_t* from = source->Pixels() + 2 * source->Pitch() + 3 * bytes;
    plat::rows::StretchNearest(got.data(), pitch, c.dw, c.dh, from, source->Pitch(), c.sw, c.sh, bytes);
    // The cap outlasts the call, so it is raised again straight after the portable run; otherwise
    // later cases would compare the portable loop with itself.
    plat::rows::CapVectorKernels(plat::rows::VectorKernels::kNone);
    plat::rows::StretchNearest(portable.data(), pitch, c.dw, c.dh, from, source->Pitch(), c.sw, c.sh, bytes);
    plat::rows::CapVectorKernels(plat::rows::VectorKernels::kAvx512);
    EXPECT_EQ(got, portable);
    for (long y = 0; y < c.dh; ++y)
      for (long x = 0; x < c.dw; ++x) {
        uint32_t v = 0;
        std::memcpy(&v, got.data() + y * pitch + x * bytes, static_cast<size_t>(bytes));
        ASSERT_EQ(v, test::Pixel(*want, x, y)) << x << "," << y;
      }
    EXPECT_EQ(got[static_cast<size_t>(c.dw * bytes)], 0xEE);  // nothing past the row's pixels
  }
}

}  // namespace
