// Regions: union, difference, intersection and exclusive-or, their boxes and rectangle lists,
// and the handle calls around them.
#include "platform/region.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi.h"

namespace {

using plat::Region;

// The fold starts from an empty region and adds one rectangle at a time through Union, so the
// inputs may overlap or touch and an empty list gives an empty region.
Region Rects(std::initializer_list<RECT> rects) {
  Region r;
  for (const RECT& x : rects) r = r.Union(Region(x));
  return r;
}

// Compares position by position, so the same rectangles in another order count as different. The
// size check comes first because the loop indexes b by a's length.
bool Same(const std::vector<RECT>& a, const std::vector<RECT>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].left != b[i].left || a[i].top != b[i].top || a[i].right != b[i].right || a[i].bottom != b[i].bottom) {
      return false;
    }
  }
  return true;
}

// Right and bottom edges are exclusive, so width is right minus left with no added one. A pixel
// covered by two rectangles would be counted twice, which is what lets the area check below detect
// overlap.
long Area(const Region& r) {
  long area = 0;
  for (const RECT& x : r.Rects()) area += (x.right - x.left) * (x.bottom - x.top);
  return area;
}

TEST(Regions, OperationsGiveTheExpectedRectangles) {
  const RECT a{0, 0, 10, 10}, b{5, 5, 15, 15};
  struct Case {
    const char* name;
    Region result;
    std::vector<RECT> rects;
    RECT box;
  };
  // The expected lists run in bands from top to bottom, and from left to right within a band. For
  // the union of a and b, rows 0-5 hold only a, rows 5-10 hold both and join to x 0-15, and rows
  // 10-15 hold only b from x 5 to 15, which gives three rectangles.
  const Case cases[] = {
      {"union", Region(a).Union(Region(b)), {{0, 0, 10, 5}, {0, 5, 15, 10}, {5, 10, 15, 15}}, {0, 0, 15, 15}},
      {"intersection", Region(a).Intersect(Region(b)), {{5, 5, 10, 10}}, {5, 5, 10, 10}},
      {"difference", Region(a).Subtract(Region(b)), {{0, 0, 10, 5}, {0, 5, 5, 10}}, {0, 0, 10, 10}},
      {"exclusive or",
       Region(a).Xor(Region(b)),
       {{0, 0, 10, 5}, {0, 5, 5, 10}, {10, 5, 15, 10}, {5, 10, 15, 15}},
       {0, 0, 15, 15}},
      {"hole",
       Region(RECT{0, 0, 9, 9}).Subtract(Region(RECT{3, 3, 6, 6})),
       {{0, 0, 9, 3}, {0, 3, 3, 6}, {6, 3, 9, 6}, {0, 6, 9, 9}},
       {0, 0, 9, 9}},
      {"disjoint intersection", Region(a).Intersect(Region(RECT{20, 20, 30, 30})), {}, {0, 0, 0, 0}},
      {"touching union merges", Region(RECT{0, 0, 5, 5}).Union(Region(RECT{5, 0, 9, 5})), {{0, 0, 9, 5}}, {0, 0, 9, 5}},
      {"stacked union merges", Region(RECT{0, 0, 5, 5}).Union(Region(RECT{0, 5, 5, 9})), {{0, 0, 5, 9}}, {0, 0, 5, 9}},
      {"empty rectangle", Region(RECT{4, 4, 4, 9}), {}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(Same(c.result.Rects(), c.rects));
    const RECT box = c.result.Bounds();
    // Each box is wrapped in a one-element list so that Same can compare it. Empty results are
    // expected to have the all-zero box.
    EXPECT_TRUE(Same({box}, {c.box}));
  }
}

TEST(Regions, AlgebraAgreesPixelByPixel) {
  // Pixel membership of the results against the definitions, over shapes with holes.
  const Region a = Rects({{0, 0, 12, 4}, {0, 4, 4, 12}, {8, 6, 14, 10}});
  const Region b = Rects({{2, 2, 10, 8}, {11, 0, 13, 13}});
  const Region u = a.Union(b), i = a.Intersect(b), d = a.Subtract(b), x = a.Xor(b);
  // Both shapes lie within x 0-14 and y 0-13, exclusive, so running from -1 to 14 also probes
  // pixels just outside every edge.
  for (long y = -1; y < 15; ++y) {
    for (long px = -1; px < 15; ++px) {
      const bool inA = a.Contains(px, y), inB = b.Contains(px, y);
      ASSERT_EQ(u.Contains(px, y), inA || inB) << px << "," << y;
      ASSERT_EQ(i.Contains(px, y), inA && inB) << px << "," << y;
      ASSERT_EQ(d.Contains(px, y), inA && !inB) << px << "," << y;
      ASSERT_EQ(x.Contains(px, y), inA != inB) << px << "," << y;
    }
  }
  // The rectangles never overlap: their areas add up to the pixel count.
  long count = 0;
  for (long y = -1; y < 15; ++y) {
    for (long px = -1; px < 15; ++px) count += u.Contains(px, y) ? 1 : 0;
  }
  // An overlap in the list would make the area larger than the count, and a gap would make it
  // smaller.
  EXPECT_EQ(Area(u), count);
  // Equal sets give equal lists whatever the order they were built in.
  EXPECT_TRUE(b.Union(a) == u);
}

TEST(RegionHandles, CombineReportsTheKindAndRefusesBadHandles) {
  HRGN a = plat::CreateRectRgn(0, 0, 10, 10);
  // Left 15 and right 5 are swapped into order, so the box checked below is 5, 5, 15, 15.
  HRGN b = plat::CreateRectRgn(15, 5, 5, 15);  // corners in any order
  HRGN out = plat::CreateRectRgn(0, 0, 0, 0);
  RECT box{};
  EXPECT_EQ(plat::GetRgnBox(b, &box), SIMPLEREGION);
  EXPECT_EQ(box.left, 5);
  EXPECT_EQ(box.bottom, 15);
  EXPECT_EQ(plat::CombineRgn(out, a, b, RGN_AND), SIMPLEREGION);
  EXPECT_EQ(plat::CombineRgn(out, a, b, RGN_OR), COMPLEXREGION);
  EXPECT_EQ(plat::CombineRgn(out, a, a, RGN_DIFF), NULLREGION);
  // From here on a holds the L-shaped remainder, 0,0,10,5 and 0,5,5,10, hence the two rectangles
  // expected below.
  EXPECT_EQ(plat::CombineRgn(a, a, b, RGN_DIFF), COMPLEXREGION);  // destination may be a source
  std::vector<RECT> rects;
  ASSERT_TRUE(plat::GetRegionRects(a, &rects));
  EXPECT_EQ(rects.size(), 2u);
  EXPECT_EQ(plat::CombineRgn(out, a, b, 99), RGN_ERROR);
  EXPECT_TRUE(plat::SetRectRgn(out, 1, 1, 3, 3));
  EXPECT_TRUE(plat::PtInRegion(out, 2, 2));
  // Pixel 3,3 lies on the exclusive right and bottom edges of the 1,1,3,3 rectangle.
  EXPECT_FALSE(plat::PtInRegion(out, 3, 3));
  // The shift by 10 moves x 1-3 to 11-13, which is why 12,2 is inside afterwards.
  EXPECT_EQ(plat::OffsetRgn(out, 10, 0), SIMPLEREGION);
  EXPECT_TRUE(plat::PtInRegion(out, 12, 2));

  EXPECT_TRUE(plat::DeleteObject(b));
  // a and out are still alive here, so the error can only come from the deleted source b.
  EXPECT_EQ(plat::CombineRgn(out, a, b, RGN_OR), RGN_ERROR);  // b is gone
  EXPECT_EQ(plat::GetRgnBox(b, &box), RGN_ERROR);
  EXPECT_FALSE(plat::DeleteObject(b));
  EXPECT_TRUE(plat::DeleteObject(a));
  EXPECT_TRUE(plat::DeleteObject(out));
}

}  // namespace
