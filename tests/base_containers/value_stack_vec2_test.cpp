/*
 * Checks a fixed-capacity value stack and the Vec2 length helpers. The stack calls return true on
 * failure, as on an empty, full or null stack; the normalizing calls return the old length, which
 * is 0 for a zero vector.
 */
#include <gtest/gtest.h>

#include "base/containers/value_stack.h"
#include "base/containers/vec2.h"

namespace {

TEST(ValueStack, PushPopPeekBounds) {
  ValueStack* s = ValueStackCreate(2);
  uint32_t v = 0;
  EXPECT_TRUE(ValueStackPop(s, &v));
  EXPECT_TRUE(ValueStackPeek(s, &v));
  EXPECT_FALSE(ValueStackPush(s, 1));
  EXPECT_FALSE(ValueStackPush(s, 2));
  EXPECT_TRUE(ValueStackPush(s, 3));
  EXPECT_FALSE(ValueStackPeek(s, &v));
  EXPECT_EQ(v, 2u);
  EXPECT_FALSE(ValueStackPop(s, &v));
  EXPECT_EQ(v, 2u);
  ValueStackClear(s);
  EXPECT_TRUE(ValueStackPop(s, &v));
  EXPECT_TRUE(ValueStackPush(nullptr, 1));
  ValueStackDestroy(&s);
  EXPECT_EQ(s, nullptr);
}

TEST(Vec2, ClampNormalizeProjectTable) {
  struct Case {
    Vec2 v;
    float maximum;
    Vec2 clamped;
  };
  // Lengths 5, 5, 0 and 10: only a vector longer than the maximum is scaled, so {-6, 8} is halved
  // to reach 5.
  const Case kCases[] = {{{3, 4}, 5, {3, 4}}, {{3, 4}, 2.5f, {1.5f, 2}}, {{0, 0}, 1, {0, 0}}, {{-6, 8}, 5, {-3, 4}}};
  for (const Case& c : kCases) {
    Vec2 v = c.v;
    Vec2ClampLength(v, c.maximum);
    EXPECT_FLOAT_EQ(v.x, c.clamped.x);
    EXPECT_FLOAT_EQ(v.y, c.clamped.y);
  }
  Vec2 v{3, 4};
  EXPECT_FLOAT_EQ(Vec2Normalize(v), 5);
  EXPECT_FLOAT_EQ(v.x, 0.6f);
  Vec2 zero{}, out{1, 1};
  EXPECT_EQ(Vec2Normalize(zero), 0);
  EXPECT_EQ(Vec2Normalized(zero, out), 0);
  EXPECT_EQ(out.x, 0);
  EXPECT_EQ(out.y, 0);
  EXPECT_FLOAT_EQ(Vec2Normalized({0, -2}, out), 2);
  EXPECT_FLOAT_EQ(out.y, -1);
  // The first vector is the axis: 6 / 4 times {2, 0} gives {3, 0}.
  Vec2Project({2, 0}, {3, 5}, out);
  EXPECT_FLOAT_EQ(out.x, 3);
  EXPECT_FLOAT_EQ(out.y, 0);
}

}  // namespace
