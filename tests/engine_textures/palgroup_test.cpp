/*
 * Checks a list of palette groups reached through one head object. A group's first slot is the sum
 * of the counts before it, so removing or resizing a group moves the later ones.
 */
#include "engine/textures/palgroup.h"

#include <gtest/gtest.h>

namespace {

// Counts 3, 2 and 4 start at 0, 3 and 5. Without group 20, group 30 covers slots 3 to 6, so slot 4
// belongs to it.
TEST(PalGroup, GroupsTakeConsecutiveSlotsAndCloseUpOnRemoval) {
  PALGROUP head;
  ASSERT_EQ(head.AddGroup(10, 3, "a.tex"), 0);
  ASSERT_EQ(head.AddGroup(20, 2, "b.tex"), 0);
  ASSERT_EQ(head.AddGroup(30, 4, "c.tex"), 0);
  EXPECT_EQ(head.GetFirstPalette(10), 0);
  EXPECT_EQ(head.GetFirstPalette(20), 3);
  EXPECT_EQ(head.GetFirstPalette(30), 5);
  EXPECT_EQ(head.AddGroup(20, 1, "again.tex"), -1);
  EXPECT_EQ(head.AddGroup(40, 0, "none.tex"), -1);
  ASSERT_EQ(head.RemoveGroup(20), 0);
  EXPECT_EQ(head.GetFirstPalette(30), 3);
  EXPECT_EQ(head.GetNumGroups(), 2);
  EXPECT_EQ(head.RemoveGroup(20), -1);
  long id = 0;
  EXPECT_EQ(head.GetGroupOfPalette(4, &id), 1);
  EXPECT_EQ(id, 30);
  EXPECT_EQ(head.FindFileName("C.TEX", &id), 1);
  EXPECT_EQ(id, 30);
  EXPECT_EQ(head.FindFileName(nullptr, &id), 0);
  EXPECT_EQ(head.SetNumPalettes(10, 5), 5);
  EXPECT_EQ(head.GetFirstPalette(30), 5);
  char name[PALGROUP::kNameSize];
  EXPECT_EQ(head.GetFileName(10, name), 5);
  EXPECT_STREQ(name, "a.tex");
}

// Group 2 is removed while it is next in line, so the iterator must move on to 3.
TEST(PalGroup, IteratorsSkipARemovedGroup) {
  PALGROUP head;
  for (long id : {1, 2, 3}) head.AddGroup(id, 1, "x");
  head.ResetIterator();
  long id = 0;
  ASSERT_EQ(head.NextGroup(&id), 1);
  head.RemoveGroup(2);
  ASSERT_EQ(head.NextGroup(&id), 1);
  EXPECT_EQ(id, 3);
  EXPECT_EQ(head.NextGroup(&id), 0);
}

}  // namespace
