#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/files.h"

namespace fs = std::filesystem;

class GamePaths : public ::testing::Test {
protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("hexarm_paths_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "textures");
    fs::create_directories(root_ / "Sounds");
    fs::create_directories(root_ / "maps");
    for (const char* f : {"textures/RADAR.tex", "Sounds/Lightning.wav", "maps/b.hxm", "maps/A.hxm", "maps/c.txt"})
      std::ofstream(root_ / f) << "x";
    old_ = fs::current_path();
    fs::current_path(root_);
  }
  void TearDown() override {
    fs::current_path(old_);
    fs::remove_all(root_);
  }
  fs::path root_, old_;
};

TEST_F(GamePaths, ResolvesSeparatorsAndCase) {
  struct Case {
    const char* game;
    const char* host;
  } cases[] = {
      {"textures\\RADAR.tex", "textures/RADAR.tex"},
      {"textures\\radar.TEX", "textures/RADAR.tex"},
      {"sounds//Lightning.wav", "Sounds/Lightning.wav"},
      {"SOUNDS\\\\lightning.wav", "Sounds/Lightning.wav"},
      {"maps//b.hxm", "maps/b.hxm"},
      {"textures\\missing.tex", "textures/missing.tex"},
      {"nowhere\\x\\y", "nowhere/x/y"},
  };
  for (const auto& c : cases) EXPECT_EQ(plat::ResolvePath(c.game), c.host) << c.game;
  EXPECT_TRUE(plat::FileExists("TEXTURES\\radar.tex"));
}

TEST_F(GamePaths, DataPathsRefuseEscapes) {
  struct Case {
    const char* path;
    bool ok;
  } cases[] = {
      {"maps\\arena.hxm", true},  {"textures\\a.tex", true},     {"a..b.tex", true},
      {"/etc/passwd", false},     {"\\windows\\x", false},       {"C:\\x.tex", false},
      {"c:x", false},             {"..\\x", false},              {"maps/../../x", false},
      {"maps\\..", false},        {"", false},
  };
  for (const auto& c : cases) {
    std::string err;
    EXPECT_EQ(plat::CheckDataPath(c.path, &err), c.ok) << c.path;
    EXPECT_EQ(err.empty(), c.ok) << c.path;
  }
}

TEST_F(GamePaths, ListsMatchingFilesSorted) {
  auto names = plat::ListFiles("maps", "*.HXM");
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0], "A.hxm");
  EXPECT_EQ(names[1], "b.hxm");
  EXPECT_TRUE(plat::ListFiles("nothere", "*").empty());
}

TEST_F(GamePaths, ReadsAndMapsWholeFiles) {
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(plat::ReadWholeFile("maps\\b.hxm", &bytes));
  EXPECT_EQ(bytes, std::vector<uint8_t>{'x'});
  plat::MappedFile m;
  ASSERT_TRUE(m.Open("Maps\\A.HXM"));
  ASSERT_EQ(m.Size(), 1u);
  EXPECT_EQ(m.Data()[0], 'x');
  std::string err;
  EXPECT_FALSE(m.Open("maps\\none.hxm", &err));
  EXPECT_NE(err.find("none.hxm"), std::string::npos);
}
