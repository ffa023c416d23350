// Frame capture: the variable's format, converting pages of each depth, and PNG files.
#include "platform/capture.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "tests/platform_display/surface_test_util.h"

namespace {

// Checks the three steps of frame capture separately: reading the request text into a folder and
// frame numbers, turning a page of pixels into RGB bytes, and storing those bytes as a PNG.
// Parsing is driven by a table in which refused texts must also leave an error message. The PNG
// test writes a tiny picture, reads it back and compares it byte for byte.
TEST(CaptureVariable, ParsesFolderAndFrames) {
  struct Case {
    const char* text;
    bool ok;
    std::string folder;
    std::vector<uint64_t> frames;
  };
  // The frames come back in ascending order whatever order the text has, so "1,5,3" gives 1, 3, 5.
  const Case cases[] = {
      {"/tmp/shots:1,5,3", true, "/tmp/shots", {1, 3, 5}},
      {"out:7", true, "out", {7}},
      {"c:/x:2,2", true, "c:/x", {2}},  // the last colon separates, repeats collapse
      {"out:", false, "", {}},
      {"out", false, "", {}},
      {":3", false, "", {}},
      {"out:0", false, "", {}},  // frames count from 1
      {"out:1,,2", false, "", {}},
      {"out:1x", false, "", {}},
      {"out:-4", false, "", {}},
      {"out:99999999999999999999", false, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    plat::CaptureRequest request;
    std::string error;
    ASSERT_EQ(plat::ParseCaptureRequest(c.text, &request, &error), c.ok) << error;
    if (!c.ok) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    EXPECT_EQ(request.folder, c.folder);
    EXPECT_EQ(request.frames, c.frames);
  }
}

TEST(CaptureConversion, EveryDepthGivesTheColourItHolds) {
  for (int depth : {15, 16, 24, 32}) {
    SCOPED_TRACE(depth);
    auto s = test::MakeSurface(3, 2, depth, 6);
    ASSERT_TRUE(s);
    const plat::PixelFormat f = s->Format();
    ASSERT_EQ(s->Fill(nullptr, plat::PackColour(f, 255, 255, 255)), plat::Result::Ok);
    // White, full red and full blue are used because each channel is then either empty or full,
    // which 5-bit channels can hold exactly.
    test::SetPixel(*s, 2, 1, plat::PackColour(f, 255, 0, 0));
    test::SetPixel(*s, 0, 1, plat::PackColour(f, 0, 0, 255));
    std::vector<uint8_t> rgb;
    plat::ConvertToRgb(plat::PageView{s->Pixels(), s->Pitch(), 3, 2, f}, &rgb);
    // 3 x 2 pixels of 3 bytes make 18, so no row padding is carried over.
    ASSERT_EQ(rgb.size(), 18u);
    // The top row is white; the bottom row reads blue, white, red from left to right.
    const std::vector<uint8_t> want = {255, 255, 255, 255, 255, 255, 255, 255, 255,
                                       0,   0,   255, 255, 255, 255, 255, 0,   0};
    EXPECT_EQ(rgb, want);
  }
}

TEST(CapturePng, RoundTripsAndRejectsWhatIsNotAPng) {
  // The temporary file reserves a unique name and stays empty; the PNG goes beside it.
  const std::string dir = plat::MakeTempFile("capture-png");
  ASSERT_FALSE(dir.empty());
  const std::string path = dir + ".png";
  const std::vector<uint8_t> rgb = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  std::string error;
  ASSERT_TRUE(plat::WritePng(path, rgb.data(), 2, 2, &error)) << error;
  std::vector<uint8_t> back;
  int w = 0, h = 0;
  ASSERT_TRUE(plat::ReadPng(path, &back, &w, &h, &error)) << error;
  EXPECT_EQ(w, 2);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(back, rgb);
  EXPECT_FALSE(plat::ReadPng(dir, &back, &w, &h, &error));  // the empty temporary file
  EXPECT_FALSE(error.empty());
  std::filesystem::remove(path);
  std::filesystem::remove(dir);
}

}  // namespace
