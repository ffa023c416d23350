/*
 * Checks how game-style paths are turned into host files and how the file calls behave on good,
 * missing, odd, oversized and unreadable targets. The fixture builds a small game folder and makes
 * it the current directory, because the paths under test are relative. Tests change that folder
 * freely, but must leave it removable for the teardown. Failures are expected as return values,
 * with a reason in the error string where a call takes one, and not as exceptions.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/files.h"
#include "tests/fixtures/unprivileged.h"

namespace fs = std::filesystem;

class GamePaths : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folder; the
    // removal below clears what an earlier process with the same id left.
    root_ = fs::temp_directory_path() / ("hexarm_paths_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "textures");
    fs::create_directories(root_ / "Sounds");
    fs::create_directories(root_ / "maps");
    // Each file holds the single byte 'x', which the read and map tests rely on. The mixed case of
    // the names feeds the lookup and sorting tests.
    for (const char* f : {"textures/RADAR.tex", "Sounds/Lightning.wav", "maps/b.hxm", "maps/A.hxm", "maps/c.txt"})
      std::ofstream(root_ / f) << "x";
    old_ = fs::current_path();
    fs::current_path(root_);
  }
  void TearDown() override {
    // Leave the folder before deleting it, or the process would be left in a directory that no
    // longer exists and the next setup could not read its current path.
    fs::current_path(old_);
    fs::remove_all(root_);
  }
  fs::path root_, old_;
};

TEST_F(GamePaths, ResolvesSeparatorsAndCase) {
  // Both kinds of slash separate, and doubled ones count once. Each part takes the spelling found
  // on disk, so SOUNDS becomes Sounds; a part that is not found keeps the spelling it was given.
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
  // Two dots are refused only as a whole path part, so "a..b.tex" passes while "maps\.." fails
  // although it would stay inside the game folder. A drive letter is refused even without a slash
  // after it.
  struct Case {
    const char* path;
    bool ok;
  } cases[] = {
      {"maps\\arena.hxm", true}, {"textures\\a.tex", true}, {"a..b.tex", true}, {"/etc/passwd", false},
      {"\\windows\\x", false},   {"C:\\x.tex", false},      {"c:x", false},     {"..\\x", false},
      {"maps/../../x", false},   {"maps\\..", false},       {"", false},
  };
  for (const auto& c : cases) {
    std::string err;
    EXPECT_EQ(plat::CheckDataPath(c.path, &err), c.ok) << c.path;
    // The error text is set exactly when the path is refused.
    EXPECT_EQ(err.empty(), c.ok) << c.path;
  }
}

TEST_F(GamePaths, ListsMatchingFilesSorted) {
  // The pattern ignores case and leaves out c.txt. A folder lists its entries in no fixed order,
  // so the sorting has to come from ListFiles.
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
  // The same object is opened again, and the failure must name the file that was asked for.
  EXPECT_FALSE(m.Open("maps\\none.hxm", &err));
  EXPECT_NE(err.find("none.hxm"), std::string::npos);
}

// Each way a data file can be something else: reading, mapping and opening it end at once
// with a reason, and never follow a FIFO or a device into a wait or an endless read.
TEST_F(GamePaths, FilesThatAreNotRegularAreRefusedWithoutBlocking) {
  struct Case {
    const char* what;
    // The assertion inside a maker returns from the maker only, so the checks below still run
    // after a failed mkfifo.
    void (*make)(const fs::path& p);
    const char* reason;
  };
  const Case cases[] = {
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "not a regular file"},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "not a regular file"},
      {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "not a regular file"},
      {"a symlink loop", [](const fs::path& p) { fs::create_symlink(p.filename(), p); }, "Too many levels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path path = root_ / "Sounds" / "odd.wav";
    // This removes a link itself and not its target, so it also works for the loop and for
    // /dev/zero.
    fs::remove_all(path);
    c.make(path);
    std::vector<uint8_t> bytes;
    std::string err;
    EXPECT_FALSE(plat::ReadWholeFile("sounds\\odd.wav", &bytes, &err));
    EXPECT_NE(err.find(c.reason), std::string::npos) << err;
    plat::MappedFile m;
    err.clear();
    EXPECT_FALSE(m.Open("sounds\\odd.wav", &err));
    EXPECT_NE(err.find(c.reason), std::string::npos) << err;
    // These two calls give no reason, only a null handle and a size of -1.
    EXPECT_EQ(plat::OpenFile("sounds\\odd.wav", "rb"), nullptr);
    EXPECT_EQ(plat::FileSize("sounds\\odd.wav"), -1);
    fs::remove_all(path);
  }
}

TEST_F(GamePaths, WholeFileReadsStopAtTheirCap) {
  struct Case {
    uintmax_t size;
    size_t cap;
    bool read;
  };
  // The cap is inclusive: 4096 bytes pass a cap of 4096 and 4097 do not. The 3 GiB file must be
  // refused without reading it in.
  const Case cases[] = {{4096, 4096, true}, {4097, 4096, false}, {uintmax_t{3} << 30, size_t{1} << 20, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    const fs::path path = root_ / "maps" / "big.hxm";
    // resize_file needs an existing file, so an empty one is made first.
    std::ofstream(path).close();
    fs::resize_file(path, c.size);  // sparse: takes no room on disk
    std::vector<uint8_t> bytes;
    std::string err;
    EXPECT_EQ(plat::ReadWholeFile("maps\\big.hxm", &bytes, &err, c.cap), c.read) << err;
    // A refused read leaves no partial data behind.
    EXPECT_EQ(bytes.size(), c.read ? c.size : 0u);
    if (!c.read) {
      EXPECT_NE(err.find("is larger than the " + std::to_string(c.cap) + " bytes"), std::string::npos) << err;
    }
    fs::remove(path);
  }
}

// A folder the program cannot enter or list: every call reports it, none throws.
TEST_F(GamePaths, FileCallsDoNotThrowOnFoldersTheyCannotRead) {
  unprivileged::GiveTo(root_ / "maps");
  // Permission bits do not hold back root, so the calls below go through unprivileged::Run.
  fs::permissions(root_ / "maps", fs::perms::none);
  EXPECT_TRUE(unprivileged::Run([] {
    try {
      std::vector<uint8_t> bytes;
      std::string err;
      // The upper-case name can only be matched by listing the folder, which is what fails here.
      // The chain stops at the first call that gets through.
      const bool refused = plat::ListFiles("maps", "*").empty() && !plat::ReadWholeFile("MAPS\\B.HXM", &bytes, &err) &&
                           !plat::FileExists("maps\\b.hxm") && plat::FileSize("maps\\b.hxm") == -1;
      if (!refused) std::fprintf(stderr, "a call saw into the folder (%s)\n", err.c_str());
      return refused;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "threw: %s\n", e.what());
      return false;
    }
  }));
  // Without its permissions back, the folder could not be emptied by the teardown.
  fs::permissions(root_ / "maps", fs::perms::owner_all);
}
