// A composed frame of tile layers and sprites ends exactly as the same layers drawn one blit
// after another: plain, keyed, rotated, stretched and clipped sprites, in z-order within their
// layer and across two layers, at the edges of the back buffer, at every depth. The composed
// frame draws its rotated and stretched sprites as pictures among the pending copies; the one
// blit after another draws them straight into the back buffer.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/layer.h"
#include "engine/textures/texpal.h"
#include "engine/tiles/tilemap.h"
#include "engine/veldrakon.h"
#include "platform/display.h"
#include "platform/window.h"
#include "tests/engine_core/log_file.h"
#include "tests/fixtures/texpal_writer.h"
#include "tests/fixtures/vk_engine_access.h"
#include "tests/fixtures/windowed_engine.h"

namespace {

constexpr long kLayers = 2;
constexpr long kOpaque = 0, kKeyed = 1;

texpal_fixture::Record Textures(uint32_t transparency, uint32_t tint) {
  texpal_fixture::Record r = texpal_fixture::Strip(32, 32, 4, [tint](uint32_t k, uint32_t x, uint32_t y) {
    // Black, the colour key, on a diagonal band and a few rows.
    if ((x + y + k) % 9 == 0 || (y + k) % 11 == 0) return 0u;
    return ((k * 53u + tint) & 0xFFu) << 16 | (x * 7u + 3u) << 8 | (y * 5u + tint);
  });
  r.transparency = transparency;
  return r;
}

// One queued entry: which sprite, where, and how.
enum Kind { kPlain, kRotated, kStretched };
struct Queued {
  int sprite;
  Kind kind;
  float x, y;
  long angle = 0;
  float width = 0, height = 0;
};

class SpriteFrames : public ::testing::TestWithParam<int> {
protected:
  void SetUp() override {
    EnterTestFolder();
    ASSERT_NO_FATAL_FAILURE(windowed_engine::Open("sprite frames", GetParam(), &window, &engine));
    texpal_fixture::File f;
    f.records = {Textures(1, 17), Textures(2, 70)};  // no transparency, colour key
    texpal_fixture::Save("sprites.tex", texpal_fixture::Write(f));
    ASSERT_EQ(engine->LoadTexturePalettes("sprites.tex", 1, TexLoadPriority::Highest, 1), kVkOk);
    ASSERT_EQ(engine->CreateLayers(kLayers), kVkOk);
    for (long layer = 0; layer < kLayers; ++layer) {
      ASSERT_EQ(engine->SetTileMapProperties(layer, 40, 30, 32, 32, 1), kVkOk);
      for (long i = 0; i < 40 * 30; ++i) {
        tag_TILEDESC d;
        d.group = 1;
        d.palette = layer == 0 ? kOpaque : kKeyed;
        d.texture = static_cast<int32_t>((i * 3 + layer) % 4);
        engine->SetTile(layer, i, &d);
      }
    }
    engine->SetCameraPos(0, -13, 7);
    engine->SetCameraPos(1, 40, -21);
    // Sprites of each palette and kind on both layers, in z-orders that differ from creation.
    const unsigned long caps[] = {SpriteCaps::Basic, SpriteCaps::Rotate, SpriteCaps::Stretch,
                                  SpriteCaps::Rotate | SpriteCaps::Clip, SpriteCaps::Stretch | SpriteCaps::Clip};
    for (int i = 0; i < 20; ++i) {
      ___VKSPRITE___* s = nullptr;
      ASSERT_EQ(engine->CreateSpriteBase(s, i % kLayers, (i * 7) % 5, 1, caps[i % 5]), kVkOk);
      s->SetMapMode(SpriteMapMode::Ideal);
      ASSERT_EQ(s->BindFrame(0, 1, (i / 5) % 2, i % 4), 1);
      if (caps[i % 5] & SpriteCaps::Clip) s->SetClip(3.0f, 5.0f, 2.0f, 7.0f);
      sprites.push_back(s);
    }
    ASSERT_EQ(engine->Blt(BltFlag::NoPresent), kVkOk);  // activates the palettes
  }
  void TearDown() override { windowed_engine::Close(window, &engine); }

  // Entries over each other in the middle, and at every edge of the back buffer.
  std::vector<Queued> Entries() const {
    std::vector<Queued> q;
    for (int i = 0; i < 20; ++i) {
      const Kind kind = i % 5 == 0 ? kPlain : i % 5 == 1 || i % 5 == 3 ? kRotated : kStretched;
      const float x = 300.0f + static_cast<float>(i * 9), y = 200.0f + static_cast<float>((i * 13) % 40);
      q.push_back({i, kind, x, y, 17 + i * 29, 48, 40});
    }
    const float edges[][2] = {{-12, 100}, {1010, 300}, {500, -9}, {700, 750}, {-20, -20}, {1000, 745}};
    for (int i = 0; i < 20; ++i) {
      const Kind kind = i % 5 == 0 ? kPlain : i % 5 == 1 || i % 5 == 3 ? kRotated : kStretched;
      const float* e = edges[i % 6];
      q.push_back({i, kind, e[0], e[1], 90 + i * 11, static_cast<float>(20 + i), static_cast<float>(64 - i)});
    }
    return q;
  }
  void Queue(const std::vector<Queued>& entries) {
    for (const Queued& e : entries) {
      ___VKSPRITE___* s = sprites[static_cast<size_t>(e.sprite)];
      if (e.kind == kRotated)
        ASSERT_EQ(s->RotateBlt(e.x, e.y, e.angle, 0), 1);
      else if (e.kind == kStretched)
        ASSERT_EQ(s->StretchBlt(e.x, e.y, e.width, e.height, 0), 1);
      else
        ASSERT_EQ(s->Blt(e.x, e.y, 0), 1);
    }
  }
  std::vector<uint8_t> Back() {
    plat::Surface* b = VkEngineAccess::BackBuffer(*engine);
    return {b->Pixels(), b->Pixels() + b->Pitch() * b->Height()};
  }
  // Each layer's tiles and then its sprites, every blit drawn at once; the queues are kept.
  std::vector<uint8_t> OneByOne() {
    plat::Surface* back = VkEngineAccess::BackBuffer(*engine);
    EXPECT_EQ(back->Fill(nullptr, 0x5A5A), plat::Result::Ok);
    for (long layer = 0; layer < kLayers; ++layer) {
      VkLayer& l = VkEngineAccess::Layer(*engine, layer);
      const double sx = VkEngineAccess::ScaleX(*engine), sy = VkEngineAccess::ScaleY(*engine);
      const double x = static_cast<double>(l.view.left + static_cast<long>(l.cameraX * sx));
      const double y =
          static_cast<double>(engine->GetRenderHeight() - l.view.bottom + static_cast<long>(l.cameraY * sy));
      EXPECT_EQ(l.tileMap->Render(x, y, l.view), 0);
      EXPECT_TRUE(engine->its_DrawSprites(layer, BltFlag::KeepQueues));
    }
    return Back();
  }
  std::vector<uint8_t> Composed() {
    EXPECT_EQ(VkEngineAccess::BackBuffer(*engine)->Fill(nullptr, 0x5A5A), plat::Result::Ok);
    EXPECT_EQ(engine->Blt(BltFlag::NoPresent), kVkOk);
    return Back();
  }
  void ExpectComposedAsOneByOne(const std::vector<Queued>& entries) {
    Queue(entries);
    const std::vector<uint8_t> want = OneByOne();
    const std::vector<uint8_t> got = Composed();
    ASSERT_EQ(got.size(), want.size());
    size_t differing = 0;
    for (size_t i = 0; i < got.size(); ++i) differing += got[i] != want[i];
    EXPECT_EQ(differing, 0u);
    EXPECT_NE(want, std::vector<uint8_t>(want.size(), want[0]));
  }

  plat::Window* window = nullptr;
  std::unique_ptr<VELDRAKON> engine;
  std::vector<___VKSPRITE___*> sprites;
};

INSTANTIATE_TEST_SUITE_P(Depths, SpriteFrames, ::testing::Values(15, 16, 24, 32));

TEST_P(SpriteFrames, AComposedFrameEqualsItsBlitsOneByOne) {
  ExpectComposedAsOneByOne(Entries());
  // Hardware stretching off: stretched sprites move their palette to system memory first.
  VkEngineAccess::HardwareStretch(*engine) = 0;
  ExpectComposedAsOneByOne(Entries());
}

TEST_P(SpriteFrames, ReorderedReleasedAndNewSpritesDrawInTheirNewOrder) {
  std::vector<Queued> entries = Entries();
  ExpectComposedAsOneByOne(entries);
  sprites[3]->SetZOrder(-4);
  sprites[8]->SetZOrder(40);
  sprites[5]->Release();
  ___VKSPRITE___* made = nullptr;
  ASSERT_EQ(engine->CreateSpriteBase(made, 1, 2, 1, SpriteCaps::Rotate), kVkOk);
  ASSERT_EQ(made->BindFrame(0, 1, kKeyed, 2), 1);
  made->SetMapMode(SpriteMapMode::Ideal);
  sprites[5] = made;
  ExpectComposedAsOneByOne(entries);
}

// A keyed rotated texture whose pixels hold bits beyond the colour channels: a keyed copy would
// leave out those with no colour bits, the rotation leaves out only pixels of value 0.
TEST_P(SpriteFrames, KeyedRotatedPixelsWithOnlyBitsBeyondTheColoursAreStillDrawn) {
  const int depth = GetParam();
  if (depth != 15 && depth != 32) GTEST_SKIP() << "every bit of the pixel is a colour bit";
  ExpectComposedAsOneByOne(Entries());  // rotation has moved the palettes to system memory
  TEXPAL* keyed = engine->its_GetPalette(1, kKeyed);
  ASSERT_NE(keyed, nullptr);
  plat::Surface* surface = keyed->Surface();
  void* bits = nullptr;
  long pitch = 0;
  ASSERT_EQ(surface->Lock(nullptr, &bits, &pitch), plat::Result::Ok);
  const uint32_t beyond = depth == 32 ? 0xFF000000u : 0x8000u;
  const int bytes = surface->Format().BytesPerPixel();
  for (long y = 0; y < surface->Height(); y += 3)
    for (long x = 0; x < surface->Width(); x += 2) {
      uint8_t* p = static_cast<uint8_t*>(bits) + y * pitch + x * bytes;
      for (int i = 0; i < bytes; ++i) p[i] = static_cast<uint8_t>(beyond >> (8 * i));
    }
  ASSERT_EQ(surface->Unlock(), plat::Result::Ok);
  ExpectComposedAsOneByOne(Entries());
}

}  // namespace

namespace {

// Sprites over no tiles are drawn straight into the back buffer, over tiles as pictures: a frame
// whose lower layer or both layers have no tiles still equals its blits one by one.
TEST_P(SpriteFrames, LayersWithoutTilesUnderTheirSpritesEqualTheirBlitsOneByOne) {
  for (long cleared : {0L, 1L}) {
    SCOPED_TRACE(cleared);
    ASSERT_EQ(engine->ClearTiles(cleared, nullptr), kVkOk);
    ExpectComposedAsOneByOne(Entries());
  }
}

}  // namespace
