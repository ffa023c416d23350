/*
 * Drives a SortedIdArray through inserts, searches, removals and growth, and reads it back through
 * Count and At. Ids stand in descending unsigned order with a 0 after the last one, so 0 marks the
 * end and inserting it changes nothing.
 */
#include "base/containers/sorted_id_array.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<uint32_t> Ids(const SortedIdArray& a) {
  std::vector<uint32_t> v;
  for (int32_t i = 0; i < a.Count(); ++i) v.push_back(a.At(i));
  return v;
}

TEST(SortedIdArray, InsertKeepsDescendingOrderWithoutDuplicates) {
  SortedIdArray a;
  EXPECT_EQ(a.Capacity(), 0);
  EXPECT_EQ(a.Index(0), 0);  // the terminating 0 of the empty array
  a.Insert(5);
  EXPECT_EQ(a.Capacity(), 300);
  a.Insert(9);
  a.Insert(7);
  EXPECT_EQ(Ids(a), (std::vector<uint32_t>{9, 7, 5}));
  a.Insert(7);
  EXPECT_EQ(Ids(a), (std::vector<uint32_t>{9, 7, 5}));
  EXPECT_EQ(a.At(3), 0u);
  a.Insert(0xFFFFFFF0u);  // unsigned order: the largest id comes first
  EXPECT_EQ(a.At(0), 0xFFFFFFF0u);
  a.Insert(0);
  EXPECT_EQ(a.Count(), 4);
}

TEST(SortedIdArray, SearchesTable) {
  SortedIdArray a;
  for (uint32_t id : {40u, 10u, 30u, 20u}) a.Insert(id);
  struct Case {
    uint32_t id;
    bool contained;
    int32_t index;
  };
  // The ids lie as 40 30 20 10, so searching for 0 finds the terminator at index 4, which Contains
  // does not count as an id. Other missing ids give -1.
  const Case kCases[] = {{40, true, 0}, {30, true, 1}, {10, true, 3}, {25, false, -1}, {50, false, -1}, {0, false, 4}};
  for (const Case& c : kCases) {
    EXPECT_EQ(a.Contains(c.id), c.contained) << c.id;
    EXPECT_EQ(a.Index(c.id), c.index) << c.id;
  }
}

TEST(SortedIdArray, RemoveKeepsTheCursorOnItsItem) {
  struct Case {
    int32_t cursor;
    uint32_t removed;
    int32_t cursorAfter;
  };
  // ids 50 40 30 20 10 at indexes 0..4
  const Case kCases[] = {{3, 40, 2}, {1, 40, 0}, {0, 40, 0}, {1, 20, 1}, {2, 99, 2}};
  // Removing 40 at index 1 moves a cursor on 20 from 3 to 2. A cursor on 40 itself steps back to
  // 0, and cursors before the removed id stay.
  for (const Case& c : kCases) {
    SortedIdArray a;
    for (uint32_t id : {10u, 20u, 30u, 40u, 50u}) a.Insert(id);
    a.SetCursor(c.cursor);
    a.Remove(c.removed);
    EXPECT_EQ(a.Cursor(), c.cursorAfter) << c.cursor << " " << c.removed;
    EXPECT_EQ(a.At(a.Count()), 0u);
  }
}

TEST(SortedIdArray, GrowsPastThreeHundredAndSurvivesClear) {
  SortedIdArray a;
  for (uint32_t id = 1; id <= 700; ++id) a.Insert(id);
  EXPECT_EQ(a.Count(), 700);
  // Capacity goes up in steps of 300, so 700 ids need the third step.
  EXPECT_EQ(a.Capacity(), 900);
  EXPECT_EQ(a.At(0), 700u);
  EXPECT_EQ(a.At(699), 1u);
  EXPECT_EQ(a.At(700), 0u);
  a.Clear();
  EXPECT_EQ(a.Index(5), -1);
  EXPECT_FALSE(a.Contains(5));
  a.Insert(5);
  EXPECT_TRUE(a.Contains(5));
}

}  // namespace
