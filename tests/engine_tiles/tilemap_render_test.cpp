// Which tiles a frame draws where: a recorder stands in for the palettes' blits.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/tiles/tile_drawer.h"
#include "engine/tiles/tilemap.h"
#include "tests/engine_tiles/tile_palettes.h"

namespace {

struct Blit {
  long column, row, x, y;
  uint8_t widen;
  bool clipped;
};

class Recorder : public TileDrawer {
public:
  explicit Recorder(TILEMAP& m) : map(m) {}
  long Draw(TILE& tile, long x, long y, uint8_t widen, const RECT* clip) override {
    const long pos = &tile - map.TileAt(0);
    blits.push_back({pos % map.GetWidth(), pos / map.GetWidth(), x, y, widen, clip != nullptr});
    return 0;
  }
  std::vector<Blit> Row(long y) const {
    std::vector<Blit> out;
    for (const Blit& b : blits)
      if (b.y == y) out.push_back(b);
    return out;
  }
  TILEMAP& map;
  std::vector<Blit> blits;
};

void MakeMap(TILEMAP& m, long w, long h, long tile, bool wrap) {
  m.SetTileSize(tile, tile);
  m.Resize(w, h);
  if (!wrap) m.DisableWrap();
}

class TileRender : public ::testing::Test {
protected:
  void SetUp() override { engine = tiles_test::Engine(); }
  std::unique_ptr<VELDRAKON> engine;
};

TEST_F(TileRender, NonWrappingMapIsClippedToItsExtent) {
  TILEMAP m;
  MakeMap(m, 10, 10, 32, false);
  Recorder r(m);
  ASSERT_EQ(m.Render(0, 0, RECT{0, 0, 640, 480}, &r), 0);
  const auto bottom = r.Row(448);  // row 0's top
  ASSERT_EQ(bottom.size(), 10u);
  for (long c = 0; c < 10; ++c) {
    EXPECT_EQ(bottom[c].column, c);
    EXPECT_EQ(bottom[c].row, 0);
    EXPECT_EQ(bottom[c].x, 32 * c);
  }
  long maxX = 0, minY = 1000;
  for (const Blit& b : r.blits) {
    maxX = std::max(maxX, b.x);
    minY = std::min(minY, b.y);
  }
  EXPECT_EQ(maxX, 288);  // right clipped to 320
  EXPECT_EQ(minY, 160);  // top clipped to 160: row 9
  EXPECT_EQ(r.blits.size(), 100u);
}

TEST_F(TileRender, NegativeCameraOnANonWrappingMapLeavesTheLeftEmpty) {
  TILEMAP m;
  MakeMap(m, 10, 10, 32, false);
  Recorder r(m);
  ASSERT_EQ(m.Render(-100, 0, RECT{0, 0, 640, 480}, &r), 0);
  ASSERT_FALSE(r.blits.empty());
  for (const Blit& b : r.blits) EXPECT_GE(b.x, 100);
  Recorder none(m);
  EXPECT_EQ(m.Render(320, 0, RECT{0, 0, 640, 480}, &none), 0);
  EXPECT_TRUE(none.blits.empty());
}

TEST_F(TileRender, WrappingMapWithNegativeCamera) {
  TILEMAP m;
  MakeMap(m, 4, 4, 32, true);
  struct Case {
    double camX, camY;
  };
  // The pre-game screen moves a wrapped layer by (-1, -1) every step, far into negative numbers.
  for (const Case& c : {Case{-1, 0}, Case{-1 - 128.0 * 1e9, 0}, Case{127, -128.0 * 3}}) {
    Recorder r(m);
    ASSERT_EQ(m.Render(c.camX, c.camY, RECT{0, 0, 64, 64}, &r), 0);
    ASSERT_FALSE(r.blits.empty());
    EXPECT_EQ(r.blits[0].column, 3);
    EXPECT_EQ(r.blits[0].x, -31);  // 31 of its pixels cut off
    EXPECT_EQ(r.blits[0].row, 0);
  }
}

TEST_F(TileRender, CameraAtTheMapWidthWrapsToTheStart) {
  TILEMAP m;
  MakeMap(m, 4, 4, 32, true);
  Recorder a(m), b(m);
  ASSERT_EQ(m.Render(0, 0, RECT{0, 0, 100, 100}, &a), 0);
  ASSERT_EQ(m.Render(128, 0, RECT{0, 0, 100, 100}, &b), 0);
  ASSERT_EQ(a.blits.size(), b.blits.size());
  for (size_t i = 0; i < a.blits.size(); ++i) {
    EXPECT_EQ(a.blits[i].x, b.blits[i].x);
    EXPECT_EQ(a.blits[i].column, b.blits[i].column);
  }
}

TEST_F(TileRender, FractionalTileSizeSpreadsThePixels) {
  TILEMAP m;
  MakeMap(m, 8, 2, 65, true);
  m.SetScale(0.5, 0.5);  // 32.5 pixels
  Recorder r(m);
  ASSERT_EQ(m.Render(0, 0, RECT{0, 0, 200, 20}, &r), 0);
  std::vector<long> xs;
  std::vector<int> wide;
  for (const Blit& b : r.blits)
    if (b.row == 0) {
      xs.push_back(b.x);
      wide.push_back(b.widen & 1);
    }
  ASSERT_GE(xs.size(), 5u);
  EXPECT_EQ(std::vector<long>(xs.begin(), xs.begin() + 5), (std::vector<long>{0, 32, 65, 97, 130}));
  EXPECT_EQ(std::vector<int>(wide.begin(), wide.begin() + 4), (std::vector<int>{0, 1, 0, 1}));
}

TEST_F(TileRender, InnerTilesAreUnclippedAndMapsWithoutTilesDrawNothing) {
  TILEMAP m;
  MakeMap(m, 8, 8, 32, true);
  Recorder r(m);
  ASSERT_EQ(m.Render(16, 16, RECT{0, 0, 256, 256}, &r), 0);
  bool inner = false;
  for (const Blit& b : r.blits) inner |= !b.clipped;
  EXPECT_TRUE(inner);
  TILEMAP empty;
  Recorder e(empty);
  EXPECT_EQ(empty.Render(0, 0, RECT{0, 0, 10, 10}, &e), 0);
  EXPECT_TRUE(e.blits.empty());
}

TEST_F(TileRender, CameraThatIsNotANumberDrawsNothing) {
  const double cameras[][2] = {{NAN, 0}, {0, NAN}, {INFINITY, 0}, {0, -INFINITY}};
  for (bool wrap : {true, false}) {
    TILEMAP m;
    MakeMap(m, 4, 4, 32, wrap);
    Recorder r(m);
    for (const auto& c : cameras) {
      EXPECT_EQ(m.Render(c[0], c[1], RECT{0, 0, 256, 256}, &r), 0);
      EXPECT_TRUE(r.blits.empty()) << wrap << " " << c[0] << "," << c[1];
    }
  }
}

// A drawer that fails the blits of some places: each unclipped one that fails is drawn again
// clipped, and the first that still fails ends the call with the rest of the frame undrawn.
class Failing : public Recorder {
public:
  Failing(TILEMAP& m, long failX, long failY, bool clippedFails)
      : Recorder(m), x(failX), y(failY), clipped(clippedFails) {}
  long Draw(TILE& tile, long tx, long ty, uint8_t widen, const RECT* clip) override {
    Recorder::Draw(tile, tx, ty, widen, clip);
    return tx == x && ty == y && (clip == nullptr || clipped) ? -1 : 0;
  }
  long x, y;
  bool clipped;
};

// Rows of 200 tiles, more than the renderer hands over at once, with a failing tile in the
// second part of a row.
TEST_F(TileRender, RowsGoToTheDrawerWholeAndAFailureEndsTheFrame) {
  TILEMAP m;
  MakeMap(m, 300, 4, 4, true);
  const RECT view{0, 0, 800, 16};
  Recorder all(m);
  ASSERT_EQ(m.Render(0, 0, view, &all), 0);
  ASSERT_EQ(all.Row(8).size(), 200u);  // the first and the last clipped, as at the edges
  for (size_t i = 0; i < all.Row(8).size(); ++i) {
    EXPECT_EQ(all.Row(8)[i].x, static_cast<long>(4 * i));
    EXPECT_EQ(all.Row(8)[i].clipped, i == 0 || i == 199);
  }

  // An inner tile that fails unclipped is drawn again clipped, and the frame goes on.
  Failing retried(m, 4 * 150, 8, false);
  ASSERT_EQ(m.Render(0, 0, view, &retried), 0);
  EXPECT_EQ(retried.blits.size(), all.blits.size() + 1);
  const auto row = retried.Row(8);
  ASSERT_EQ(row.size(), 201u);
  EXPECT_FALSE(row[150].clipped);
  EXPECT_EQ(row[151].x, 4 * 150);
  EXPECT_TRUE(row[151].clipped);
  EXPECT_EQ(row[152].x, 4 * 151);

  // One that fails clipped too ends the frame there: nothing after it is drawn.
  Failing failed(m, 4 * 150, 8, true);
  ASSERT_EQ(m.Render(0, 0, view, &failed), -1);
  const auto cut = failed.Row(8);
  ASSERT_EQ(cut.size(), 152u);
  EXPECT_EQ(cut.back().x, 4 * 150);
  EXPECT_TRUE(failed.Row(4).empty());
  EXPECT_EQ(failed.blits.back().y, 8);
}

}  // namespace
