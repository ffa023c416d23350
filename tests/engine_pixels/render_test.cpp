// TEXIMAGE::Render: its checks and messages, the dispatch by filter method, and the
// placement of the converted frame inside a larger locked surface.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/textures/teximage.h"

namespace {

// An image block as a texture-palette file holds it: four u32 sizes, then the pixels.
std::vector<uint8_t> Block(uint32_t width, uint32_t height, uint32_t frameWidth, uint32_t frameHeight,
                           const std::vector<uint32_t>& pixels) {
  std::vector<uint8_t> out;
  auto put = [&](uint32_t v) {
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(v >> (8 * k)));
  };
  put(width), put(height), put(frameWidth), put(frameHeight);
  for (const uint32_t p : pixels) put(p);
  return out;
}

struct Image {
  std::vector<uint8_t> block;
  TEXIMAGE image;
  Image(uint32_t w, uint32_t h, uint32_t fw, uint32_t fh, const std::vector<uint32_t>& pixels)
      : block(Block(w, h, fw, fh, pixels)) {
    EXPECT_EQ(image.SetImage(block.data(), static_cast<uint32_t>(block.size()), 1), nullptr);
  }
};

std::string Text(const char* message) { return message ? message : "(null)"; }

const std::string kFrameMessage = "The frame specified is invalid - (would result in reading over the texture boundry)";

TEST(Render, ChecksInOrder) {
  std::vector<uint8_t> surface(64, 0xAB);
  TEXIMAGE empty;
  EXPECT_EQ(Text(empty.Render(surface.data(), 16, 32, 0, 0, 1, 1, 0)),
            "Render called, but no data is loaded - cannot render NULL data");

  Image two(1, 4, 1, 2, {1, 2, 3, 4});  // two frames of 1 x 2
  struct Case {
    uint32_t depth, frame;
    std::string message;
  };
  const Case kCases[] = {
      {8, 0, "The bitdepth specified, 8, is invalid. Supported bit depths for this renderer are 32, 24, 16, and 15"},
      {8, 2, kFrameMessage},             // the frame is reported before the depth
      {32, 1, "(null)"},                 // (k + 1) x frame height equal to the image height
      {32, 2, kFrameMessage},            // one more is refused
      {32, 0xFFFFFFFFu, kFrameMessage},  // and a frame number that would wrap the check
  };
  for (const Case& c : kCases)
    EXPECT_EQ(Text(two.image.Render(surface.data(), 16, c.depth, 0, 0, 1, 2, c.frame)), c.message)
        << c.depth << " frame " << c.frame;
}

TEST(Render, FilterMethodPicksTheConverter) {
  Image ramp(2, 1, 2, 1, {0x000000, 0xFFFFFF});
  struct Case {
    int32_t filter;
    std::vector<uint32_t> pixels;
  };
  const std::vector<uint32_t> nearest = {0, 0, 0xFFFFFF, 0xFFFFFF}, bilinear = {0, 0x404040, 0xBFBFBF, 0xFFFFFF};
  const Case kCases[] = {{1, nearest}, {2, bilinear}, {4, bilinear}, {8, bilinear}};
  for (const Case& c : kCases) {
    ASSERT_EQ(ramp.image.SetFilterMethod(c.filter), nullptr);
    std::vector<uint32_t> out(4, 0xDEADBEEF);
    ASSERT_EQ(ramp.image.Render(reinterpret_cast<uint8_t*>(out.data()), 16, 32, 0, 0, 4, 1, 0), nullptr);
    EXPECT_EQ(out, c.pixels) << "filter " << c.filter;
  }
}

TEST(Render, WritesOnlyTheRectangleOfTheChosenFrame) {
  // Two frames of 2 x 2; frame 1 is drawn at (1, 1) of a 4 x 4 surface with 16-byte rows
  // padded to 20, at every depth, with the checkerboard tied to the rectangle.
  Image frames(2, 4, 2, 2, {0x010101, 0x020202, 0x030303, 0x040404, 0x111111, 0x222222, 0x333333, 0x444444});
  ASSERT_EQ(frames.image.SetTransparencyMethod(2), nullptr);
  for (const uint32_t depth : {32u, 24u, 16u}) {
    const uint32_t bpp = depth / 8, pitch = 20;
    std::vector<uint8_t> surface(pitch * 4, 0xEE);
    ASSERT_EQ(frames.image.Render(surface.data(), pitch, depth, 1, 1, 3, 3, 1), nullptr);
    for (uint32_t y = 0; y < 4; ++y)
      for (uint32_t x = 0; x < 4; ++x) {
        uint32_t v = 0;
        std::memcpy(&v, surface.data() + y * pitch + x * bpp, bpp);
        const bool inside = x >= 1 && x < 3 && y >= 1 && y < 3;
        const uint32_t mask = depth == 16 ? 0xFFFF : depth == 24 ? 0xFFFFFF : 0xFFFFFFFF;
        if (!inside) {
          EXPECT_EQ(v, 0xEEEEEEEE & mask) << depth << " outside at " << x << "," << y;
          continue;
        }
        const uint32_t rx = x - 1, ry = y - 1;
        const uint32_t c = (1 + rx + 2 * ry) * 0x11;
        const uint32_t want32 = c << 16 | c << 8 | c;
        const uint32_t want = depth == 16 ? (c & 0xF8) << 8 | (c & 0xFC) << 3 | c >> 3 : want32;
        EXPECT_EQ(v, (rx + ry) % 2 == 0 ? 0 : want) << depth << " at " << x << "," << y;
      }
  }
}

TEST(Render, WorldFactorsTurnOnTheTables) {
  Image grey(1, 1, 1, 1, {0x808080});
  ASSERT_EQ(TEXIMAGE::SetWorldGamma(0.5f, 1.0f, 1.0f), nullptr);
  ASSERT_EQ(grey.image.SetGamma(1.0f, 1.0f, 1.0f), nullptr);
  uint32_t out = 0;
  EXPECT_EQ(grey.image.Render(reinterpret_cast<uint8_t*>(&out), 4, 32, 0, 0, 1, 1, 0), nullptr);
  EXPECT_EQ(out, 0x408080u);
  ASSERT_EQ(TEXIMAGE::SetWorldGamma(1.0f, 1.0f, 1.0f), nullptr);
  ASSERT_EQ(grey.image.SetGamma(1.0f, 1.0f, 1.0f), nullptr);
  EXPECT_EQ(grey.image.Render(reinterpret_cast<uint8_t*>(&out), 4, 32, 0, 0, 1, 1, 0), nullptr);
  EXPECT_EQ(out, 0x808080u);
}

TEST(Render, EmptyRectangleDrawsNothing) {
  Image one(1, 1, 1, 1, {0xFFFFFF});
  ASSERT_EQ(one.image.SetTransparencyMethod(2), nullptr);
  std::vector<uint8_t> surface(16, 0xEE);
  EXPECT_EQ(one.image.Render(surface.data(), 8, 32, 1, 1, 1, 2, 0), nullptr);
  EXPECT_EQ(one.image.Render(surface.data(), 8, 32, 0, 1, 2, 1, 0), nullptr);
  EXPECT_EQ(surface, std::vector<uint8_t>(16, 0xEE));
}

}  // namespace
