// A clipped layer's camera marks the render area's bottom-left corner, as an unclipped layer's
// does: the clip only hides what lies outside its view, so a map whose camera is the negated view
// corner starts exactly at that corner.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/veldrakon.h"
#include "platform/window.h"
#include "tests/engine_core/log_file.h"
#include "tests/fixtures/texpal_writer.h"
#include "tests/fixtures/vk_engine_access.h"
#include "tests/fixtures/windowed_engine.h"

namespace {

// The map covers 128 by 96 pixels, small enough to lie wholly inside the view.
constexpr long kMapWidth = 4, kMapHeight = 3, kTileSize = 32;
// These are distances from the edges, not coordinates: the view spans columns 200 to 923 and rows
// 100 to 467.
constexpr int kTop = 100, kLeft = 200, kBottom = 300, kRight = 100;  // insets, ideal = render here
constexpr long kViewBottom = 768 - kBottom;
// The tile colours are 0x203040 plus a multiple of 0x101010, so none of their bytes ends in A and
// no tile pixel can pass for the fill.
constexpr uint32_t kFill = 0x5A5A5A5A;

class ClippedLayer : public ::testing::Test {
protected:
  void SetUp() override {
    EnterTestFolder();
    ASSERT_NO_FATAL_FAILURE(windowed_engine::Open("clipped layer", 32, &window, &engine));
    texpal_fixture::File f;
    // Twelve plain colours, one for each of the 4 x 3 cells, so a map shifted by whole tiles still
    // differs.
    f.records = {texpal_fixture::Strip(kTileSize, kTileSize, 12,
                                       [](uint32_t k, uint32_t, uint32_t) { return 0x203040u + k * 0x101010u; })};
    texpal_fixture::Save("clipped.tex", texpal_fixture::Write(f));
    ASSERT_EQ(engine->LoadTexturePalettes("clipped.tex", 1, TexLoadPriority::Highest, 1), kVkOk);
    ASSERT_EQ(engine->CreateLayers(1), kVkOk);
    ASSERT_EQ(engine->SetTileMapProperties(0, kMapWidth, kMapHeight, kTileSize, kTileSize, 0), kVkOk);
    for (long i = 0; i < kMapWidth * kMapHeight; ++i) {
      tag_TILEDESC d;
      d.group = 1;
      d.texture = static_cast<int32_t>(i);
      engine->SetTile(0, i, &d);
    }
    // The negated view corner puts the map's origin 200 pixels from the left and 300 from the
    // bottom.
    ASSERT_EQ(engine->SetCameraPos(0, -kLeft, -kBottom), kVkOk);
  }
  void TearDown() override { windowed_engine::Close(window, &engine); }

  // Fills the back buffer, composes without presenting, and copies it row by row, because the
  // pitch may be wider than the visible pixels.
  std::vector<uint32_t> Frame() {
    plat::Surface* b = VkEngineAccess::BackBuffer(*engine);
    EXPECT_EQ(b->Fill(nullptr, kFill), plat::Result::Ok);
    EXPECT_EQ(engine->Blt(BltFlag::NoPresent), kVkOk);
    std::vector<uint32_t> pixels;
    for (long y = 0; y < b->Height(); ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(b->Pixels() + y * b->Pitch());
      pixels.insert(pixels.end(), row, row + b->Width());
    }
    return pixels;
  }

  plat::Window* window = nullptr;
  std::unique_ptr<VELDRAKON> engine;
};

TEST_F(ClippedLayer, ShowsTheSameMapPointsAsTheUnclippedLayerInsideItsView) {
  ASSERT_EQ(engine->Blt(BltFlag::NoPresent), kVkOk);  // activates the palette
  // The unclipped frame is the reference, so it must be taken before ClipLayer changes the layer.
  const std::vector<uint32_t> whole = Frame();
  ASSERT_EQ(engine->ClipLayer(0, kTop, kLeft, kBottom, kRight), kVkOk);
  const std::vector<uint32_t> clipped = Frame();
  ASSERT_EQ(whole.size(), clipped.size());
  const auto at = [](const std::vector<uint32_t>& p, long x, long y) { return p[static_cast<size_t>(y * 1024 + x)]; };
  size_t differing = 0, drawn = 0;
  for (long y = kTop; y < kViewBottom; ++y)
    for (long x = kLeft; x < 1024 - kRight; ++x) {
      differing += at(whole, x, y) != at(clipped, x, y);
      drawn += at(clipped, x, y) != kFill;
    }
  EXPECT_EQ(differing, 0u);
  // All 4 x 3 x 32 x 32 = 12288 map pixels must be there; equal frames alone could both be lacking
  // some.
  EXPECT_EQ(drawn, static_cast<size_t>(kMapWidth * kMapHeight * kTileSize * kTileSize));
  // The map's bottom-left tile sits in the view's bottom-left corner.
  EXPECT_NE(at(clipped, kLeft, kViewBottom - 1), kFill);
  // The map's top-right pixel is at column 200 + 128 - 1 = 327 and row 468 - 96 = 372.
  EXPECT_NE(at(clipped, kLeft + kMapWidth * kTileSize - 1, kViewBottom - kMapHeight * kTileSize), kFill);
  // One column left of the view and one row below it must still hold the fill.
  EXPECT_EQ(at(clipped, kLeft - 1, kViewBottom - 1), kFill);
  EXPECT_EQ(at(clipped, kLeft, kViewBottom), kFill);
}

}  // namespace
