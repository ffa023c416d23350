/*
 * Checks how the game type filters and rewrites the object records of a map, and what is then
 * counted and offered as spawn points. MapObjectTypeFor decides for one record, and the counts and
 * spawn points agree with its rules: team spawns turn into free-for-all ones outside capture the
 * orb.
 */
#include "game/maps/map_objects.h"

#include <gtest/gtest.h>

namespace {

TEST(MapObjectTypeFor, EachGameTypeKeepsAndRewritesItsOwn) {
  struct Case {
    uint32_t type, gameType;
    std::optional<uint32_t> becomes;
  };
  // An empty result means the record is dropped in that game type. Last man standing drops even
  // types that deathmatch keeps, such as 30.
  const Case kCases[] = {
      {1, kGameDeathmatch, 3},
      {2, kGameDeathmatch, 3},
      {3, kGameDeathmatch, 3},
      {28, kGameDeathmatch, std::nullopt},
      {29, kGameDeathmatch, std::nullopt},
      {5, kGameDeathmatch, 5},
      {30, kGameDeathmatch, 30},
      {1, kGameLastManStanding, 3},
      {2, kGameLastManStanding, 3},
      {4, kGameLastManStanding, std::nullopt},
      {30, kGameLastManStanding, std::nullopt},
      {1, kGameCaptureTheOrbType, 1},
      {2, kGameCaptureTheOrbType, 2},
      {28, kGameCaptureTheOrbType, 28},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(MapObjectTypeFor(c.type, c.gameType), c.becomes) << c.type << " in " << c.gameType;
}

TEST(CountMapObjects, CountsWhatTheGameTypeKeeps) {
  MapData map;
  // Four spawn points (one of type 1, two of type 2, one of type 3), both orb bases, two drones
  // (23 and 24) and a type 30.
  map.objects = {{1, 0, 0},  {2, 1, 0},  {2, 2, 0},  {3, 3, 0}, {28, 4, 0},
                 {29, 5, 0}, {23, 6, 0}, {24, 7, 0}, {30, 8, 0}};
  const MapObjectCounts dm = CountMapObjects(map, kGameDeathmatch);
  EXPECT_EQ(dm.freeForAllSpawns, 4);  // team spawn points count as free-for-all ones
  EXPECT_EQ(dm.team1Spawns + dm.team2Spawns, 0);
  EXPECT_EQ(dm.team2OrbBases, 0);  // orb bases skipped
  EXPECT_EQ(dm.drones, 2);
  const MapObjectCounts cto = CountMapObjects(map, kGameCaptureTheOrbType);
  EXPECT_EQ(cto.team1Spawns, 1);
  EXPECT_EQ(cto.team2Spawns, 2);
  EXPECT_EQ(cto.freeForAllSpawns, 1);
  EXPECT_EQ(cto.team2OrbBases, 1);
  const MapObjectCounts lms = CountMapObjects(map, kGameLastManStanding);
  EXPECT_EQ(lms.freeForAllSpawns, 4);
  EXPECT_EQ(lms.drones, 0);
}

TEST(MapSpawnPoints, AtCellCentresInFileOrder) {
  MapData map;
  // Type 5 is no spawn point, so two points remain. Cell 3 becomes 3 * 45 + 22.5 = 157.5, and cell
  // 10 becomes 472.5.
  map.objects = {{5, 0, 0}, {2, 3, 4}, {3, 10, 1}};
  const auto points = MapSpawnPoints(map, kGameDeathmatch);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0].type, 3u);
  EXPECT_FLOAT_EQ(points[0].position.x, 157.5f);
  EXPECT_FLOAT_EQ(points[0].position.y, 202.5f);
  EXPECT_FLOAT_EQ(points[1].position.x, 472.5f);
  // The same record keeps its team type 2 here, where deathmatch turned it into 3.
  EXPECT_EQ(MapSpawnPoints(map, kGameCaptureTheOrbType)[0].type, 2u);
}

}  // namespace
