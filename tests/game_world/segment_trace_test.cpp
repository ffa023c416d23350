/*
 * Checks where a line across the map is stopped by blocks, whether a box overlaps one, and how a
 * block is made from its map record. TraceWorld owns the blocks and files them in the sector
 * lists, and its Trace passes the lists and the map size to TraceSegment. The end point goes in
 * and comes out: a blocked trace pulls it back to the hit, unless kTraceStopAtFirst is given, and
 * the details of the hit land in the TraceResult.
 */
#include "game/world/segment_trace.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/world/block.h"

namespace {

// A 2 x 1 sector map (1260 x 630) with blocks filed in the sectors their records name.
class TraceWorld {
public:
  TraceWorld() { sectors.Create(2, 1, 1260, 630); }
  // The caller names the sector, and nothing here checks that the box lies in it. The returned
  // pointer stays owned by blocks.
  Block* Add(uint32_t type, float left, float bottom, float right, float top, int sector) {
    MapBlockRecord r;
    r.type = type, r.left = left, r.bottom = bottom, r.right = right, r.top = top;
    r.centreX = (left + right) / 2, r.centreY = (top + bottom) / 2;
    r.halfWidth = (right - left) / 2, r.halfHeight = (top - bottom) / 2;
    blocks.push_back(CreateBlock(r));
    sectors.ListOf(sector)->Insert(blocks.back().get(), static_cast<uint8_t>(sector));
    return blocks.back().get();
  }
  // The direction is worked out from the end before the trace can shorten it.
  bool Trace(WorldPoint a, WorldPoint* b, uint32_t flags, TraceResult* r) {
    return TraceSegment(sectors, 1260, 630, a, b, {b->x - a.x, b->y - a.y}, flags, r);
  }
  SectorLists sectors;
  std::vector<std::unique_ptr<Block>> blocks;
};

TEST(TraceSegment, StopsAtTheEntryOfTheNearestBlock) {
  TraceWorld w;
  // Both blocks lie across y 150, with left edges at 300 and 200. The farther one is added first,
  // so the result must come from comparing distances and not from the order of adding.
  w.Add(38, 300, 100, 340, 200, 0);
  w.Add(35, 200, 100, 240, 200, 0);
  TraceResult r;
  WorldPoint end{500, 150};
  EXPECT_FALSE(w.Trace({100, 150}, &end, 0, &r));
  EXPECT_FLOAT_EQ(end.x, 200);  // shortened to the nearer block
  EXPECT_FLOAT_EQ(r.hit.x, 200);
  // Type 35 gives subtype 2 and material 1, where type 38 would give 0 and 2, so these two values
  // show which block was reported.
  EXPECT_EQ(r.subtype, 2u);
  EXPECT_EQ(r.material, 1u);
  // A segment that touches a block only at its far end is stopped at the entry point.
  end = {200, 150};
  EXPECT_FALSE(w.Trace({100, 150}, &end, 0, &r));
  EXPECT_FLOAT_EQ(end.x, 200);
  // Passing beside the blocks is clear and leaves the end.
  end = {500, 300};
  EXPECT_TRUE(w.Trace({100, 300}, &end, 0, &r));
  EXPECT_FLOAT_EQ(end.x, 500);
}

TEST(TraceSegment, StopAtFirstKeepsTheEnd) {
  TraceWorld w;
  w.Add(38, 300, 100, 340, 200, 0);
  TraceResult r;
  WorldPoint end{500, 150};
  EXPECT_FALSE(w.Trace({100, 150}, &end, kTraceStopAtFirst, &r));
  EXPECT_FLOAT_EQ(end.x, 500);
  EXPECT_FLOAT_EQ(r.hit.x, 300);
}

TEST(TraceSegment, BlocksOfTheEndSectorStopToo) {
  TraceWorld w;
  // This block is filed only in sector 1. The segment starts in sector 0 and ends at x 900, so the
  // block is found only if the sector of the end is searched as well.
  w.Add(38, 700, 100, 740, 200, 1);
  TraceResult r;
  WorldPoint end{900, 150};
  EXPECT_FALSE(w.Trace({100, 150}, &end, 0, &r));
  EXPECT_FLOAT_EQ(end.x, 700);
}

TEST(TraceSegment, OneWayBlocks) {
  struct Case {
    WorldPoint from, to;
    uint32_t flags;
    bool clear;
    // What TraceResult::oneWay must hold afterwards. It is separate from clear, as a trace can be
    // blocked and still be marked.
    uint8_t marked;
  };
  // Type 39 lets things through upward (0, 1).
  const Case kCases[] = {
      {{320, 50}, {320, 250}, kTraceOneWay, true, 1},       // along the pass direction
      {{320, 250}, {320, 50}, kTraceOneWay, false, 0},      // against it
      {{250, 150}, {400, 150}, kTraceOneWay, false, 0},     // across it: dot product 0
      {{320, 250}, {320, 50}, kTraceOneWayMark, false, 1},  // blocked and marked
      {{320, 50}, {320, 250}, 0, false, 0},                 // one-way not honoured: a wall
  };
  for (const auto& c : kCases) {
    TraceWorld w;
    w.Add(39, 300, 100, 340, 200, 0);
    TraceResult r;
    WorldPoint end = c.to;
    EXPECT_EQ(w.Trace(c.from, &end, c.flags, &r), c.clear) << c.from.x << "," << c.from.y << " flags " << c.flags;
    EXPECT_EQ(r.oneWay, c.marked) << c.from.x << "," << c.from.y << " flags " << c.flags;
  }
}

TEST(TraceSegment, PointsOutsideTheMapAreClampedIn) {
  TraceWorld w;
  // The wall fills the last 60 pixels of the map over its whole height. Neither end of the segment
  // lies in a sector until it is clamped, and the hit is still expected at the wall's left edge.
  w.Add(38, 1200, 0, 1260, 630, 1);
  TraceResult r;
  WorldPoint end{5000, 300};
  EXPECT_FALSE(w.Trace({-50, 300}, &end, 0, &r));
  EXPECT_FLOAT_EQ(end.x, 1200);
}

TEST(OverlapsBlock, ChecksTheSectorsOfTheBoxCorners) {
  TraceWorld w;
  w.Add(38, 640, 100, 700, 200, 1);
  GameObject mech(0, 0, nullptr);
  struct Case {
    float x;
    bool overlaps;
  };
  // The block spans x 640 to 700 and is filed in sector 1 alone. At 620 the centre is in sector 0,
  // but the right side reaches 640 and touching counts; at 600 it ends at 620 and misses. At 710
  // the left side is 690, at 730 it is 710.
  const Case kCases[] = {{620, true}, {600, false}, {710, true}, {730, false}};
  for (const auto& c : kCases) {
    mech.x = c.x, mech.y = 150, mech.halfWidth = mech.halfHeight = 20;
    mech.left = c.x - 20, mech.right = c.x + 20, mech.bottom = 130, mech.top = 170;
    EXPECT_EQ(OverlapsBlock(w.sectors, mech), c.overlaps) << c.x;
  }
}

TEST(CreateBlock, TakesItsPlaceAndKindFromTheRecord) {
  MapBlockRecord r;
  r.type = 42, r.top = 90, r.left = 0, r.bottom = 45, r.right = 45;
  r.centreX = 22.5f, r.centreY = 67.5f, r.halfWidth = 22.5f, r.halfHeight = 22.5f;
  auto b = CreateBlock(r);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->kind, 4u);
  EXPECT_EQ(b->subtype, 6u);
  EXPECT_EQ(b->active, 1);
  EXPECT_FLOAT_EQ(b->pass.x, 1);
  EXPECT_FLOAT_EQ(b->y, 67.5f);
  EXPECT_FLOAT_EQ(b->top, 90);
  // Map types 34 to 42 have a block kind; for another type the result is null and the caller has
  // to check it.
  r.type = 12;
  EXPECT_EQ(CreateBlock(r), nullptr);
}

}  // namespace
