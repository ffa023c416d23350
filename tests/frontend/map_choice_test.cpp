// The host's and the practice's choice of map: the host leaves out the maps whose path does not
// fit the server information, and the arrows stop at either end.
#include "frontend/map_choice.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

MapListEntry Map(const std::string& path) {
  MapListEntry entry;
  std::strncpy(entry.path, path.c_str(), sizeof entry.path - 1);
  return entry;
}

// "maps//" and a name of n characters.
MapListEntry MapOfLength(size_t n) { return Map("maps//" + std::string(n - 6, 'x')); }

TEST(MapChoice, TheHostOffersOnlyPathsOfAtMost31Characters) {
  EXPECT_TRUE(FitsServerInfo(MapOfLength(31)));
  EXPECT_FALSE(FitsServerInfo(MapOfLength(32)));
  EXPECT_FALSE(FitsServerInfo(MapOfLength(41)));
  EXPECT_TRUE(IsOffered(MapOfLength(41), MapOffer::All));
}

TEST(MapChoice, ArrowsSkipLeftOutMapsAndStopAtTheEnds) {
  const std::vector<MapListEntry> maps = {MapOfLength(40), Map("maps//A.hxm"), MapOfLength(35), Map("maps//B.hxm"),
                                          MapOfLength(41)};
  struct Case {
    const char* name;
    MapOffer offer;
    size_t current, previous, next;
  };
  const Case kCases[] = {
      {"host: the first offered map stops the way back", MapOffer::Hostable, 1, 1, 3},
      {"host: the last offered map stops the way on", MapOffer::Hostable, 3, 1, 3},
      {"practice: every map", MapOffer::All, 2, 1, 3},
      {"practice: first", MapOffer::All, 0, 0, 1},
      {"practice: last", MapOffer::All, 4, 3, 4},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(PreviousOfferedMap(maps, c.current, c.offer), c.previous) << c.name;
    EXPECT_EQ(NextOfferedMap(maps, c.current, c.offer), c.next) << c.name;
  }
  EXPECT_EQ(FirstOfferedMap(maps, 0, MapOffer::Hostable), 1u);
  EXPECT_EQ(FirstOfferedMap(maps, 0, MapOffer::All), 0u);
}

TEST(MapChoice, NoMapFitsGivesNone) {
  const std::vector<MapListEntry> maps = {MapOfLength(32), MapOfLength(41)};
  EXPECT_EQ(FirstOfferedMap(maps, 0, MapOffer::Hostable), kNoMap);
  EXPECT_EQ(FirstOfferedMap({}, 0, MapOffer::All), kNoMap);
}

}  // namespace
