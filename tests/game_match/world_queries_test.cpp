// The loaded map's sector grid as the match uses it through Game: traces and overlaps against
// its blocks, filing a mech by its box, and taking finished objects out of the world.
#include "tests/game_match/match_fixture.h"

namespace {

// The small map: one sector (630 x 630), one block over the cell (0-45, 45-90).
class WorldQueriesTest : public MatchTest {
protected:
  void StartSmallMap() {
    folder->Write("maps/Small.hxm", SmallMapBytes());
    MakeGame();
    MatchSettings settings = Practice("maps//Small.hxm");
    game->spectatorRequest = 1;
    ASSERT_TRUE(game->StartMatch(settings, nullptr));
  }
};

void PlaceBox(GameObject& o, float x, float y, float half) {
  o.x = x, o.y = y;
  o.left = x - half, o.right = x + half, o.bottom = y - half, o.top = y + half;
  o.halfWidth = o.halfHeight = half;
}

TEST_F(WorldQueriesTest, TracesAndOverlapsMeetTheMapsBlocks) {
  StartSmallMap();
  struct Case {
    const char* what;
    WorldPoint start, end;
    bool clear;
    WorldPoint endAfter;  // where the segment ends once the trace has shortened it
  };
  const Case kCases[] = {
      {"into the block from the right", {200, 67}, {10, 67}, false, {45, 67}},
      {"across open floor", {200, 200}, {300, 300}, true, {300, 300}},
      {"past the block's top", {10, 200}, {10, 100}, true, {10, 100}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    WorldPoint end = c.end;
    TraceResult result;
    const WorldPoint direction{c.end.x - c.start.x, c.end.y - c.start.y};
    EXPECT_EQ(game->TraceSegment(c.start, &end, direction, 0, &result), c.clear);
    EXPECT_FLOAT_EQ(end.x, c.endAfter.x);
    EXPECT_FLOAT_EQ(end.y, c.endAfter.y);
    if (!c.clear) {
      EXPECT_EQ(result.subtype, 0u);  // map type 38
      EXPECT_EQ(result.material, 2u);
    }
  }
  GameObject probe(kKindProjectile, 0, nullptr);
  PlaceBox(probe, 50, 60, 10);
  EXPECT_TRUE(game->OverlapsBlock(probe));
  PlaceBox(probe, 300, 300, 10);
  EXPECT_FALSE(game->OverlapsBlock(probe));
}

TEST_F(WorldQueriesTest, AMechWhoseBoxLeavesTheMapDies) {
  StartSmallMap();
  struct WatchedMech : GameObject {
    WatchedMech() : GameObject(kKindMech, 0, nullptr) {}
    void Die(int8_t reason) override { deaths.push_back(reason); }
    std::vector<int8_t> deaths;
  };
  WatchedMech mech;
  PlaceBox(mech, 300, 300, 20);
  game->UpdateSectors(&mech);
  EXPECT_TRUE(mech.deaths.empty());
  EXPECT_EQ(game->sectors.ListOf(0)->Head(), &mech);
  PlaceBox(mech, 15, 300, 20);  // its left edge is off the map
  game->UpdateSectors(&mech);
  EXPECT_EQ(mech.deaths, std::vector<int8_t>{1});
  game->UnlinkFromSectors(&mech, false);
  EXPECT_EQ(ObjectList::LinksOf(&mech, 0), nullptr);
  EXPECT_NE(game->sectors.ListOf(0)->Head(), &mech);
}

TEST_F(WorldQueriesTest, FinishedObjectsLeaveTheWorldForThePool) {
  StartSmallMap();
  const int shots = ObjectPool::ListOf(kKindProjectile, 0);
  const size_t freeShots = game->objectPool.FreeCount(shots);
  const uint32_t listed = game->objectList.Count();
  GameObject* shot = game->objectPool.Acquire(kKindProjectile, 0);
  ASSERT_NE(shot, nullptr);
  PlaceBox(*shot, 300, 300, 4);
  game->objectList.Insert(shot, kMainChain);
  game->InsertInSector(shot);
  ASSERT_EQ(game->sectors.ListOf(0)->Head(), shot);

  // Without release it only leaves its sectors.
  EXPECT_EQ(game->UnlinkFromSectors(shot, false), nullptr);
  EXPECT_EQ(ObjectList::LinksOf(shot, 0), nullptr);
  EXPECT_EQ(game->objectList.Count(), listed + 1);

  // With release it leaves the list too; the walk goes on from the list's new head.
  game->InsertInSector(shot);
  EXPECT_EQ(game->objectList.Head(), shot);  // a projectile sorts before map features and blocks
  GameObject* goOnFrom = game->UnlinkFromSectors(shot, true);
  EXPECT_EQ(goOnFrom, game->objectList.Head());
  EXPECT_NE(game->objectList.Head(), shot);
  EXPECT_EQ(game->objectList.Count(), listed);
  EXPECT_EQ(ObjectList::LinksOf(shot, 0), nullptr);
  EXPECT_EQ(game->objectPool.FreeCount(shots), freeShots);
  EXPECT_EQ(shot->active, 0);
}

}  // namespace
