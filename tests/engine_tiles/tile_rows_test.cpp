// A frame's tile layers, drawn row by row through the deferred blits, leave the back buffer
// exactly as the same tile maps drawn one tile blit after another: plain and colour-keyed
// palettes, a wrapping map with a negative camera, a clipped non-wrapping map and a map at a
// fractional scale, at 16 and 32 bits; and the same with palettes at a fractional scale, whose
// widened tiles copy an edge column and row.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/layer.h"
#include "engine/textures/texpal.h"
#include "engine/tiles/tile.h"
#include "engine/tiles/tile_frames.h"
#include "engine/tiles/tilemap.h"
#include "engine/veldrakon.h"
#include "platform/display.h"
#include "platform/window.h"
#include "tests/engine_core/log_file.h"
#include "tests/fixtures/texpal_writer.h"
#include "tests/fixtures/vk_engine_access.h"
#include "tests/fixtures/windowed_engine.h"

namespace {

constexpr long kLayers = 3;

texpal_fixture::Record Tiles(uint32_t transparency) {
  texpal_fixture::Record r = texpal_fixture::Strip(32, 32, 16, [](uint32_t k, uint32_t x, uint32_t y) {
    // Every fifth column and row of a texture is black: the colour key of the keyed palette.
    if ((x + k) % 5 == 0 || (y + k) % 7 == 0) return 0u;
    return (k * 37u + 20u) << 16 | (x * 5u + 9u) << 8 | (y * 3u + 11u);
  });
  r.transparency = transparency;
  return r;
}

std::vector<uint8_t> Back(VELDRAKON& engine) {
  plat::Surface* b = VkEngineAccess::BackBuffer(engine);
  return {b->Pixels(), b->Pixels() + b->Pitch() * b->Height()};
}

class TileRows : public ::testing::TestWithParam<int> {
protected:
  void SetUp() override {
    EnterTestFolder();
    ASSERT_NO_FATAL_FAILURE(windowed_engine::Open("tile rows", GetParam(), &window, &engine));
    texpal_fixture::File f;
    f.records = {Tiles(1), Tiles(2)};  // no transparency, colour key
    texpal_fixture::Save("rows.tex", texpal_fixture::Write(f));
    ASSERT_EQ(engine->LoadTexturePalettes("rows.tex", 1, TexLoadPriority::Highest, 1), kVkOk);
    ASSERT_EQ(engine->CreateLayers(kLayers), kVkOk);
    struct Map {
      long width, height;
      int wrap;
      int palette;
      double scale;
      double cameraX, cameraY;
    };
    const Map maps[kLayers] = {
        {40, 30, 1, 0, 1.0, -37, -11},    // wrapping, negative camera
        {10, 8, 0, 1, 1.0, -150, -90},    // keyed, clipped to its own extent
        {27, 21, 1, 1, 1.35, 500, 7777},  // keyed, fractional scale
    };
    for (long layer = 0; layer < kLayers; ++layer) {
      const Map& m = maps[layer];
      ASSERT_EQ(engine->SetTileMapProperties(layer, m.width, m.height, 32, 32, m.wrap), kVkOk);
      for (long i = 0; i < m.width * m.height; ++i) {
        tag_TILEDESC d;
        d.group = 1;
        d.palette = m.palette;
        d.texture = static_cast<int32_t>((i * 7 + layer) % 16);
        engine->SetTile(layer, i, &d);
      }
      if (m.scale != 1.0) engine->its_TileMap(layer).SetScale(m.scale, m.scale);
      engine->SetCameraPos(layer, m.cameraX, m.cameraY);
    }
    ASSERT_EQ(engine->Blt(BltFlag::NoPresent), kVkOk);  // activates the palettes
  }
  void TearDown() override { windowed_engine::Close(window, &engine); }

  plat::Window* window = nullptr;
  std::unique_ptr<VELDRAKON> engine;
};

INSTANTIATE_TEST_SUITE_P(Depths, TileRows, ::testing::Values(16, 32));

void ExpectFrameEqualsTilesOneByOne(VELDRAKON& engine) {
  plat::Surface* back = VkEngineAccess::BackBuffer(engine);
  ASSERT_EQ(back->Fill(nullptr, 0x5A5A), plat::Result::Ok);
  ASSERT_EQ(engine.Blt(BltFlag::NoPresent), kVkOk);
  const std::vector<uint8_t> frame = Back(engine);

  // The same maps through the tile blits directly, with no deferring scope open.
  ASSERT_EQ(back->Fill(nullptr, 0x5A5A), plat::Result::Ok);
  for (long layer = 0; layer < kLayers; ++layer) {
    VkLayer& l = VkEngineAccess::Layer(engine, layer);
    ASSERT_EQ(l.tileMap->Render(l.cameraX * VkEngineAccess::ScaleX(engine), l.cameraY * VkEngineAccess::ScaleY(engine),
                                l.view),
              0);
  }
  const std::vector<uint8_t> oneByOne = Back(engine);
  ASSERT_EQ(frame.size(), oneByOne.size());
  size_t differing = 0;
  for (size_t i = 0; i < frame.size(); ++i) differing += frame[i] != oneByOne[i];
  EXPECT_EQ(differing, 0u);
  // The layers did draw: the filled background is gone from most of the frame.
  size_t background = 0;
  for (size_t i = 0; i + 1 < frame.size(); i += 2) background += frame[i] == 0x5A && frame[i + 1] == 0x5A;
  EXPECT_LT(background, frame.size() / 20);
}

TEST_P(TileRows, AFrameOfTileLayersEqualsTheTilesBlitOneByOne) { ExpectFrameEqualsTilesOneByOne(*engine); }

// Palettes at a fractional scale copy an edge column and row of their textures into the
// widened tiles that keep the grid's exact size.
TEST_P(TileRows, WidenedTilesOfAScaledPaletteEqualTheTilesBlitOneByOne) {
  ASSERT_EQ(engine->ScaleTexPalette(1.35, 1.35, 1, -1), kVkOk);
  ASSERT_EQ(engine->Blt(BltFlag::NoPresent), kVkOk);  // remakes the palettes
  ExpectFrameEqualsTilesOneByOne(*engine);
}

// Layers scrolled at their own speeds, so that every row and column edge passes the view's
// edges, the fractional tile size of the top layer's map included.
TEST_P(TileRows, ScrolledLayersEqualTheTilesBlitOneByOne) {
  const long speeds[kLayers] = {1, -1, 3};
  for (int step = 1; step <= 6; ++step) {
    for (long layer = 0; layer < kLayers; ++layer) {
      const VkLayer& l = VkEngineAccess::Layer(*engine, layer);
      ASSERT_EQ(engine->SetCameraPos(layer, l.cameraX + 13.0 * speeds[layer], l.cameraY - 7.0 * speeds[layer]), kVkOk);
    }
    ExpectFrameEqualsTilesOneByOne(*engine);
  }
}

// A palette whose surface was lost is restored by the first of its tiles that reaches it; the
// rest of the frame is drawn from it as ever.
TEST_P(TileRows, TilesOfALostPaletteSurfaceAreDrawnOnceItIsRestored) {
  for (long layer : {0L, 2L}) {
    TEXPAL* palette = engine->its_TileMap(layer).TileAt(0)->Palette();
    ASSERT_NE(palette, nullptr);
    palette->Surface()->MakeLost();
  }
  ExpectFrameEqualsTilesOneByOne(*engine);
}

// The rectangles of a tile cut by a clip rectangle, made from the frames taken once, are the
// palette's own: tiles cut at each edge and corner, wholly outside, touching an edge from
// outside, and widened, on a plain and on a scaled palette.
void ExpectClippedRectsOfThePalette(TEXPAL& palette) {
  TileFrames frames;
  frames.Take(palette);
  const RECT clip{10, 20, 300, 200};
  const long w = palette.GetActiveScaledWidth(), h = palette.GetActiveScaledHeight();
  const long xs[] = {10 - w - 1, 10 - w, 10 - w + 1, 0, 5, 10, 100, 300 - w, 300 - w + 3, 299, 300};
  const long ys[] = {20 - h, 20 - h + 1, 7, 20, 150, 200 - h + 5, 199, 200};
  size_t drawn = 0;
  for (uint32_t k : {0u, 5u, 15u})
    for (long x : xs)
      for (long y : ys)
        for (uint8_t widen = 0; widen < 4; ++widen) {
          RECT ours, oursDst, theirs, theirsDst;
          const int got = frames.ClippedRects(k, x, y, widen, clip, &ours, &oursDst);
          const int want = palette.PlainTileRects(k, x, y, widen, &clip, &theirs, &theirsDst);
          ASSERT_EQ(got, want) << k << " " << x << "," << y << " " << int(widen);
          if (want != 1) continue;
          ++drawn;
          EXPECT_EQ(std::vector<long>({ours.left, ours.top, ours.right, ours.bottom, oursDst.left, oursDst.top,
                                       oursDst.right, oursDst.bottom}),
                    std::vector<long>({theirs.left, theirs.top, theirs.right, theirs.bottom, theirsDst.left,
                                       theirsDst.top, theirsDst.right, theirsDst.bottom}))
              << k << " " << x << "," << y << " " << int(widen);
        }
  EXPECT_GT(drawn, 100u);
}

TEST_P(TileRows, ClippedTileRectanglesAreThePalettes) {
  TEXPAL* palette = engine->its_TileMap(0).TileAt(0)->Palette();
  ASSERT_NE(palette, nullptr);
  ASSERT_TRUE(palette->MakesPlainTiles());
  ExpectClippedRectsOfThePalette(*palette);
  ASSERT_EQ(engine->ScaleTexPalette(1.35, 1.35, 1, -1), kVkOk);
  ASSERT_EQ(engine->Blt(BltFlag::NoPresent), kVkOk);  // remakes the palettes
  palette = engine->its_TileMap(0).TileAt(0)->Palette();
  ASSERT_TRUE(palette->IsWidened() != 0);
  ExpectClippedRectsOfThePalette(*palette);
}

}  // namespace

namespace {

// A map made before the display is activated, and kept across a change of the render size,
// draws its tiles at the render scale in force.
TEST(TileScale, MapsTakeTheRenderScaleOfEachActivationAndResize) {
  EnterTestFolder();
  plat::SetTestDesktopMode(1024, 768, 32);
  plat::WindowDesc desc;
  desc.title = "tile scale";
  desc.width = 1024;
  desc.height = 768;
  plat::Window* window = plat::CreateWindow(desc);
  ASSERT_NE(window, nullptr);
  {
    auto engine = std::make_unique<VELDRAKON>(const_cast<char*>("Do not verify quality"));
    ASSERT_EQ(engine->CreateLayers(1), kVkOk);
    ASSERT_EQ(engine->SetTileMapProperties(0, 4, 4, 32, 32, 1), kVkOk);
    ASSERT_EQ(engine->its_TileMap(0).ScaledTileWidthExact(), 32.0);
    ASSERT_EQ(engine->ActivateDevice(window, 0, -1, 512, 384, nullptr, 1, 1), 0);
    const double sx = VkEngineAccess::ScaleX(*engine), sy = VkEngineAccess::ScaleY(*engine);
    ASSERT_NE(sx, 1.0);
    EXPECT_EQ(engine->its_TileMap(0).ScaledTileWidthExact(), 32.0 * sx);
    EXPECT_EQ(engine->its_TileMap(0).ScaledTileHeightExact(), 32.0 * sy);
    ASSERT_GE(engine->ChangeRenderAttr(1024, 768, nullptr, 1, 0), 0);
    EXPECT_EQ(VkEngineAccess::ScaleX(*engine), 1.0);
    EXPECT_EQ(engine->its_TileMap(0).ScaledTileWidthExact(), 32.0);
    EXPECT_EQ(engine->its_TileMap(0).ScaledTileWidth(), 32);
  }
  plat::DestroyWindow(window);
  plat::ClearTestDesktopMode();
}

}  // namespace
