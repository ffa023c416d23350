// What the join screen checks: its list's bounds, the map a peer names and the typed address.
#include "frontend/join_checks.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "frontend/dotted_quad.h"
#include "platform/socket.h"
#include "tests/game_maps/working_folder.h"

namespace {

// The count of answers is held between 0 and 50, and the scroll between 0 and rows - 5, as five
// rows are shown. With 12 rows a scroll of 9 becomes 7; with 120 answers only 50 rows count, so 80
// becomes 45. Lists shorter than a page stay at 0.
TEST(JoinList, RowCountScrollAndRowsStayWithinTheTable) {
  struct Case {
    const char* name;
    int16_t found;
    int16_t rows;
    int16_t scroll;
    int16_t clamped;
  };
  const Case kCases[] = {
      {"no server", 0, 0, 3, 0},
      {"a short list does not scroll", 4, 4, 1, 0},
      {"the last page ends at the last row", 12, 12, 9, 7},
      {"more than 50 answers fill 50 rows", 120, 50, 80, 45},
      {"a count below 0 fills none", -3, 0, -2, 0},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(JoinRowCount(c.found), c.rows) << c.name;
    EXPECT_EQ(ClampJoinScroll(c.scroll, c.found), c.clamped) << c.name;
  }
}

// The last row pairs a scroll of 45 with 200 rows: the count is held to 50 here too, so the scroll
// stays at 45.
TEST(JoinList, ScrollingStopsAtTheFirstRowAndWhenTheLastRowIsTheFifthShown) {
  struct Case {
    int16_t scroll, rows, down, up;
  };
  const Case kCases[] = {{0, 0, 0, 0}, {0, 5, 0, 0}, {0, 6, 1, 0}, {1, 6, 1, 0}, {44, 50, 45, 43}, {45, 200, 45, 44}};
  for (const Case& c : kCases) {
    EXPECT_EQ(ScrollJoinListDown(c.scroll, c.rows), c.down) << c.scroll << " of " << c.rows;
    EXPECT_EQ(ScrollJoinListUp(c.scroll), c.up) << c.scroll;
  }
}

// The index is the scroll plus the row clicked on the page. 45 + 4 = 49 is the last of the 50
// rows; 46 + 4 = 50 falls outside and gives -1, as does a negative sum.
TEST(JoinList, AClickedRowIsInTheTable) {
  EXPECT_EQ(JoinRowIndex(45, 4), 49);
  EXPECT_EQ(JoinRowIndex(46, 4), -1);
  EXPECT_EQ(JoinRowIndex(0, 0), 0);
  EXPECT_EQ(JoinRowIndex(-1, 0), -1);
}

// A maps folder with a real map, a FIFO, a device and a folder under map names, all listed.
class PeerMapPath : public testing::Test {
protected:
  // The first Write must come before the calls that use relative paths, since they need the maps
  // folder to exist.
  void SetUp() override {
    folder.Write("maps/Real.hxm", {1, 2, 3});
    folder.Write("elsewhere/Real.hxm", {1, 2, 3});
    ASSERT_EQ(mkfifo("maps/Pipe.hxm", 0600), 0);
    // A link gives a device under a map name without the rights that making a device node takes.
    // The check has to judge what the link leads to.
    std::filesystem::create_symlink("/dev/zero", "maps/Zero.hxm");
    std::filesystem::create_directory("maps/Folder.hxm");
    // Even the path with no file and the one that leaves the folder are listed, so their refusal
    // cannot come from the list and must come from the checks on the name and the file.
    for (const char* path : {"maps//Real.hxm", "maps//Pipe.hxm", "maps//Zero.hxm", "maps//Folder.hxm", "maps//Gone.hxm",
                             "maps//../elsewhere/Real.hxm"}) {
      MapListEntry entry;
      std::strncpy(entry.path, path, sizeof entry.path - 1);
      maps.push_back(entry);
    }
  }

  WorkingFolder folder;
  std::vector<MapListEntry> maps;
};

// Three conditions must hold together: the exact text is in the list, a bare name follows
// "maps//", and a regular file is there. "maps/Real.hxm" reaches the same file but differs from
// the listed text, and "maps//../elsewhere/Real.hxm" is listed and real but not a bare name.
TEST_F(PeerMapPath, OnlyABareListedNameOfARegularFileIsALocalMap) {
  struct Case {
    const char* path;
    bool local;
  };
  const Case kCases[] = {
      {"maps//Real.hxm", true},
      {"maps//Pipe.hxm", false},    // a FIFO would block the open
      {"maps//Zero.hxm", false},    // a device
      {"maps//Folder.hxm", false},  // a folder
      {"maps//Gone.hxm", false},    // listed but no file
      {"maps//../elsewhere/Real.hxm", false},
      {"maps//Other.hxm", false},  // not listed
      {"elsewhere/Real.hxm", false},
      {"maps/Real.hxm", false},
      {"maps//", false},
      {"maps//sub\\Real.hxm", false},
      {"/etc/passwd", false},
      {"", false},
  };
  for (const Case& c : kCases) EXPECT_EQ(IsLocalMap(c.path, maps), c.local) << c.path;
  EXPECT_FALSE(IsLocalMap(nullptr, maps));
}

TEST(JoinAddress, ValidDottedQuadsThatGiveAJoinableAddress) {
  struct Case {
    const char* text;
    int dottedQuad;  // IsValidDottedQuad as it stands
    bool joinable;
  };
  const Case kCases[] = {
      {"192.168.0.1", 1, true},      {"10.0.0.2", 1, true},   {"192.168.0", 0, false},
      {"1..2.3.4", 0, false},        {"256.1.1.1", 0, false}, {"1.2.3.4.5", 1, false},  // inet_addr refuses five parts
      {".1.2.3", 1, false},          {"1.2.3.", 1, false},    {"0.0.0.0", 1, false},
      {"255.255.255.255", 1, false}, {"a.b.c.d", 0, false},   {"", 0, false},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(IsValidDottedQuad(c.text), c.dottedQuad) << c.text;
    uint32_t address = 0;
    EXPECT_EQ(ReadJoinAddress(c.text, &address), c.joinable) << c.text;
  }
  uint32_t address = 0;
  // Compares the stored value as well, so that the four parts are known to land in the order
  // MakeAddress gives them.
  ASSERT_TRUE(ReadJoinAddress("192.168.0.1", &address));
  EXPECT_EQ(address, plat::MakeAddress(192, 168, 0, 1));
}

}  // namespace
