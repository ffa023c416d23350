/*
 * Checks a linked list that copies each payload into its node, with nodes taken from the heap or
 * from a block pool. Values walks the links from the head, so the order is compared apart from the
 * list's own count. A pool serving a list must be made for that list's node size and must outlive
 * it, which is why the lists sit in inner scopes.
 */
#include "base/containers/locked_list.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<uint32_t> Values(const LockedList& list) {
  std::vector<uint32_t> v;
  for (LockedListNode* n = list.Head(); n; n = n->next) v.push_back(n->Value());
  return v;
}

TEST(LockedList, AppendAndInsertBeforeWithAndWithoutPool) {
  // The element size covers a whole node with its 4-byte payload, not the payload alone.
  BlockPool* pool = BlockPoolCreate(nullptr, nullptr, LockedListNodeBytes(4), 400);
  for (BlockPool* p : {static_cast<BlockPool*>(nullptr), pool}) {
    SCOPED_TRACE(p ? "pool" : "heap");
    LockedList list(p);
    uint32_t one = 1, two = 2, three = 3, four = 4, five = 5;
    // The list grows from 1, 3 to 1, 2, 3, then 4, 1, 2, 3, and ends as 4, 1, 2, 3, 5.
    LockedListNode* n1 = list.Append(&one);
    LockedListNode* n3 = list.Append(&three);
    ASSERT_NE(n1, nullptr);
    EXPECT_NE(list.InsertBefore(n3, &two), nullptr);        // in the middle
    EXPECT_NE(list.InsertBefore(n1, &four), nullptr);       // before the head
    EXPECT_NE(list.InsertBefore(nullptr, &five), nullptr);  // appends
    EXPECT_EQ(Values(list), (std::vector<uint32_t>{4, 1, 2, 3, 5}));
    EXPECT_EQ(list.Count(), 5u);
    EXPECT_EQ(list.Tail()->Value(), 5u);
    list.Clear();
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_EQ(list.Head(), nullptr);
  }
  BlockPoolDestroy(pool);
}

TEST(LockedList, InsertBeforeAForeignNodeKeepsTheList) {
  LockedList list, other;
  uint32_t v = 1;
  list.Append(&v);
  list.Append(&v);
  LockedListNode* stranger = other.Append(&v);
  // The node belongs to the other list, so the insert must fail without linking or counting
  // anything.
  EXPECT_EQ(list.InsertBefore(stranger, &v), nullptr);
  EXPECT_EQ(list.Count(), 2u);
  EXPECT_EQ(Values(list).size(), 2u);
}

TEST(LockedList, LargePayloadNodesCopyTheWholePayload) {
  struct Entry {
    char name[80];
    uint32_t size;
  };
  BlockPool* pool = BlockPoolCreate(nullptr, nullptr, LockedListNodeBytes(sizeof(Entry)), 4600);
  {
    // The inner block ends the list before its pool is destroyed.
    LockedList list(pool);
    Entry e{"maps//Arena.hxm", 77};
    LockedListNode* n = list.Append(&e);
    ASSERT_NE(n, nullptr);
    auto* stored = static_cast<Entry*>(n->Payload());
    EXPECT_STREQ(stored->name, "maps//Arena.hxm");
    EXPECT_EQ(stored->size, 77u);
  }
  BlockPoolDestroy(pool);
}

}  // namespace
