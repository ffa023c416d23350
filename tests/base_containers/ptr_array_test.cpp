/*
 * Checks an array of item pointers that is ordered by a compare function and searched with a match
 * function. The first tests cover insertion, removal, lookup and destruction on a few items. The
 * later ones sort many items and read the result back through Keys or item by item. The array
 * remembers whether it is sorted and by which compare, and that pair steers the sort, so some
 * tests set it by hand to reach a certain path. The array holds pointers only, so the items live
 * in locals or in vectors sized before the first insert.
 */
#include "base/containers/ptr_array.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

struct Item {
  int key;
  int tag;  // original position, to tell equal keys apart
};

bool KeyBefore(const void* a, const void* b) {
  return static_cast<const Item*>(a)->key < static_cast<const Item*>(b)->key;
}
bool KeyAfter(const void* a, const void* b) {
  return static_cast<const Item*>(a)->key > static_cast<const Item*>(b)->key;
}
// The first argument is a bare int, not an Item, so a search needs no dummy item.
bool KeyMatches(const void* key, const void* item) {
  return *static_cast<const int*>(key) == static_cast<const Item*>(item)->key;
}
// The destroy callback gets only the item, so the count is kept in a global.
int destroyed = 0;
void CountDestroy(void*) { ++destroyed; }

std::vector<int> Keys(const PtrArray* a) {
  std::vector<int> keys;
  for (uint32_t i = 0; i < PtrArrayCount(a); ++i) keys.push_back(static_cast<Item*>(PtrArrayAt(a, i))->key);
  return keys;
}

TEST(PtrArray, CreateRefusesMissingCallbacks) {
  EXPECT_EQ(PtrArrayCreate(4, nullptr, nullptr, KeyMatches), nullptr);
  EXPECT_EQ(PtrArrayCreate(4, nullptr, KeyBefore, nullptr), nullptr);
}

TEST(PtrArray, InsertRemoveFindBest) {
  PtrArray* a = PtrArrayCreate(3, CountDestroy, KeyBefore, KeyMatches);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(PtrArrayBest(a, nullptr), nullptr);
  Item i5{5, 0}, i2{2, 0}, i9{9, 0}, extra{1, 0};
  // Passing true keeps the array in order: 5, then 5, 9, then 2, 5, 9. With false the item would
  // go to the end.
  EXPECT_EQ(PtrArrayInsert(a, &i5, true), 1);
  EXPECT_EQ(PtrArrayInsert(a, &i9, true), 1);
  EXPECT_EQ(PtrArrayInsert(a, &i2, true), 1);
  EXPECT_EQ(Keys(a), (std::vector<int>{2, 5, 9}));
  EXPECT_EQ(PtrArrayInsert(a, &extra, false), 0);  // full: unchanged
  EXPECT_EQ(Keys(a), (std::vector<int>{2, 5, 9}));
  // The best item is the one that goes first under the given compare, so KeyAfter picks the
  // largest key.
  EXPECT_EQ(PtrArrayBest(a, KeyAfter), &i9);
  int key = 5;
  EXPECT_EQ(PtrArrayFind(a, &key, nullptr), &i5);
  // One variable serves both ways: it goes in pointing at the key and comes out pointing at the
  // removed item.
  void* k = &key;
  EXPECT_EQ(PtrArrayRemove(a, &k), 1);
  EXPECT_EQ(k, &i5);
  EXPECT_EQ(Keys(a), (std::vector<int>{2, 9}));
  // After removal 9 moves down to slot 1 and the slot it left is cleared.
  EXPECT_EQ(a->items[2], nullptr);
  key = 7;
  k = &key;
  EXPECT_EQ(PtrArrayRemove(a, &k), 0);
  EXPECT_EQ(PtrArrayAt(a, 2), nullptr);
  // Reset here so that only the array's own destruction is counted: one call each for 2 and 9, the
  // items still held.
  destroyed = 0;
  PtrArrayDestroy(&a);
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(a, nullptr);
  EXPECT_EQ(PtrArrayCount(nullptr), 0u);
  EXPECT_EQ(PtrArrayInsert(nullptr, &i5, false), 0);
}

TEST(PtrArray, BestPicksEarliestOfEquals) {
  PtrArray* a = PtrArrayCreate(4, nullptr, KeyBefore, KeyMatches);
  // y and z tie on key 1, and y was inserted first.
  Item x{3, 0}, y{1, 1}, z{1, 2};
  PtrArrayInsert(a, &x, false);
  PtrArrayInsert(a, &y, false);
  PtrArrayInsert(a, &z, false);
  EXPECT_EQ(PtrArrayBest(a, nullptr), &y);
  PtrArrayDestroy(&a);
  // A capacity of 0 is accepted and gives a valid, empty array.
  PtrArray* empty = PtrArrayCreate(0, nullptr, KeyBefore, KeyMatches);
  EXPECT_EQ(PtrArrayBest(empty, nullptr), nullptr);
  PtrArrayDestroy(&empty);
}

enum class Shape { Random, Sorted, Reversed, Equal, FewKeys, Sawtooth };

std::vector<int> MakeKeys(Shape shape, size_t n, std::mt19937& rng) {
  std::vector<int> keys(n);
  for (size_t i = 0; i < n; ++i) {
    switch (shape) {
      case Shape::Random: keys[i] = static_cast<int>(rng() % 100000); break;
      case Shape::Sorted: keys[i] = static_cast<int>(i); break;
      case Shape::Reversed: keys[i] = static_cast<int>(n - i); break;
      case Shape::Equal: keys[i] = 7; break;
      case Shape::FewKeys: keys[i] = static_cast<int>(rng() % 4); break;
      case Shape::Sawtooth: keys[i] = static_cast<int>(i % 13); break;
    }
  }
  return keys;
}

// Every shape and size takes a different branch of the adaptive sort; each must agree
// with std::sort and keep every item exactly once.
TEST(PtrArraySort, AgreesWithStdSort) {
  const Shape kShapes[] = {Shape::Random, Shape::Sorted,  Shape::Reversed,
                           Shape::Equal,  Shape::FewKeys, Shape::Sawtooth};
  const size_t kSizes[] = {0, 1, 2, 3, 20, 21, 22, 40, 100, 257, 1000, 4096};
  std::mt19937 rng(12);
  for (Shape shape : kShapes) {
    for (size_t n : kSizes) {
      SCOPED_TRACE(testing::Message() << "shape " << int(shape) << " n " << n);
      std::vector<int> keys = MakeKeys(shape, n, rng);
      std::vector<Item> items(n);
      PtrArray* a = PtrArrayCreate(static_cast<uint32_t>(n), nullptr, KeyBefore, KeyMatches);
      ASSERT_NE(a, nullptr);
      for (size_t i = 0; i < n; ++i) {
        items[i] = {keys[i], static_cast<int>(i)};
        PtrArrayInsert(a, &items[i], false);
      }
      // A null compare means the array's own, KeyBefore, as the check of lastCompare below
      // confirms.
      PtrArraySort(a, nullptr);
      std::vector<int> expected = keys;
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(Keys(a), expected);
      // Keys alone could not show one item standing in twice for another with an equal key. The
      // tags are the original positions, so once sorted they must read 0 to n - 1.
      std::vector<int> tags;
      for (uint32_t i = 0; i < PtrArrayCount(a); ++i) tags.push_back(static_cast<Item*>(PtrArrayAt(a, i))->tag);
      std::sort(tags.begin(), tags.end());
      for (size_t i = 0; i < tags.size(); ++i) ASSERT_EQ(tags[i], static_cast<int>(i));
      // The sort marks the array only when there are at least two items to order.
      if (n >= 2) {
        EXPECT_EQ(a->sorted, 1u);
        EXPECT_EQ(a->lastCompare, &KeyBefore);
      }
      PtrArrayDestroy(&a);
    }
  }
}

// A sorted array resorted with another order (merge sort), then appended to and resorted
// with the same order (one insertion pass).
TEST(PtrArraySort, ResortWithOtherOrderAndAfterAppends) {
  const uint32_t n = 300;
  // Sized for the later appends too, since growing the vector would move the items and leave the
  // array with dangling pointers.
  std::vector<Item> items(n + 5);
  PtrArray* a = PtrArrayCreate(n + 5, nullptr, KeyBefore, KeyMatches);
  std::mt19937 rng(5);
  for (uint32_t i = 0; i < n; ++i) {
    items[i] = {static_cast<int>(rng() % 1000), 0};
    PtrArrayInsert(a, &items[i], false);
  }
  PtrArraySort(a, nullptr);
  PtrArraySort(a, KeyAfter);
  std::vector<int> keys = Keys(a);
  // Read backwards, a descending array ascends, and equal neighbours are allowed.
  EXPECT_TRUE(std::is_sorted(keys.rbegin(), keys.rend()));
  EXPECT_EQ(a->lastCompare, &KeyAfter);
  for (uint32_t i = n; i < n + 5; ++i) {
    items[i] = {static_cast<int>(rng() % 1000), 0};
    PtrArrayInsert(a, &items[i], false);
  }
  // lastCompare is still KeyAfter from the sort above, so setting the flag selects the repair of
  // the same order.
  a->sorted = 1;  // appended items may drift; the same order is repaired by one pass
  PtrArraySort(a, KeyAfter);
  keys = Keys(a);
  EXPECT_EQ(keys.size(), n + 5);
  EXPECT_TRUE(std::is_sorted(keys.rbegin(), keys.rend()));
  // Holds even when the largest key occurs twice, because the earliest of equals is picked.
  EXPECT_EQ(PtrArrayBest(a, KeyAfter), PtrArrayAt(a, 0));
  PtrArrayDestroy(&a);
}

// The merge sort takes the left item only when it goes strictly first, so equal items end
// in the reverse of the order they had.
TEST(PtrArraySort, MergeSortPutsEqualItemsInReverseOrder) {
  const uint32_t kSizes[] = {21, 22, 300, 1000};
  std::mt19937 rng(9);
  for (uint32_t n : kSizes) {
    SCOPED_TRACE(n);
    std::vector<Item> items(n);
    PtrArray* a = PtrArrayCreate(n, nullptr, KeyBefore, KeyMatches);
    for (uint32_t i = 0; i < n; ++i) {
      // Seven key values for 21 or more items guarantee ties.
      items[i] = {static_cast<int>(rng() % 7), static_cast<int>(i)};
      PtrArrayInsert(a, &items[i], false);
    }
    a->sorted = 1;  // sorted flag with another order: the merge sort
    a->lastCompare = KeyBefore;
    std::vector<const Item*> expected;
    for (uint32_t i = 0; i < n; ++i) expected.push_back(static_cast<const Item*>(PtrArrayAt(a, i)));
    // Reversing first and then sorting stably leaves equal keys in reverse order. Keys 3, 5, 3
    // with tags 0, 1, 2 turn into tags 2, 1, 0 and then, by descending key, 1, 2, 0.
    std::reverse(expected.begin(), expected.end());
    std::stable_sort(expected.begin(), expected.end(), [](const Item* x, const Item* y) { return KeyAfter(x, y); });
    PtrArraySort(a, KeyAfter);
    for (uint32_t i = 0; i < n; ++i) ASSERT_EQ(PtrArrayAt(a, i), expected[i]) << i;
    PtrArrayDestroy(&a);
  }
}

}  // namespace
