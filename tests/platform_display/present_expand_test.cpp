// Pages of 15, 16 and 24 bits are expanded into the window's 32-bit format with exactly the
// pixels SDL's own conversion gives, vector and portable kernels alike.
#include "platform/sdl/present_expand.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "platform/surface.h"

namespace {

using plat::sdl::WindowAlpha;

struct Case {
  int depth;
  WindowAlpha alpha;
};

const Case kCases[] = {
    {15, WindowAlpha::kNone},   {15, WindowAlpha::kOpaque}, {16, WindowAlpha::kNone},
    {16, WindowAlpha::kOpaque}, {24, WindowAlpha::kNone},   {24, WindowAlpha::kOpaque},
};

const char* WindowFormatName(WindowAlpha alpha) {
  return alpha == WindowAlpha::kOpaque ? "a window format with alpha" : "a window format without alpha";
}

int BytesOf(int depth) { return depth == 24 ? 3 : 2; }

// Every 16-bit value once; for 24 bits, random bytes of the same number of pixels.
std::vector<uint8_t> Pixels(int depth, int n) {
  std::vector<uint8_t> bytes(static_cast<size_t>(n) * BytesOf(depth));
  if (depth == 24) {
    std::mt19937 random(24);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
  } else {
    for (int v = 0; v < n; ++v) {
      bytes[2 * v] = static_cast<uint8_t>(v);
      bytes[2 * v + 1] = static_cast<uint8_t>(v >> 8);
    }
  }
  return bytes;
}

std::vector<uint32_t> SdlConversion(const Case& c, const uint8_t* src, long srcPitch, int width, int height) {
  std::vector<uint32_t> out(static_cast<size_t>(width) * height);
  EXPECT_TRUE(plat::sdl::ReferenceExpand(src, srcPitch, width, height, c.depth, c.alpha, out.data()));
  return out;
}

class PresentExpand : public ::testing::TestWithParam<bool> {
protected:
  void SetUp() override { plat::sdl::AllowVectorExpansion(GetParam()); }
  void TearDown() override { plat::sdl::AllowVectorExpansion(true); }
};

TEST_P(PresentExpand, EveryPixelValueExpandsAsSdlConvertsIt) {
  constexpr int kPixels = 65536;
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.depth << " bits into " << WindowFormatName(c.alpha));
    const std::vector<uint8_t> page = Pixels(c.depth, kPixels);
    const std::vector<uint32_t> expected = SdlConversion(c, page.data(), kPixels * BytesOf(c.depth), kPixels, 1);
    std::vector<uint32_t> got(kPixels);
    plat::sdl::ExpandRow(page.data(), got.data(), kPixels, c.depth, c.alpha);
    int wrong = 0;
    for (int i = 0; i < kPixels && wrong < 5; ++i) {
      if (got[i] != expected[i]) {
        ++wrong;
        ADD_FAILURE() << "pixel " << i << ": " << std::hex << got[i] << ", SDL gives " << expected[i];
      }
    }
  }
}

// Rows of every width up to a few vectors, in pages whose rows are wider than their pixels and
// textures with a pitch of their own: no pixel beyond a row is read or written.
TEST_P(PresentExpand, RowsOfEveryWidthAndPitchMatchSdl) {
  constexpr int kHeight = 3;
  constexpr long kPadBytes = 7, kTexturePadPixels = 5;
  constexpr uint32_t kUntouched = 0x12345678;
  for (const Case& c : kCases) {
    for (int width = 1; width <= 40; ++width) {
      SCOPED_TRACE(testing::Message() << c.depth << " bits into " << WindowFormatName(c.alpha) << ", width " << width);
      const long pitch = width * BytesOf(c.depth) + kPadBytes;
      const std::vector<uint8_t> page = Pixels(24, static_cast<int>(pitch * kHeight / 3 + 1));
      const std::vector<uint32_t> expected = SdlConversion(c, page.data(), pitch, width, kHeight);
      const long texturePitch = (width + kTexturePadPixels) * 4;
      std::vector<uint32_t> texture(static_cast<size_t>(texturePitch / 4) * kHeight, kUntouched);
      const plat::PageView view{page.data(), pitch, width, kHeight, plat::FormatForDepth(c.depth)};
      plat::sdl::ExpandPageRows(view, reinterpret_cast<uint8_t*>(texture.data()), texturePitch, c.alpha);
      for (int y = 0; y < kHeight; ++y) {
        const uint32_t* row = texture.data() + y * texturePitch / 4;
        for (int x = 0; x < width; ++x) ASSERT_EQ(row[x], expected[y * width + x]) << "x " << x << ", y " << y;
        for (int x = width; x < texturePitch / 4; ++x) ASSERT_EQ(row[x], kUntouched) << "x " << x << ", y " << y;
      }
    }
  }
}

// A window's surface may hold a page's rows expanded: contracting them must give every pixel
// back, and the expansion must tell the 15-bit pixels whose top bit it drops.
TEST_P(PresentExpand, ContractionGivesBackEveryPixelExpansionKeeps) {
  constexpr int kPixels = 65536;
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.depth << " bits into " << WindowFormatName(c.alpha));
    std::vector<uint8_t> page = Pixels(c.depth, kPixels);
    std::vector<uint32_t> expanded(kPixels);
    const bool whole = plat::sdl::ExpandRow(page.data(), expanded.data(), kPixels, c.depth, c.alpha);
    EXPECT_EQ(whole, c.depth != 15);  // every 16-bit value: half of them have the top bit set
    std::vector<uint8_t> back(page.size());
    plat::sdl::ContractRow(expanded.data(), back.data(), kPixels, c.depth);
    if (c.depth == 15)
      for (size_t i = 1; i < page.size(); i += 2) page[i] &= 0x7F;
    int wrong = 0;
    for (int i = 0; i < kPixels && wrong < 5; ++i) {
      const size_t at = static_cast<size_t>(i) * BytesOf(c.depth);
      if (std::memcmp(&page[at], &back[at], BytesOf(c.depth)) != 0) {
        ++wrong;
        ADD_FAILURE() << "pixel " << i << " comes back other than it was";
      }
    }
  }
}

TEST_P(PresentExpand, OneFifteenBitPixelWithItsTopBitSetAnywhereInARowIsTold) {
  for (int width : {1, 15, 16, 17, 40, 64}) {
    for (int at = 0; at < width; ++at) {
      SCOPED_TRACE(testing::Message() << "width " << width << ", pixel " << at);
      std::vector<uint8_t> row(static_cast<size_t>(width) * 2, 0x55);
      std::vector<uint32_t> out(width);
      ASSERT_TRUE(plat::sdl::ExpandRow(row.data(), out.data(), width, 15, WindowAlpha::kNone));
      row[2 * at + 1] |= 0x80;
      EXPECT_FALSE(plat::sdl::ExpandRow(row.data(), out.data(), width, 15, WindowAlpha::kNone));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Kernels, PresentExpand, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Vector" : "Portable"; });

}  // namespace
