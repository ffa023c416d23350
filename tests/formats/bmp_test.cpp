// 24-bit BMP files written and read back, and files the reader must refuse.
#include "formats/bmp/bmp.h"

#include <gtest/gtest.h>

#include "formats/bytes/little_endian.h"

namespace {

TEST(BmpFile, RowsArePaddedAndStoredBottomUp) {
  bmp::Image img{3, 2, {0x010203, 0x040506, 0x070809, 0x0A0B0C, 0x0D0E0F, 0x101112}};
  auto bytes = bmp::Write24(img);
  EXPECT_EQ(bytes.size(), 54u + 2 * 12);
  EXPECT_EQ(bytes[54], 0x0C);  // the bottom row comes first, blue first
  bmp::Image back;
  std::string error;
  ASSERT_TRUE(bmp::Read24(bytes, &back, &error)) << error;
  EXPECT_EQ(back.pixels, img.pixels);
  bytes.resize(bytes.size() - 1);
  EXPECT_FALSE(bmp::Read24(bytes, &back, &error));
}

// A width whose three bytes per pixel pass 2^32 must not wrap the row length into a few bytes
// that the file seems to hold, leaving the pixel loop to read far past the end.
TEST(BmpFile, WidthWhoseRowLengthWouldWrapIsRefused) {
  bmp::Image one{1, 1, {0x010203}};
  auto bytes = bmp::Write24(one);
  const uint32_t width = 0x55555556;  // 3 * width = 2^32 + 2
  for (int i = 0; i < 4; ++i) bytes[18 + i] = static_cast<uint8_t>(width >> (8 * i));
  bmp::Image back;
  std::string error;
  EXPECT_FALSE(bmp::Read24(bytes, &back, &error));
  EXPECT_EQ(error, "the pixel rows run past the end of the file");
}

// A file that ends inside its info header is no picture, even where its pixel offset points at
// bytes the file holds.
TEST(BmpFile, FileEndingInsideItsHeadersIsRefused) {
  bmp::Image one{1, 1, {0x010203}};
  auto bytes = bmp::Write24(one);
  bytes.resize(40);
  formats::StoreU32(bytes.data() + 10, 30);  // the pixel offset
  bmp::Image back;
  std::string error;
  EXPECT_FALSE(bmp::Read24(bytes, &back, &error));
  EXPECT_EQ(error, "not a Windows BMP file");
}

}  // namespace
