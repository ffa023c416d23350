// Blits and fills, drawn thousands of times a frame, make no heap allocation of their own once
// a surface has drawn once: plain, keyed, stretched, clipped, onto themselves, and deferred.
// This program counts every operator new of the process.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/surface.h"
#include "platform/surface_deferred.h"
#include "surface_test_util.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// The replacement pair allocates with malloc and frees with free; the compiler cannot see that
// the two belong together.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using plat::Result;

void DrawFrame(plat::Surface& target, plat::Surface& tiles, plat::Clipper& clipper) {
  const RECT cell{0, 0, 16, 16}, keyedCell{16, 0, 32, 16};
  for (long y = 0; y < 64; y += 16) {
    plat::DeferredBlits rows(target);
    for (long x = 0; x < 128; x += 16) {
      const RECT at{x, y, x + 16, y + 16};
      const bool keyed = x % 32 != 0;
      const uint32_t options = keyed ? plat::kBltSourceColourKey : plat::kBltPlain;
      ASSERT_EQ(target.Blt(&at, tiles, keyed ? &keyedCell : &cell, options), Result::Ok);
    }
  }
  const RECT stretched{3, 70, 51, 110}, overlapTo{10, 12, 60, 40}, overlapFrom{14, 10, 64, 38};
  ASSERT_EQ(target.Blt(&stretched, tiles, &cell, plat::kBltSourceColourKey), Result::Ok);
  ASSERT_EQ(target.Blt(&overlapTo, target, &overlapFrom), Result::Ok);
  const RECT fill{5, 5, 50, 20};
  ASSERT_EQ(target.Fill(&fill, 0x1234), Result::Ok);
  target.SetClipper(&clipper);
  const RECT clipped{-8, 100, 40, 140};
  ASSERT_EQ(target.Blt(&clipped, tiles, nullptr), Result::Ok);
  target.SetClipper(nullptr);
}

TEST(BlitAllocations, ARepeatedFrameOfBlitsAndFillsAllocatesNothing) {
  for (int depth : {16, 32}) {
    SCOPED_TRACE(depth);
    auto target = test::MakeSurface(160, 160, depth);
    auto tiles = test::MakeSurface(64, 64, depth);
    ASSERT_TRUE(target && tiles);
    plat::Clipper clipper;
    clipper.SetClipList({RECT{0, 100, 20, 160}, RECT{25, 120, 160, 130}});
    DrawFrame(*target, *tiles, clipper);  // the surfaces' buffers take their sizes here
    const long before = g_allocations.load();
    for (int frame = 0; frame < 20; ++frame) DrawFrame(*target, *tiles, clipper);
    EXPECT_EQ(g_allocations.load() - before, 0);
  }
}

}  // namespace
