/*
 * Checks the list of playable maps: which files of the map folder get an entry, what the entry
 * holds, and which map follows the current one. ListMaps silently leaves out what it cannot use,
 * while ScanMapFolder also raises a fatal error when nothing remains. The folder tests put their
 * own files into a WorkingFolder first.
 */
#include "game/maps/map_list.h"

#include <gtest/gtest.h>

#include <cstring>

#include "base/quit_request.h"
#include "tests/fixtures/message_queue.h"
#include "tests/game_maps/map_fixture.h"

namespace {

MapListEntry Entry(const char* path) {
  MapListEntry e;
  std::strncpy(e.path, path, sizeof e.path - 1);
  return e;
}

TEST(NextMapPath, ContinuesWithTheFirstAfterTheLast) {
  const std::vector<MapListEntry> maps = {Entry("maps//A.hxm"), Entry("maps//B.hxm"), Entry("maps//C.hxm")};
  struct Case {
    const char* current;
    const char* next;
  };
  // The last map wraps round to the first, and a current path that is not in the list, or is
  // empty, starts at the first too.
  const Case kCases[] = {
      {"maps//A.hxm", "maps//B.hxm"},
      {"maps//B.hxm", "maps//C.hxm"},
      {"maps//C.hxm", "maps//A.hxm"},
      {"maps//Gone.hxm", "maps//A.hxm"},
      {"", "maps//A.hxm"},
  };
  for (const auto& c : kCases) EXPECT_EQ(NextMapPath(maps, c.current), c.next) << c.current;
  // A list of one map returns that same map again.
  EXPECT_EQ(NextMapPath({Entry("maps//A.hxm")}, "maps//A.hxm"), "maps//A.hxm");
}

TEST(ListMaps, ListsReadableMapsAndSkipsTheRest) {
  WorkingFolder folder;
  maps::MapFile m = SmallMap();
  m.header.name = "A map whose name is longer than the thirty-one characters kept";
  m.header.minPlayers = 3;
  m.header.maxPlayers = 12;
  // Three different bytes, so a value cut short or read in the wrong byte order would show.
  m.header.listFlag = 0x10203;
  folder.Write("maps/Alpha.hxm", maps::Write(m));
  std::vector<uint8_t> badVersion = maps::Write(m);
  // Byte 7 holds the version, and only 2 is accepted.
  badVersion[7] = 3;
  folder.Write("maps/Broken.hxm", badVersion);
  folder.Write("maps/Empty.hxm", {});
  folder.Write("maps/NotAMap.txt", maps::Write(m));
  // "maps//" and this name do not fit the entry's 41 characters.
  folder.Write("maps/ThisNameIsFarTooLongForItsPathField.hxm", maps::Write(m));
  std::vector<MapListEntry> list = ListMaps();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_STREQ(list[0].path, "maps//Alpha.hxm");
  // Exactly 31 characters of the longer name remain.
  EXPECT_STREQ(list[0].name, "A map whose name is longer than");
  EXPECT_STREQ(list[0].minPlayers, "3");
  EXPECT_STREQ(list[0].maxPlayers, "12");
  EXPECT_EQ(list[0].listFlag, 0x10203u);
}

TEST(ListMaps, RefusesMapsWithTooManySectors) {
  WorkingFolder folder;
  std::vector<uint8_t> bytes = SmallMapBytes();
  // Byte 50 is the number of sectors across, one more here than the ten allowed.
  bytes[50] = 11;
  folder.Write("maps/Wide.hxm", bytes);
  MapListEntry entry;
  EXPECT_FALSE(ReadMapListEntry("Wide.hxm", &entry));
  EXPECT_TRUE(ListMaps().empty());
}

TEST(ScanMapFolder, NoMapsIsAFatalErrorBox) {
  WorkingFolder folder;
  folder.Write("maps/readme.txt", {});
  // The box's text always reaches stderr as "caption: text".
  ::testing::internal::CaptureStderr();
  EXPECT_TRUE(ScanMapFolder().empty());
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("ERROR: No maps found in Map directory"), std::string::npos) << said;
  EXPECT_TRUE(FatalErrorShown.load()) << "the run ends with a non-zero status";
  // Empties the message queue and then resets both global flags, so that the fatal error does not
  // reach the tests that follow.
  message_queue::Drain();
  QuitRequested = false;
  FatalErrorShown = false;
}

TEST(ScanMapFolder, MapsAreListedWithoutABox) {
  WorkingFolder folder;
  folder.Write("maps/One.hxm", SmallMapBytes());
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(ScanMapFolder().size(), 1u);
  EXPECT_EQ(::testing::internal::GetCapturedStderr().find("ERROR"), std::string::npos);
}

}  // namespace
