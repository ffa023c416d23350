// Deferred blits leave every pixel as the same blits one by one would: rows of tiles, runs that
// continue each other, overlapping and keyed copies, bands that change, and every other kind of
// surface access in between (fills, locks, stretched and self blits, loss, reads of Pixels()).
#include "platform/surface_deferred.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "platform/surface.h"
#include "platform/surface_rows.h"
#include "surface_test_util.h"

namespace {

using plat::Result;
using test::MakeSurface;

struct World {
  std::unique_ptr<plat::Surface> target, tiles, other;
};

// Every byte of a pixel is random, so that a byte a copy leaves out shows wherever it lies.
World MakeWorld(int depth, unsigned seed) {
  World w{MakeSurface(160, 96, depth, 4), MakeSurface(64, 64, depth), MakeSurface(40, 24, depth, 8)};
  std::mt19937 rng(seed);
  const uint32_t bits = depth >= 32 ? 0xFFFFFFFFu : (1u << depth) - 1;
  for (plat::Surface* s : {w.target.get(), w.tiles.get(), w.other.get()})
    for (long y = 0; y < s->Height(); ++y)
      for (long x = 0; x < s->Width(); ++x) test::SetPixel(*s, x, y, rng() % 5 == 0 ? 0u : rng() & bits);
  return w;
}

std::vector<uint8_t> Bytes(plat::Surface& s) { return {s.Pixels(), s.Pixels() + s.Pitch() * s.Height()}; }

// One step of a frame; it returns the result the blit or call gave.
using Step = std::function<Result(World&)>;

Step Tile(long tx, long ty, long x, long y, bool keyed, long size = 16) {
  return [=](World& w) {
    const RECT src{tx, ty, tx + size, ty + size}, dst{x, y, x + size, y + size};
    return w.target->Blt(&dst, *w.tiles, &src, keyed ? plat::kBltSourceColourKey : plat::kBltPlain);
  };
}

// A row of tiles whose source cells follow each other, as a palette's textures do.
std::vector<Step> TileRow(long y, bool keyed) {
  std::vector<Step> row;
  for (long i = 0; i < 9; ++i) row.push_back(Tile((i % 4) * 16, (i / 4 % 4) * 16, i * 16, y, keyed));
  return row;
}

void ExpectSameAsOneByOne(int depth, const std::vector<Step>& steps, const std::string& what) {
  World plain = MakeWorld(depth, 5), deferred = MakeWorld(depth, 5);
  std::vector<Result> want, got;
  for (const Step& s : steps) want.push_back(s(plain));
  {
    plat::DeferredBlits scope(*deferred.target);
    for (const Step& s : steps) got.push_back(s(deferred));
  }
  EXPECT_EQ(got, want) << what;
  EXPECT_EQ(Bytes(*deferred.target), Bytes(*plain.target)) << what;
  EXPECT_EQ(Bytes(*deferred.tiles), Bytes(*plain.tiles)) << what;
}

// Each depth with each row copy the processor may take.
class Deferred : public ::testing::TestWithParam<std::tuple<int, plat::rows::VectorKernels>> {
protected:
  void SetUp() override { plat::rows::CapVectorKernels(std::get<1>(GetParam())); }
  void TearDown() override { plat::rows::CapVectorKernels(plat::rows::VectorKernels::kAvx512); }
};

std::string DepthAndLevel(const ::testing::TestParamInfo<Deferred::ParamType>& info) {
  static const char* const kLevels[] = {"Portable", "Avx2", "Avx512"};  // by VectorKernels
  return std::to_string(std::get<0>(info.param)) + "Bits" + kLevels[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Depths, Deferred,
                         ::testing::Combine(::testing::Values(15, 16, 24, 32),
                                            ::testing::Values(plat::rows::VectorKernels::kAvx512,
                                                              plat::rows::VectorKernels::kAvx2,
                                                              plat::rows::VectorKernels::kNone)),
                         DepthAndLevel);

TEST_P(Deferred, FramesOfTileRowsAndOtherDrawingEndAsBlitsOneByOne) {
  const int d = std::get<0>(GetParam());
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  std::vector<Case> cases;
  {
    std::vector<Step> rows;
    for (long y = 0; y < 96; y += 16)
      for (Step& s : TileRow(y, y % 32 == 16)) rows.push_back(std::move(s));
    cases.push_back({"rows of plain and keyed tiles", rows});
  }
  cases.push_back({"overlapping tiles in one band, later wins",
                   {Tile(0, 0, 10, 20, false), Tile(16, 0, 18, 20, false), Tile(32, 16, 14, 20, true),
                    Tile(48, 48, 10, 20, false, 8)}});
  cases.push_back({"tiles of widths no vector divides",
                   {Tile(0, 0, 2, 3, false, 13), Tile(20, 8, 40, 5, false, 21), Tile(5, 30, 100, 50, true, 27),
                    Tile(1, 1, 9, 60, false, 33)}});
  {
    // Tiles inside the last piece of a row's line: cut with pieces left on both sides, one of
    // them a single pixel, and one filling what is left exactly. A row after them keeps them
    // from being drawn over the rest as lone copies.
    std::vector<Step> inside = TileRow(0, false);
    for (const Step& s : {Tile(0, 0, 130, 4, false, 5), Tile(3, 3, 136, 6, false, 4), Tile(9, 2, 140, 5, false, 4)})
      inside.push_back(s);
    for (Step& s : TileRow(16, false)) inside.push_back(std::move(s));
    cases.push_back({"tiles inside the last piece of a line", inside});
  }
  cases.push_back(
      {"bands that come back",
       {Tile(0, 0, 0, 0, false), Tile(0, 16, 0, 8, false), Tile(16, 0, 16, 0, true), Tile(16, 16, 0, 0, false)}});
  cases.push_back(
      {"fills, locks and other blits between tiles",
       {Tile(0, 0, 0, 0, false), [](World& w) { return w.tiles->Fill(nullptr, 0x1234); }, Tile(16, 0, 16, 0, false),
        [](World& w) {
          const RECT r{0, 0, 16, 16};
          return w.target->Fill(&r, 0x0F0F);
        },
        Tile(32, 0, 8, 4, true),
        [](World& w) {
          const RECT to{0, 40, 100, 90}, from{0, 0, 40, 24};
          return w.target->Blt(&to, *w.other, &from);  // stretched: copied at once
        },
        Tile(0, 16, 40, 50, false),
        [](World& w) {
          const RECT to{30, 45, 90, 70}, from{35, 40, 95, 65};
          return w.target->Blt(&to, *w.target, &from);  // onto itself
        },
        Tile(16, 16, 60, 50, false),
        [](World& w) {
          void* bits = nullptr;
          long pitch = 0;
          const RECT r{5, 5, 6, 6};
          if (Result res = w.tiles->Lock(&r, &bits, &pitch); res != Result::Ok) return res;
          static_cast<uint8_t*>(bits)[0] ^= 0xFF;
          return w.tiles->Unlock();
        },
        Tile(0, 0, 100, 60, false)}});
  cases.push_back({"refused blits give their results at once",
                   {Tile(0, 0, 150, 90, false),  // off the surface
                    [](World& w) {
                      void* bits = nullptr;
                      return w.tiles->Lock(nullptr, &bits, nullptr);
                    },
                    Tile(0, 0, 0, 0, false),  // source busy
                    [](World& w) { return w.tiles->Unlock(); }, Tile(0, 0, 0, 0, false),
                    [](World& w) {
                      w.tiles->MakeLost();
                      return Result::Ok;
                    },
                    Tile(16, 0, 16, 0, false),  // source lost
                    [](World& w) { return w.tiles->Restore(); }, Tile(16, 0, 16, 0, true)}});
  {
    // A layer of tiles over a whole layer, with gaps between its tiles and rows that end
    // between the lower rows' lines: the lower copies show only in the gaps.
    std::vector<Step> layers;
    for (long y = 0; y < 96; y += 16)
      for (Step& s : TileRow(y, false)) layers.push_back(std::move(s));
    for (long y = 3; y < 96; y += 21)
      for (long x = -2; x < 160; x += 21) layers.push_back(Tile((x + 2) % 48, y % 48, std::max(x, 0L), y, false, 13));
    cases.push_back({"a layer of tiles with gaps over a whole layer", layers});
  }
  {
    // Opaque copies of every width from one pixel to past four 32-byte moves at 32 bits, each
    // cut by the next into pieces over a whole layer: every piece ends at its own last pixel.
    std::vector<Step> widths;
    for (long y = 0; y < 96; y += 16)
      for (Step& s : TileRow(y, false)) widths.push_back(std::move(s));
    for (long size = 1; size <= 48; ++size) widths.push_back(Tile(64 - size, 0, 2 * size, 48 - size, false, size));
    cases.push_back({"copies of every width cutting each other", widths});
  }
  {
    // Rows of adjacent copies that start at every pixel of a block of the line and reach the
    // target's right edge, over a whole layer and under lone copies: every byte of a line is
    // gathered from the piece over it, whatever piece boundaries the blocks hold.
    std::vector<Step> aligned;
    for (long y = 0; y < 96; y += 16)
      for (Step& s : TileRow(y, false)) aligned.push_back(std::move(s));
    for (long r = 0; r < 16; ++r) {
      const long size = 3 + r % 7, y = r * 6;
      for (long x = r; x < 160; x += size) {
        const long w = std::min(size, 160 - x);
        aligned.push_back([=](World& wd) {
          const RECT src{r, r, r + w, r + size}, dst{x, y, x + w, y + size};
          return wd.target->Blt(&dst, *wd.tiles, &src);
        });
      }
    }
    aligned.push_back(Tile(7, 9, 61, 33, false, 21));
    cases.push_back({"rows of copies at every alignment", aligned});
  }
  {
    // Copies of every size, overlapping in every way, plain and keyed, in no order of lines.
    std::mt19937 rng(17);
    std::vector<Step> mixed;
    for (int i = 0; i < 200; ++i) {
      const long size = 1 + static_cast<long>(rng() % 40), x = static_cast<long>(rng() % (160 - size)),
                 y = static_cast<long>(rng() % (96 - size)), tx = static_cast<long>(rng() % (64 - size)),
                 ty = static_cast<long>(rng() % (64 - size));
      mixed.push_back(Tile(tx, ty, x, y, rng() % 4 == 0, size));
    }
    cases.push_back({"overlapping copies of every size in no order", mixed});
  }
  {
    // Lone small copies after the rows, as sprites come after a frame's tiles: plain and keyed,
    // above and below every row, over a keyed row, across row edges and the target's edges,
    // of one pixel, and one that ends the first row's lines exactly.
    std::vector<Step> sprites;
    for (long y = 16; y < 80; y += 16)
      for (Step& s : TileRow(y, y == 48)) sprites.push_back(std::move(s));
    sprites.push_back(Tile(20, 0, 0, 0, false, 12));
    sprites.push_back(Tile(40, 8, 148, 84, false, 12));
    sprites.push_back(Tile(0, 40, 70, 40, false, 20));
    sprites.push_back(Tile(3, 3, 71, 41, true, 18));
    sprites.push_back(Tile(9, 30, 30, 10, false, 16));
    sprites.push_back(Tile(5, 5, 90, 45, false, 1));
    sprites.push_back(Tile(10, 20, 100, 70, true, 26));
    sprites.push_back(Tile(30, 30, 120, 2, false, 30));
    std::mt19937 rng(23);
    for (int i = 0; i < 40; ++i) {
      const long size = 1 + static_cast<long>(rng() % 24), x = static_cast<long>(rng() % (160 - size)),
                 y = static_cast<long>(rng() % (96 - size));
      sprites.push_back(Tile(static_cast<long>(rng() % 40), static_cast<long>(rng() % 40), x, y, rng() % 5 == 0, size));
    }
    cases.push_back({"lone small copies over rows", sprites});
    // The same with every copy opaque, so that the overlays join the rows' runs line by line.
    std::vector<Step> opaque;
    for (long y = 16; y < 80; y += 16)
      for (Step& s : TileRow(y, false)) opaque.push_back(std::move(s));
    for (int i = 0; i < 40; ++i) {
      const long size = 1 + static_cast<long>(rng() % 24), x = static_cast<long>(rng() % (160 - size)),
                 y = static_cast<long>(rng() % (96 - size));
      opaque.push_back(Tile(static_cast<long>(rng() % 40), static_cast<long>(rng() % 40), x, y, false, size));
    }
    cases.push_back({"lone small opaque copies over rows", opaque});
    // A copy too large to be drawn over the rest ends the overlays: those before it are cut in.
    std::vector<Step> large = opaque;
    large.insert(large.end() - 10, Tile(0, 0, 30, 20, false, 64));
    cases.push_back({"a large copy among lone small ones", large});
  }
  {
    // Lone copies on the lines where the rows' bands and the target begin and end: on a band's
    // lines exactly, keyed and opaque over each other, one pixel on a band's last line, one
    // starting where another ends, and some over lines no row reaches. Each follows a copy on
    // other lines, so that all of them are drawn over the rows; the last three overlap, the later
    // starting above the earlier.
    const std::vector<Step> lone = {
        Tile(0, 0, 5, 16, false, 16),    Tile(20, 20, 100, 0, false, 10), Tile(3, 5, 10, 16, true, 16),
        Tile(30, 2, 140, 86, false, 10), Tile(8, 8, 12, 20, false, 12),   Tile(40, 40, 60, 31, true, 1),
        Tile(12, 30, 60, 32, false, 9),  Tile(5, 6, 64, 41, false, 7),    Tile(1, 1, 0, 70, true, 20),
        Tile(2, 9, 150, 80, false, 10),  Tile(7, 3, 120, 20, false, 16),  Tile(9, 9, 118, 8, false, 16),
        Tile(6, 2, 124, 18, true, 16)};
    for (bool keyedRow : {false, true}) {
      std::vector<Step> steps;
      for (long y = 16; y < 80; y += 16)
        for (Step& s : TileRow(y, keyedRow && y == 16)) steps.push_back(std::move(s));
      steps.insert(steps.end(), lone.begin(), lone.end());
      cases.push_back(
          {keyedRow ? "lone copies on band and target edges over a keyed row" : "lone copies on band and target edges",
           steps});
    }
  }
  for (const Case& c : cases) ExpectSameAsOneByOne(d, c.steps, c.name);
}

TEST(DeferredBlits, ReadingAnySurfaceFirstCopiesWhatIsPending) {
  World w = MakeWorld(32, 9);
  const uint32_t before = test::Pixel(*w.tiles, 0, 0);
  plat::DeferredBlits scope(*w.target);
  const RECT src{0, 0, 4, 4}, dst{20, 10, 24, 14};
  ASSERT_EQ(w.target->Blt(&dst, *w.tiles, &src), Result::Ok);
  // The copy waits; a read of the target's pixels sees it.
  EXPECT_EQ(test::Pixel(*w.target, 20, 10), before);
  // A change of the source after the blit does not reach the copy made before it.
  ASSERT_EQ(w.tiles->Fill(nullptr, 0x00ABCDEF), Result::Ok);
  const RECT dst2{30, 10, 34, 14};
  ASSERT_EQ(w.target->Blt(&dst2, *w.tiles, &src), Result::Ok);
  ASSERT_EQ(w.tiles->Fill(nullptr, 0x00111111), Result::Ok);
  EXPECT_EQ(test::Pixel(*w.target, 33, 13), 0x00ABCDEFu);
}

TEST(DeferredBlits, ASourceDestroyedOrATargetGoneInsideTheScopeIsCopiedFirst) {
  World w = MakeWorld(16, 3);
  auto source = MakeSurface(8, 8, 16);
  ASSERT_TRUE(source);
  ASSERT_EQ(source->Fill(nullptr, 0x4321), Result::Ok);
  {
    plat::DeferredBlits scope(*w.target);
    const RECT dst{0, 0, 8, 8};
    ASSERT_EQ(w.target->Blt(&dst, *source, nullptr), Result::Ok);
    source.reset();
    EXPECT_EQ(test::Pixel(*w.target, 7, 7), 0x4321u);
    const RECT later{8, 0, 16, 8}, cell{0, 0, 8, 8};
    ASSERT_EQ(w.target->Blt(&later, *w.tiles, &cell), Result::Ok);
    w.target.reset();  // the pending copy lands before the memory goes
    // Nested scopes are ignored; with the target gone nothing more is deferred.
    plat::DeferredBlits inner(*w.tiles);
    const RECT into{0, 0, 4, 4};
    ASSERT_EQ(w.tiles->Blt(&into, *w.other, &into), Result::Ok);
    EXPECT_EQ(test::Pixel(*w.tiles, 3, 3), test::Pixel(*w.other, 3, 3));
  }
}

}  // namespace

namespace {

// A checked source records just what Surface::Blt would record, and leaves every other blit
// (bad rectangles, stretching, a surface that is busy, no scope on the target) to Blt.
TEST(CheckedSource, RecordsWhatBltWouldRecordAndLeavesTheRestToIt) {
  struct Case {
    const char* name;
    RECT src, dst;
    bool lockTiles, openScope, keyed;
    bool recorded;
  };
  const Case cases[] = {
      {"plain tile", {0, 0, 16, 16}, {8, 8, 24, 24}, false, true, false, true},
      {"keyed tile", {16, 0, 32, 16}, {40, 8, 56, 24}, false, true, true, true},
      {"cut by the target's edge", {0, 0, 16, 16}, {150, 8, 166, 24}, false, true, false, false},
      {"beyond the source", {56, 0, 72, 16}, {8, 8, 24, 24}, false, true, false, false},
      {"stretched", {0, 0, 16, 16}, {8, 8, 40, 24}, false, true, false, false},
      {"empty", {0, 0, 0, 0}, {8, 8, 8, 8}, false, true, false, false},
      {"busy source", {0, 0, 16, 16}, {8, 8, 24, 24}, true, true, false, false},
      {"no scope", {0, 0, 16, 16}, {8, 8, 24, 24}, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int depth : {15, 16, 24, 32}) {
      World plain = MakeWorld(depth, 11), checked = MakeWorld(depth, 11);
      const uint32_t options = c.keyed ? plat::kBltSourceColourKey : plat::kBltPlain;
      if (c.recorded) {
        ASSERT_EQ(plain.target->Blt(&c.dst, *plain.tiles, &c.src, options), Result::Ok);
      }
      void* bits = nullptr;
      long pitch = 0;
      if (c.lockTiles) {
        ASSERT_EQ(checked.tiles->Lock(nullptr, &bits, &pitch), Result::Ok);
      }
      {
        std::optional<plat::DeferredBlits> scope;
        if (c.openScope) scope.emplace(*checked.target);
        plat::CheckedSource source;
        source.Check(*checked.target, *checked.tiles, c.keyed);
        EXPECT_EQ(source.Record(c.dst, c.src), c.recorded);
      }
      if (c.lockTiles) {
        ASSERT_EQ(checked.tiles->Unlock(), Result::Ok);
      }
      EXPECT_EQ(Bytes(*checked.target), Bytes(*plain.target));
    }
  }
}

}  // namespace
