// The settings dialog's skins and the engine's logo picture.
#include <gtest/gtest.h>

#include "formats/bmp/bmp.h"
#include "tests/content/content_dir.h"

namespace {

// Pixels of this value lie outside a skin's shape, so none may turn up under the controls.
constexpr uint32_t kKey = 0x00FF00;

struct SkinCase {
  const char* file;
  uint32_t originX, originY;
};

TEST(BitmapFiles, SkinsHoldTheControlsInsideTheirShape) {
  const SkinCase kSkins[] = {{"mech3.bmp", 5, 5}, {"mech.bmp", 132, 199}, {"mech2.bmp", 173, 249}};
  constexpr uint32_t kControls = 400;
  for (const auto& s : kSkins) {
    SCOPED_TRACE(s.file);
    bmp::Image img;
    std::string error;
    ASSERT_TRUE(bmp::Read(ReadContent(ContentPath(s.file)), &img, &error)) << error;
    ASSERT_GE(img.width, s.originX + kControls);
    ASSERT_GE(img.height, s.originY + kControls);
    EXPECT_EQ(img.pixels[0], kKey) << "the corner lies outside the shape";
    // Steps of 7 reach offset 399 (57 x 7), so the first and last rows and columns of the
    // 400-pixel square are sampled too.
    for (uint32_t y = s.originY; y < s.originY + kControls; y += 7)
      for (uint32_t x = s.originX; x < s.originX + kControls; x += 7)
        ASSERT_NE(img.pixels[y * img.width + x], kKey) << x << "," << y;
  }
}

TEST(BitmapFiles, TheEnginesLogoPictureHasItsFixedLayout) {
  auto bytes = ReadContent(EngineArtPath("logo.bmp"));
  // At 3 bytes a pixel, a row of 459 takes 1377 bytes, padded to 1380; 121 rows and 54 header
  // bytes make 167034.
  EXPECT_EQ(bytes.size(), 167034u);
  bmp::Image img;
  std::string error;
  ASSERT_TRUE(bmp::Read(bytes, &img, &error)) << error;
  EXPECT_EQ(img.width, 459u);
  EXPECT_EQ(img.height, 121u);
  // Guards the byte index below.
  ASSERT_GE(bytes.size(), 54u);
  EXPECT_EQ(bytes[10], 54);  // pixel data right after the two headers
}

}  // namespace
