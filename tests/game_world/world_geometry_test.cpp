#include "game/world/world_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/world/block_kinds.h"

namespace {

TEST(AreaDamage, HurtAndPushAtDistance) {
  struct Case {
    float distance, radius, damage, hurt;
  };
  const Case kCases[] = {
      {64, 128, 70, 35},  // half way out takes half
      {0, 128, 70, 70},   // at the centre: all of it
      {128, 128, 70, 0},  // at the edge: nothing
      {200, 128, 70, 0},  // beyond the radius a blast never heals
      {10, 0, 70, 0},     // a blast of no size hurts no one
  };
  for (const auto& c : kCases) EXPECT_FLOAT_EQ(AreaDamageHurt(c.distance, c.radius, c.damage), c.hurt) << c.distance;
}

TEST(AreaDamage, PushesAwayFromTheCentreAndNeverPulls) {
  // hurt / 4.2, at most 4.2: the 35 taken at 64 pixels pushes by the cap.
  const WorldPoint push = AreaDamagePush(AreaDamageHurt(64, 128, 70), {64, 0});
  EXPECT_FLOAT_EQ(push.x, 4.2f);
  EXPECT_FLOAT_EQ(push.y, 0);
  const WorldPoint diagonal = AreaDamagePush(8.4f, {-3, -4});
  EXPECT_FLOAT_EQ(diagonal.x, -2 * 0.6f);
  EXPECT_FLOAT_EQ(diagonal.y, -2 * 0.8f);
  // Distance 0 has no direction; outside the radius there is no hurt to push with.
  EXPECT_EQ(AreaDamagePush(70, {0, 0}).x, 0);
  EXPECT_EQ(AreaDamagePush(AreaDamageHurt(200, 128, 70), {200, 0}).x, 0);
  EXPECT_FALSE(std::isnan(AreaDamagePush(70, {0, 0}).y));
}

TEST(Telefrag, KillsWithinSixtyFourPixelsOnly) {
  struct Case {
    WorldPoint other;
    bool killed;
  };
  const Case kCases[] = {
      {{164, 100}, true},                                           // 64: 4096 < 4200
      {{165, 100}, false},                                          // 65: 4225
      {{100, 100}, true},  {{100, 35}, false}, {{140, 150}, true},  // 1600 + 2500 = 4100
  };
  for (const auto& c : kCases) EXPECT_EQ(IsTelefragged({100, 100}, c.other), c.killed) << c.other.x << "," << c.other.y;
}

TEST(ViewOrigin, StaysInsideTheMapWhenClamped) {
  struct Case {
    WorldPoint at;
    bool clamp;
    WorldPoint origin;
  };
  const Case kCases[] = {
      {{100, 100}, true, {0, 0}},
      {{1260, 945}, true, {748, 561}},
      {{2500, 1880}, true, {2520 - 1024, 1890 - 768}},
      {{100, 100}, false, {-412, -284}},
  };
  for (const auto& c : kCases) {
    WorldPoint o = ViewOrigin(c.at, 2520, 1890, c.clamp);
    EXPECT_FLOAT_EQ(o.x, c.origin.x);
    EXPECT_FLOAT_EQ(o.y, c.origin.y);
  }
}

TEST(SegmentIntersect, CrossingsAndMisses) {
  struct Case {
    WorldPoint a0, a1, b0, b1;
    bool crosses;
    WorldPoint at;
  };
  const Case kCases[] = {
      {{0, 0}, {10, 10}, {0, 10}, {10, 0}, true, {5, 5}},
      {{0, 0}, {10, 0}, {3.7f, -5}, {3.7f, 5}, true, {3, 0}},  // offsets truncate to whole pixels
      {{0, 0}, {10, 0}, {0, 5}, {10, 5}, false, {}},           // parallel
      {{0, 0}, {10, 0}, {10, -5}, {10, 5}, false, {}},         // touching an end is not crossing
      {{0, 0}, {4, 0}, {5, -5}, {5, 5}, false, {}},
  };
  for (const auto& c : kCases) {
    WorldPoint at;
    ASSERT_EQ(SegmentIntersect(c.a0, c.a1, c.b0, c.b1, &at), c.crosses);
    if (c.crosses) {
      EXPECT_FLOAT_EQ(at.x, c.at.x);
      EXPECT_FLOAT_EQ(at.y, c.at.y);
    }
  }
}

TEST(ClipSegmentToBox, EntryAndExitPoints) {
  const WorldBox box{20, 10, 10, 20};  // top, left, bottom, right
  struct Case {
    WorldPoint p0, p1;
    bool entry;
    bool hits;
    WorldPoint at;
  };
  const Case kCases[] = {
      {{0, 15}, {30, 15}, true, true, {10, 15}},
      {{0, 15}, {30, 15}, false, true, {20, 15}},
      {{0, 15}, {10, 15}, true, true, {10, 15}},  // touching the box only at its far end stops there
      {{0, 25}, {30, 25}, true, false, {}},       // passes above
      {{15, 0}, {15, 40}, true, true, {15, 10}},
      {{15, 15}, {15, 16}, true, true, {15, 15}},  // starting inside enters at once
  };
  for (const auto& c : kCases) {
    WorldPoint at;
    ASSERT_EQ(ClipSegmentToBox(c.p0, c.p1, box, &at, c.entry), c.hits) << c.p0.x << "," << c.p0.y;
    if (c.hits) {
      EXPECT_FLOAT_EQ(at.x, c.at.x);
      EXPECT_FLOAT_EQ(at.y, c.at.y);
    }
  }
}

TEST(SectorOfPoint, IndicesAreCheckedOnBothSides) {
  struct Case {
    float x, y;
    int sector;
  };
  const Case kCases[] = {
      {0, 0, 0},     {629.9f, 0, 0}, {630, 0, 1},   {0, 630, 4},  {2519, 1889, 11}, {-1, 0, -1}, {0, -0.5f, -1},
      {2520, 0, -1}, {0, 1890, -1},  {1e9f, 0, -1}, {NAN, 0, -1}, {-631, 700, -1},  // a negative column must not wrap
                                                                                    // into the previous row
  };
  for (const auto& c : kCases) EXPECT_EQ(SectorOfPoint(c.x, c.y, 4, 3), c.sector) << c.x << "," << c.y;
}

TEST(PickSpawnPoint, TeamPointsThenFreeForAllThenAnyThenTheCentre) {
  const SpawnPoint kMixed[] = {{1, {10, 10}}, {3, {30, 30}}, {1, {11, 11}}, {3, {31, 31}}};
  const SpawnPoint kTeamTwoOnly[] = {{2, {20, 20}}};
  struct Case {
    std::span<const SpawnPoint> points;
    int team;
    uint32_t random;
    WorldPoint at;
  };
  const Case kCases[] = {
      {kMixed, 1, 0, {10, 10}},       {kMixed, 1, 3, {11, 11}},
      {kMixed, 0, 1, {31, 31}},       {kMixed, 2, 0, {30, 30}},  // no team 2 points: free-for-all
      {kTeamTwoOnly, 1, 7, {20, 20}},                            // nothing else: any spawn point
      {kTeamTwoOnly, 0, 0, {20, 20}}, {{}, 0, 5, {1260, 945}},   // no spawn point at all: the map's centre
  };
  for (const auto& c : kCases) {
    WorldPoint at = PickSpawnPoint(c.points, c.team, c.random, 2520, 1890);
    EXPECT_FLOAT_EQ(at.x, c.at.x) << c.team << " " << c.random;
    EXPECT_FLOAT_EQ(at.y, c.at.y);
  }
}

TEST(BlockKinds, MapTypesGiveSubtypeMaterialAndPassDirection) {
  struct Case {
    uint32_t type, subtype, material;
    WorldPoint pass;
  };
  const Case kCases[] = {
      {34, 2, 2, {}},     {35, 2, 1, {}},      {36, 1, 2, {}},      {37, 1, 1, {}},     {38, 0, 2, {}},
      {39, 3, 2, {0, 1}}, {40, 4, 2, {0, -1}}, {41, 5, 2, {-1, 0}}, {42, 6, 2, {1, 0}},
  };
  for (const auto& c : kCases) {
    auto kind = BlockKindOfMapType(c.type);
    ASSERT_TRUE(kind) << c.type;
    EXPECT_EQ(kind->subtype, c.subtype);
    EXPECT_EQ(kind->material, c.material);
    EXPECT_EQ(kind->pass.x, c.pass.x);
    EXPECT_EQ(kind->pass.y, c.pass.y);
  }
  for (uint32_t bad : {0u, 33u, 43u, 0xFFFFFFFFu}) EXPECT_FALSE(BlockKindOfMapType(bad)) << bad;
}

TEST(BlockKinds, OneWayBlocksPassOnlyAlongTheirDirection) {
  const BlockKind up = *BlockKindOfMapType(39);
  EXPECT_TRUE(PassesOneWay(up, {0, 5}));
  EXPECT_FALSE(PassesOneWay(up, {0, -5}));
  EXPECT_FALSE(PassesOneWay(up, {5, 0}));  // across it: dot product 0 stops
}

}  // namespace
