// Layers under an opaque tile layer that covers the whole back buffer are composed without
// copying their pixels; every frame still ends exactly as the layers' tiles drawn one after
// another. The top layer's cases either cover (opaque, wrapping) or leave something of the
// layers under it showing (a gap in the map, a fractional scale, a colour key, a map smaller
// than the screen, a view smaller than the back buffer, an animation frame with a colour key),
// over a keyed or an opaque layer, at every depth.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/layer.h"
#include "engine/tiles/tilemap.h"
#include "engine/veldrakon.h"
#include "platform/display.h"
#include "platform/window.h"
#include "tests/engine_core/log_file.h"
#include "tests/fixtures/texpal_writer.h"
#include "tests/fixtures/vk_engine_access.h"
#include "tests/fixtures/windowed_engine.h"

namespace {

constexpr long kLayers = 3, kTop = kLayers - 1;
constexpr int kOpaque = 0, kKeyed = 1;

texpal_fixture::Record Tiles(uint32_t transparency, uint32_t tint) {
  texpal_fixture::Record r = texpal_fixture::Strip(32, 32, 16, [tint](uint32_t k, uint32_t x, uint32_t y) {
    // Black, the colour key, on every fifth column and seventh row.
    if ((x + k) % 5 == 0 || (y + k) % 7 == 0) return 0u;
    return ((k * 37u + tint) & 0xFFu) << 16 | (x * 5u + 9u) << 8 | (y * 3u + tint);
  });
  r.transparency = transparency;
  return r;
}

struct TopLayer {
  const char* name;
  long width, height;
  int wrap, palette;
  double scale;
  long missingTile;     // a cell left empty, or -1
  RECT view;            // right 0: the whole back buffer
  int middle = kKeyed;  // the palette of the layer under it
  int animated = -1;    // the palette of a second animation frame of every tile, or -1
  // Cells whose first (current) frame is of the keyed palette; at this camera the two lie
  // inside the view wherever they show, so only the inner tiles' check can see their key.
  bool keyedInnerCells = false;
};

constexpr long kInnerCells[] = {1 * 8 + 3, 4 * 8 + 3};
constexpr int32_t kFrameMs = 60000;  // no frame changes while a case runs

const TopLayer kTopLayers[] = {
    {"opaque wrapping map", 8, 6, 1, kOpaque, 1.0, -1, {}},
    {"opaque map at a fractional scale", 8, 6, 1, kOpaque, 1.35, -1, {}},
    {"opaque map below one", 8, 6, 1, kOpaque, 0.8, -1, {}},
    {"opaque map with an empty cell", 8, 6, 1, kOpaque, 1.0, 19, {}},
    {"keyed wrapping map", 8, 6, 1, kKeyed, 1.0, -1, {}},
    {"opaque map smaller than the screen", 20, 15, 0, kOpaque, 1.0, -1, {}},
    {"opaque map in a smaller view", 8, 6, 1, kOpaque, 1.0, -1, {16, 8, 1000, 760}},
    {"opaque map at a fractional scale over an opaque layer", 8, 6, 1, kOpaque, 1.35, -1, {}, kOpaque},
    {"keyed map over an opaque layer", 8, 6, 1, kKeyed, 1.0, -1, {}, kOpaque},
    {"opaque map animated through opaque frames", 8, 6, 1, kOpaque, 1.0, -1, {}, kKeyed, kOpaque},
    {"opaque map animated through keyed frames", 8, 6, 1, kOpaque, 1.0, -1, {}, kOpaque, kKeyed},
    {"opaque map with inner cells showing a keyed frame", 8, 6, 1, kOpaque, 1.0, -1, {}, kOpaque, kOpaque, true},
};

class CoveredLayers : public ::testing::TestWithParam<int> {
protected:
  void SetUp() override {
    EnterTestFolder();
    ASSERT_NO_FATAL_FAILURE(windowed_engine::Open("covered layers", GetParam(), &window, &engine));
    texpal_fixture::File f;
    f.records = {Tiles(1, 11), Tiles(2, 90)};  // no transparency, colour key
    texpal_fixture::Save("covered.tex", texpal_fixture::Write(f));
    ASSERT_EQ(engine->LoadTexturePalettes("covered.tex", 1, TexLoadPriority::Highest, 1), kVkOk);
    ASSERT_EQ(engine->CreateLayers(kLayers), kVkOk);
    SetMap(0, 40, 30, 1, kOpaque, -1);
    SetMap(1, 40, 30, 1, kKeyed, -1);
    engine->SetCameraPos(0, -37, -11);
    engine->SetCameraPos(1, 120, 45);
  }
  void TearDown() override { windowed_engine::Close(window, &engine); }

  // animated >= 0: every tile gets a second frame of that palette, every other tile with its
  // two frames the other way round, so that both palettes show in every row whichever is current.
  void SetMap(long layer, long width, long height, int wrap, int palette, long missing, int animated = -1,
              bool keyedInnerCells = false) {
    ASSERT_EQ(engine->SetTileMapProperties(layer, width, height, 32, 32, wrap), kVkOk);
    for (long i = 0; i < width * height; ++i) {
      if (i == missing) continue;
      const bool swapped = animated >= 0 && i % 2 == 1;
      const bool keyedFirst = keyedInnerCells && std::count(std::begin(kInnerCells), std::end(kInnerCells), i) != 0;
      tag_TILEDESC d;
      d.group = 1;
      d.palette = keyedFirst ? kKeyed : swapped ? animated : palette;
      d.texture = static_cast<int32_t>((i * 7 + layer) % 16);
      d.timed = 1;
      d.frameTime = kFrameMs;
      engine->SetTile(layer, i, &d);
      if (animated < 0) continue;
      d.palette = swapped ? palette : animated;
      d.texture = static_cast<int32_t>((i * 3 + 5) % 16);
      d.animated = 1;
      engine->SetTile(layer, i, &d);
    }
  }
  void SetTop(const TopLayer& t) {
    SetMap(1, 40, 30, 1, t.middle, -1);
    SetMap(kTop, t.width, t.height, t.wrap, t.palette, t.missingTile, t.animated, t.keyedInnerCells);
    if (t.scale != 1.0) engine->its_TileMap(kTop).SetScale(t.scale, t.scale);
    engine->SetCameraPos(kTop, 250, -70);
    if (t.view.right != 0) VkEngineAccess::Layer(*engine, kTop).view = t.view;
  }
  std::vector<uint8_t> Back() {
    plat::Surface* b = VkEngineAccess::BackBuffer(*engine);
    return {b->Pixels(), b->Pixels() + b->Pitch() * b->Height()};
  }
  // The enabled layers' tiles drawn one blit after another over the filled back buffer.
  std::vector<uint8_t> OneByOne(long layers) {
    plat::Surface* back = VkEngineAccess::BackBuffer(*engine);
    EXPECT_EQ(back->Fill(nullptr, 0x5A5A), plat::Result::Ok);
    for (long layer = 0; layer < layers; ++layer) {
      VkLayer& l = VkEngineAccess::Layer(*engine, layer);
      // The camera marks the render area's bottom-left corner; the map is drawn from the view's.
      const double sx = VkEngineAccess::ScaleX(*engine), sy = VkEngineAccess::ScaleY(*engine);
      const double x = static_cast<double>(l.view.left + static_cast<long>(l.cameraX * sx));
      const double y =
          static_cast<double>(engine->GetRenderHeight() - l.view.bottom + static_cast<long>(l.cameraY * sy));
      EXPECT_EQ(l.tileMap->Render(x, y, l.view), 0);
    }
    return Back();
  }
  std::vector<uint8_t> Composed() {
    EXPECT_EQ(VkEngineAccess::BackBuffer(*engine)->Fill(nullptr, 0x5A5A), plat::Result::Ok);
    EXPECT_EQ(engine->Blt(BltFlag::NoPresent), kVkOk);
    return Back();
  }

  plat::Window* window = nullptr;
  std::unique_ptr<VELDRAKON> engine;
};

INSTANTIATE_TEST_SUITE_P(Depths, CoveredLayers, ::testing::Values(15, 16, 24, 32));

size_t Differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  if (a.size() != b.size()) return a.size() + b.size();
  size_t n = 0;
  for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
}

TEST_P(CoveredLayers, EveryFrameEqualsTheLayersTilesDrawnOneByOne) {
  for (const TopLayer& t : kTopLayers) {
    SCOPED_TRACE(t.name);
    SetTop(t);
    ASSERT_EQ(engine->Blt(BltFlag::NoPresent), kVkOk);  // activates the palettes
    const std::vector<uint8_t> frame = Composed();
    EXPECT_EQ(Differing(frame, OneByOne(kLayers)), 0u);
    // A frame without the top layer draws the layers under it in full again.
    ASSERT_EQ(engine->DisableLayer(kTop), kVkOk);
    const std::vector<uint8_t> under = Composed();
    EXPECT_EQ(Differing(under, OneByOne(kTop)), 0u);
    ASSERT_EQ(engine->EnableLayer(kTop), kVkOk);
    VkEngineAccess::Layer(*engine, kTop).view = VkEngineAccess::Layer(*engine, 0).view;
    engine->its_TileMap(kTop).SetScale(1.0, 1.0);
  }
}

}  // namespace
