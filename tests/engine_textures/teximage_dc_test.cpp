// A frame drawn straight into a device context: the frame chosen, upright, clamped.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/textures/teximage.h"
#include "platform/surface.h"
#include "tests/fixtures/texpal_writer.h"

namespace {

// Compared with pixels whose top byte is masked off. ThreeFrames produces no such value, so an
// untouched pixel can be told from a drawn one.
constexpr uint32_t kBackground = 0x00000000;

// Three 2 x 2 frames; pixel = frame << 16 | y << 8 | x, plus 1 so that none is black.
TEXIMAGE ThreeFrames(std::vector<uint8_t>* keep, uint32_t imageHeight = 6) {
  texpal_fixture::Record r = texpal_fixture::Strip(
      2, 2, 3, [](uint32_t f, uint32_t x, uint32_t y) { return (f << 16 | y << 8 | x) + 0x000101; });
  // Six rows make three whole frames, while 5 leaves the last frame one row. The pixel count has
  // to follow, 12 or 10, so that the block's length agrees with its header.
  r.imageHeight = imageHeight;
  r.pixels.resize(size_t{2} * imageHeight);
  *keep = texpal_fixture::ImageBlock(r);
  TEXIMAGE image;
  EXPECT_EQ(image.SetImage(keep->data(), static_cast<uint32_t>(keep->size()), 1), nullptr);
  return image;
}

// Owns a 4 x 4 surface and holds its device context from construction on. Draw first and call
// Pixels once at the end, because it gives the context back and dc() must not be used after that.
class Canvas {
public:
  Canvas() {
    EXPECT_EQ(plat::CreateOffscreenSurface(4, 4, plat::FormatForDepth(32), plat::MemoryPlacement::System, &surface_),
              plat::Result::Ok);
    EXPECT_EQ(surface_->GetDC(&dc_), plat::Result::Ok);
  }
  HDC dc() const { return dc_; }
  // The 4 x 4 pixels as 0x00RRGGBB, after giving the context back.
  std::vector<uint32_t> Pixels() {
    surface_->ReleaseDC(dc_);
    void* bits = nullptr;
    long pitch = 0;
    EXPECT_EQ(surface_->Lock(nullptr, &bits, &pitch), plat::Result::Ok);
    std::vector<uint32_t> out;
    // The pitch is in bytes and may exceed the 16 bytes of a row, so it is applied to the byte
    // pointer before the cast. Pixel x, y lands at index y * 4 + x.
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x)
        out.push_back(reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(bits) + y * pitch)[x] & 0xFFFFFF);
    surface_->Unlock();
    return out;
  }

private:
  std::unique_ptr<plat::Surface> surface_;
  HDC dc_ = nullptr;
};

TEST(TexImageRenderToDC, DrawsTheChosenFrameUpright) {
  std::vector<uint8_t> block;
  TEXIMAGE image = ThreeFrames(&block);
  Canvas canvas;
  // Right and bottom are exclusive, so this covers columns and rows 1 and 2, the same size as the
  // frame, and nothing is stretched.
  const RECT dest{1, 1, 3, 3};
  ASSERT_EQ(image.RenderToDC(2, canvas.dc(), &dest, nullptr), nullptr);
  const auto p = canvas.Pixels();
  EXPECT_EQ(p[1 * 4 + 1], 0x020101u);  // frame 2, row 0, column 0
  EXPECT_EQ(p[1 * 4 + 2], 0x020102u);
  EXPECT_EQ(p[2 * 4 + 1], 0x020201u);  // row 1 below row 0
  EXPECT_EQ(p[0], kBackground);
}

TEST(TexImageRenderToDC, StretchesAndClampsTheSourceRectangle) {
  std::vector<uint8_t> block;
  TEXIMAGE image = ThreeFrames(&block);
  Canvas canvas;
  const RECT dest{0, 0, 4, 4};
  // Columns -5 to 9 are clamped to 0 to 2. The remaining 2 x 1 strip fills the 4 x 4 target, so
  // the top left pixel shows column 0 and the bottom right one column 1.
  const RECT source{-5, 1, 9, 2};  // the frame's second row, all columns
  ASSERT_EQ(image.RenderToDC(0, canvas.dc(), &dest, &source), nullptr);
  const auto p = canvas.Pixels();
  EXPECT_EQ(p[0], 0x000201u);
  EXPECT_EQ(p[3 * 4 + 3], 0x000202u);
}

TEST(TexImageRenderToDC, NothingOrAMessageAtTheEdges) {
  std::vector<uint8_t> block;
  TEXIMAGE image = ThreeFrames(&block);
  Canvas canvas;
  // Both rectangles start at 2, the first column or row beyond a 2 x 2 frame. Nothing is left
  // after clamping, which counts as success and draws nothing.
  const RECT offRight{2, 0, 3, 1}, offBottom{0, 2, 1, 3};
  EXPECT_EQ(image.RenderToDC(0, canvas.dc(), nullptr, &offRight), nullptr);
  EXPECT_EQ(image.RenderToDC(0, canvas.dc(), nullptr, &offBottom), nullptr);
  EXPECT_STREQ(image.RenderToDC(3, canvas.dc(), nullptr, nullptr),
               "The frame specified is invalid - (would result in reading over the texture boundry)");
  for (uint32_t v : canvas.Pixels()) EXPECT_EQ(v, kBackground);
  // An image that was never set has no frames, so even frame 0 is out of range.
  TEXIMAGE empty;
  EXPECT_STREQ(empty.RenderToDC(0, canvas.dc(), nullptr, nullptr),
               "The frame specified is invalid - (would result in reading over the texture boundry)");
}

TEST(TexImageRenderToDC, PartialLastFrameDrawsOnlyTheRowsThatExist) {
  std::vector<uint8_t> block;
  // Frame 2 starts at row 4 of 5. Its second row would lie past the pixels, so the matching target
  // row must stay background.
  TEXIMAGE image = ThreeFrames(&block, 5);  // frame 2 has one row
  Canvas canvas;
  ASSERT_EQ(image.RenderToDC(2, canvas.dc(), nullptr, nullptr), nullptr);
  const auto p = canvas.Pixels();
  EXPECT_EQ(p[0], 0x020101u);
  EXPECT_EQ(p[1 * 4 + 0], kBackground);
}

}  // namespace
