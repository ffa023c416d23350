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
  ASSERT_TRUE(bmp::Read(bytes, &back, &error)) << error;
  EXPECT_EQ(back.pixels, img.pixels);
  bytes.resize(bytes.size() - 1);
  EXPECT_FALSE(bmp::Read(bytes, &back, &error));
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
  EXPECT_FALSE(bmp::Read(bytes, &back, &error));
  EXPECT_EQ(error, "the width or height is not 1-16384 pixels (a top-down picture included)");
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
  EXPECT_FALSE(bmp::Read(bytes, &back, &error));
  EXPECT_EQ(error, "not a Windows BMP file");
}

}  // namespace

namespace {

// A file of the given header fields whose rows hold bytes 1, 2, 3... in file order.
std::vector<uint8_t> File(int32_t width, int32_t height, uint16_t bits, uint32_t compression, size_t rowBytes,
                          size_t rows) {
  std::vector<uint8_t> bytes(54 + rowBytes * rows, 0);
  bytes[0] = 'B';
  bytes[1] = 'M';
  formats::StoreU32(bytes.data() + 10, 54);
  formats::StoreU32(bytes.data() + 14, 40);
  formats::StoreU32(bytes.data() + 18, static_cast<uint32_t>(width));
  formats::StoreU32(bytes.data() + 22, static_cast<uint32_t>(height));
  bytes[28] = static_cast<uint8_t>(bits);
  formats::StoreU32(bytes.data() + 30, compression);
  for (size_t i = 54; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i - 53);
  return bytes;
}

TEST(BmpFile, TheReaderTakesUncompressedBottomUpPicturesOfSaneSizesOnly) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    bool ok;
    std::vector<uint32_t> pixels;  // top row first
  };
  auto notBm = File(1, 1, 24, 0, 4, 1);
  notBm[0] = 'X';
  const Case kCases[] = {
      // 3 pixels of 24 bits: 9 bytes and 3 of padding a row; the second file row is the top.
      {"24-bit padded", File(3, 2, 24, 0, 12, 2), true, {0x0F0E0D, 0x121110, 0x151413, 0x030201, 0x060504, 0x090807}},
      {"32-bit", File(2, 2, 32, 0, 8, 2), true, {0x0C0B0A09, 0x100F0E0D, 0x04030201, 0x08070605}},
      {"8-bit", File(4, 1, 8, 0, 4, 1), false, {}},
      {"run-length", File(4, 1, 24, 1, 12, 1), false, {}},
      {"not BM", notBm, false, {}},
      {"short rows", File(3, 2, 24, 0, 12, 1), false, {}},
      {"zero width", File(0, 1, 24, 0, 4, 1), false, {}},
      {"negative width", File(-1, 1, 24, 0, 4, 1), false, {}},
      {"top-down", File(1, -1, 24, 0, 4, 1), false, {}},
      {"too wide", File(16385, 1, 32, 0, 16385 * 4, 1), false, {}},
      {"too high", File(1, 16385, 32, 0, 4, 16385), false, {}},
      {"widest", File(16384, 1, 32, 0, 16384 * 4, 1), true, {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    bmp::Image image{1, 1, {0xABCDEF}};
    std::string error;
    EXPECT_EQ(bmp::Read(c.bytes, &image, &error), c.ok) << error;
    const std::vector<uint32_t> kept = {0xABCDEF};
    if (!c.ok) {
      EXPECT_EQ(image.pixels, kept);
    } else if (!c.pixels.empty()) {
      EXPECT_EQ(image.pixels, c.pixels);
    }
  }
}

}  // namespace
