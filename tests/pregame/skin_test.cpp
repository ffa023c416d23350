/*
 * Checks the loading of skin pictures, the choice of skin by screen width and the window region
 * cut from a picture. Each picture is written as a real 24-bit file into a folder named after the
 * process, then read back through Bitmap::Load, and the region test builds its shape from a
 * picture loaded that way.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "formats/bmp/bmp.h"
#include "pregame/skin_shape.h"

namespace {

namespace fs = std::filesystem;
constexpr uint32_t kGreen = 0x00FF00;

class Skin : public ::testing::Test {
protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("hexarm_skin_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Write(const char* name, const bmp::Image& image) {
    const auto bytes = bmp::Write24(image);
    const auto path = (dir_ / name).string();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a caller opens the path.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  fs::path dir_;
};

TEST_F(Skin, LoadingReplacesThePictureAndAFailureKeepsIt) {
  Bitmap skin(0, 0, 4);
  ASSERT_TRUE(skin.Load(Write("a.bmp", {2, 1, {0x010203, 0x040506}})));
  ASSERT_TRUE(skin.Load(Write("b.bmp", {1, 2, {0x0A0B0C, 0x0D0E0F}})));
  EXPECT_EQ(skin.Width(), 1u);
  EXPECT_EQ(skin.Height(), 2u);
  EXPECT_EQ(skin.Row(1)[0], 0x0D0E0Fu);
  // The file has the right two-letter signature but no usable header, so it must fail later than a
  // missing file does, and both must leave the picture from b.bmp in place.
  std::ofstream(dir_ / "bad.bmp") << "BM but nothing more";
  for (const char* name : {"bad.bmp", "missing.bmp"}) {
    EXPECT_FALSE(skin.Load((dir_ / name).string())) << name;
    EXPECT_EQ(skin.Width(), 1u) << name;
    EXPECT_EQ(skin.Row(0)[0], 0x0A0B0Cu) << name;
  }
  // Load refuses even a valid file when the bitmap was made with 3 instead of 4.
  Bitmap wrongDepth(0, 0, 3);
  EXPECT_FALSE(wrongDepth.Load(Write("c.bmp", {1, 1, {0}})));
}

TEST_F(Skin, TheScreenWidthChoosesTheFileAndTheLayoutOrigin) {
  struct Case {
    int width;
    std::string file;
    int x, y;
  };
  // The limits are inclusive: 640 and 800 still belong to the smaller skin, and one pixel more
  // moves to the next.
  const Case kCases[] = {{640, "mech3.bmp", 5, 5},
                         {641, "mech.bmp", 132, 199},
                         {800, "mech.bmp", 132, 199},
                         {801, "mech2.bmp", 173, 249},
                         {1024, "mech2.bmp", 173, 249}};
  for (const auto& c : kCases) {
    const SkinChoice s = ChooseSkin(c.width);
    EXPECT_EQ(s.file, c.file) << c.width;
    EXPECT_EQ(s.originX, c.x) << c.width;
    EXPECT_EQ(s.originY, c.y) << c.width;
  }
}

TEST_F(Skin, TheWindowShapeIsEveryRowsRunsOfNonKeyPixels) {
  // G is one step of green away from the key colour, so it must count as part of the window: the
  // match is exact.
  constexpr uint32_t k = kGreen, R = 0xFF0000, G = 0x00FE00;
  // Row 0 starts with a non-key pixel, row 1 is all key, row 2 has two runs, one at its end.
  Bitmap skin(0, 0, 4);
  ASSERT_TRUE(skin.Load(Write("shape.bmp", {4, 3, {R, R, k, k, k, k, k, k, k, G, k, R}})));
  HRGN region = SkinRegion(skin, kSkinKeyColour);
  struct Case {
    long x, y;
    bool inside;
  };
  // Row 2 reads k, G, k, R, giving runs from 1 to 2 and from 3 to 4 with the right edge excluded;
  // so x = 3 is inside and x = 4 is not.
  const Case kCases[] = {{0, 0, true}, {1, 0, true},  {2, 0, false}, {0, 1, false}, {3, 1, false},
                         {1, 2, true}, {2, 2, false}, {3, 2, true},  {0, 2, false}, {4, 2, false}};
  for (const auto& c : kCases) EXPECT_EQ(plat::PtInRegion(region, c.x, c.y), c.inside) << c.x << "," << c.y;
  plat::DeleteObject(region);
}

}  // namespace
