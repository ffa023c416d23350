// Blits against a pixel-by-pixel reference: equal-width rows, keyed rows (with and without the
// vector kernels), stretched rows wider than one pass of column offsets, clipped edges, and
// blits of a surface onto an overlapping part of itself in every direction.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/surface.h"
#include "platform/surface_rows.h"
#include "surface_test_util.h"

namespace {

using plat::Result;
using test::MakeSurface;
using test::Pixel;

struct Blit {
  RECT dst, src;
  bool keyed;
  std::vector<RECT> clip;  // empty: no clipper
};

uint32_t KeyMaskOf(const plat::PixelFormat& f) { return f.redMask | f.greenMask | f.blueMask; }

// What the blit must leave: every visible destination pixel takes the nearest source pixel
// (column s.left + (x - d.left) * sw / dw, row likewise) of the image as it was before the
// blit; keyed, a source pixel whose colour bits are all 0 leaves the destination alone.
std::vector<uint8_t> Reference(const plat::Surface& before, const plat::Surface& src, const Blit& b,
                               const std::vector<uint8_t>& srcBytes) {
  std::vector<uint8_t> out(before.Pixels(), before.Pixels() + before.Pitch() * before.Height());
  const int bytes = before.Format().BytesPerPixel();
  const uint32_t mask = KeyMaskOf(before.Format());
  const long dw = b.dst.right - b.dst.left, dh = b.dst.bottom - b.dst.top;
  const long sw = b.src.right - b.src.left, sh = b.src.bottom - b.src.top;
  const auto visible = [&](long x, long y) {
    if (x < 0 || y < 0 || x >= before.Width() || y >= before.Height()) return false;
    if (b.clip.empty()) return true;
    for (const RECT& c : b.clip)
      if (x >= c.left && x < c.right && y >= c.top && y < c.bottom) return true;
    return false;
  };
  for (long y = b.dst.top; y < b.dst.bottom; ++y) {
    for (long x = b.dst.left; x < b.dst.right; ++x) {
      if (!visible(x, y)) continue;
      const long sx = b.src.left + (x - b.dst.left) * sw / dw, sy = b.src.top + (y - b.dst.top) * sh / dh;
      const uint8_t* sp = srcBytes.data() + sy * src.Pitch() + sx * bytes;
      uint32_t v = 0;
      for (int i = 0; i < bytes; ++i) v |= uint32_t{sp[i]} << (8 * i);
      if (b.keyed && (v & mask) == 0) continue;
      for (int i = 0; i < bytes; ++i) out[y * before.Pitch() + x * bytes + i] = sp[i];
    }
  }
  return out;
}

// Random pixels, a third of them key pixels: 0, or (at 15 and 32 bits) only the unused bits set.
void Scribble(plat::Surface& s, std::mt19937& rng) {
  const uint32_t mask = KeyMaskOf(s.Format());
  for (long y = 0; y < s.Height(); ++y)
    for (long x = 0; x < s.Width(); ++x) {
      uint32_t v =
          rng() & ((s.Format().BytesPerPixel() == 4) ? 0xFFFFFFFFu : (1u << (8 * s.Format().BytesPerPixel())) - 1);
      if (rng() % 3 == 0) v &= ~mask;
      test::SetPixel(s, x, y, v);
    }
  // The padding past each row holds a marker no blit may change.
  const long rowBytes = static_cast<long>(s.Width()) * s.Format().BytesPerPixel();
  for (long y = 0; y < s.Height(); ++y)
    for (long i = rowBytes; i < s.Pitch(); ++i) s.Pixels()[y * s.Pitch() + i] = 0xA5;
}

RECT RandomRect(std::mt19937& rng, long w, long h, long maxW, long maxH, bool inside) {
  const long rw = 1 + static_cast<long>(rng() % maxW), rh = 1 + static_cast<long>(rng() % maxH);
  if (inside) {
    const long cw = std::min(rw, w), ch = std::min(rh, h);
    const long x = static_cast<long>(rng() % (w - cw + 1)), y = static_cast<long>(rng() % (h - ch + 1));
    return RECT{x, y, x + cw, y + ch};
  }
  const long x = static_cast<long>(rng() % (w + 20)) - 10, y = static_cast<long>(rng() % (h + 20)) - 10;
  return RECT{x, y, x + rw, y + rh};
}

void ExpectLikeReference(plat::Surface& dst, plat::Surface& src, const Blit& b, const std::string& what) {
  plat::Clipper clipper;
  if (!b.clip.empty()) {
    clipper.SetClipList(b.clip);
    dst.SetClipper(&clipper);
  }
  const std::vector<uint8_t> srcBytes(src.Pixels(), src.Pixels() + src.Pitch() * src.Height());
  const std::vector<uint8_t> want = Reference(dst, src, b, srcBytes);
  ASSERT_EQ(dst.Blt(&b.dst, src, &b.src, b.keyed ? plat::kBltSourceColourKey : plat::kBltPlain), Result::Ok) << what;
  dst.SetClipper(nullptr);
  const std::vector<uint8_t> got(dst.Pixels(), dst.Pixels() + dst.Pitch() * dst.Height());
  ASSERT_EQ(got, want) << what;
}

class BlitKernels : public ::testing::TestWithParam<std::tuple<int, plat::rows::VectorKernels>> {
protected:
  void SetUp() override { plat::rows::CapVectorKernels(std::get<1>(GetParam())); }
  void TearDown() override { plat::rows::CapVectorKernels(plat::rows::VectorKernels::kAvx512); }
  int Depth() const { return std::get<0>(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(DepthsAndKernels, BlitKernels,
                         ::testing::Combine(::testing::Values(15, 16, 24, 32),
                                            ::testing::Values(plat::rows::VectorKernels::kNone,
                                                              plat::rows::VectorKernels::kAvx2,
                                                              plat::rows::VectorKernels::kAvx512)));

TEST_P(BlitKernels, PlainKeyedStretchedAndClippedBlitsMatchThePixelRule) {
  std::mt19937 rng(1234u + static_cast<unsigned>(Depth()));
  auto src = MakeSurface(300, 40, Depth(), 3);
  ASSERT_TRUE(src);
  for (int round = 0; round < 120; ++round) {
    auto dst = MakeSurface(320, 48, Depth(), round % 2 ? 7 : 0);
    ASSERT_TRUE(dst);
    Scribble(*src, rng);
    Scribble(*dst, rng);
    Blit b;
    b.keyed = round % 3 != 0;
    b.src = RandomRect(rng, src->Width(), src->Height(), 300, 40, true);
    const bool stretched = round % 4 == 3;
    const bool clipped = round % 5 == 4;
    // Equal sizes mostly (the tile and sprite case), widths across every vector boundary.
    b.dst = RandomRect(rng, dst->Width(), dst->Height(), 1, 1, true);
    const long w = stretched ? 1 + static_cast<long>(rng() % 319) : b.src.right - b.src.left;
    const long h = stretched ? 1 + static_cast<long>(rng() % 47) : b.src.bottom - b.src.top;
    if (clipped) {
      b.dst = RECT{b.dst.left - 12, b.dst.top - 5, b.dst.left - 12 + w, b.dst.top - 5 + h};
      b.clip = {RandomRect(rng, 320, 48, 200, 30, false), RandomRect(rng, 320, 48, 320, 10, false)};
    } else {
      b.dst.left = std::min<long>(b.dst.left, 320 - w);
      b.dst.top = std::min<long>(b.dst.top, 48 - h);
      b.dst.right = b.dst.left + w;
      b.dst.bottom = b.dst.top + h;
    }
    ExpectLikeReference(*dst, *src, b, "round " + std::to_string(round));
  }
}

TEST_P(BlitKernels, ABlitOntoAnOverlappingPartOfItsOwnSurfaceReadsTheOldImage) {
  std::mt19937 rng(99u + static_cast<unsigned>(Depth()));
  const RECT from{8, 6, 48, 26};
  struct Move {
    const char* name;
    RECT to;
  };
  const Move moves[] = {
      {"right by one", {9, 6, 49, 26}},          {"left by three", {5, 6, 45, 26}},
      {"down by one", {8, 7, 48, 27}},           {"up by two", {8, 4, 48, 24}},
      {"down and right", {20, 15, 60, 35}},      {"onto itself", {8, 6, 48, 26}},
      {"stretched over itself", {0, 0, 64, 40}}, {"shrunk into itself", {10, 8, 30, 18}},
  };
  for (const Move& m : moves) {
    for (bool keyed : {false, true}) {
      auto s = MakeSurface(64, 40, Depth(), 5);
      ASSERT_TRUE(s);
      Scribble(*s, rng);
      ExpectLikeReference(*s, *s, Blit{m.to, from, keyed, {}}, std::string(m.name) + (keyed ? " keyed" : ""));
    }
  }
}

TEST_P(BlitKernels, AKeyedRowOfOnlyKeyPixelsLeavesTheDestination) {
  auto src = MakeSurface(40, 2, Depth());
  auto dst = MakeSurface(40, 2, Depth());
  ASSERT_TRUE(src && dst);
  std::mt19937 rng(7);
  Scribble(*dst, rng);
  const std::vector<uint8_t> before(dst->Pixels(), dst->Pixels() + dst->Pitch() * 2);
  // Row 0 is key pixels with every bit outside the colour set; row 1 is plain 0.
  const uint32_t unused = Depth() == 32 ? 0xFF000000u : Depth() == 15 ? 0x8000u : 0u;
  for (long x = 0; x < 40; ++x) {
    test::SetPixel(*src, x, 0, unused);
    test::SetPixel(*src, x, 1, 0);
  }
  ASSERT_EQ(dst->Blt(nullptr, *src, nullptr, plat::kBltSourceColourKey), Result::Ok);
  EXPECT_EQ(std::vector<uint8_t>(dst->Pixels(), dst->Pixels() + dst->Pitch() * 2), before);
  // Unkeyed, the same rows are copied as they are.
  ASSERT_EQ(dst->Blt(nullptr, *src, nullptr), Result::Ok);
  EXPECT_EQ(Pixel(*dst, 39, 0), unused);
  EXPECT_EQ(Pixel(*dst, 0, 1), 0u);
}

}  // namespace
