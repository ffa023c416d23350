// PtrArraySort and PtrArraySortBy given a compare that is no order at all: distances with NaNs
// among them, or answers by coin toss. The order is then anyone's, but every item must still
// be there exactly once, on every path the probe can choose.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "base/containers/ptr_array.h"
#include "base/containers/ptr_array_sort.h"

namespace {

struct Item {
  float distance;
};

bool Nearer(const void* a, const void* b) {
  return static_cast<const Item*>(a)->distance < static_cast<const Item*>(b)->distance;
}

// A fixed stream of answers, restarted by each case, so that a failure repeats.
uint32_t tossState = 1;
bool CoinToss(const void*, const void*) {
  tossState = tossState * 1103515245u + 12345u;
  return (tossState >> 16) & 1;
}
bool Same(const void* key, const void* item) { return key == item; }

using SortFn = void (*)(PtrArray*);
void SortThroughPointer(PtrArray* a) { PtrArraySort(a, nullptr); }

struct Case {
  const char* name;
  PtrCompareFn compare;
  SortFn sort;
  int nanEvery;  // every this many items has a NaN distance; 0 for none
};

std::vector<uint32_t> Sizes() {
  std::vector<uint32_t> sizes;
  for (uint32_t n = 0; n <= 70; ++n) sizes.push_back(n);
  for (uint32_t n : {100u, 128u, 129u, 256u, 512u, 513u, 1000u, 4096u}) sizes.push_back(n);
  return sizes;
}

TEST(PtrArraySortNoOrder, KeepsEveryItemOnce) {
  const Case kCases[] = {
      {"NaNs through the pointer", Nearer, SortThroughPointer, 3},
      {"NaNs inlined", Nearer, PtrArraySortBy<Nearer>, 3},
      {"a few NaNs inlined", Nearer, PtrArraySortBy<Nearer>, 17},
      {"coin toss through the pointer", CoinToss, SortThroughPointer, 0},
      {"coin toss inlined", CoinToss, PtrArraySortBy<CoinToss>, 0},
  };
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> distance(0, 100);
  for (const Case& c : kCases) {
    for (uint32_t n : Sizes()) {
      SCOPED_TRACE(testing::Message() << c.name << ", " << n << " items");
      tossState = n + 1;
      std::vector<Item> items(n);
      for (uint32_t i = 0; i < n; ++i)
        items[i].distance = c.nanEvery && i % c.nanEvery == 0 ? std::nanf("") : distance(rng);
      PtrArray* a = PtrArrayCreate(n ? n : 1, nullptr, c.compare, Same);
      for (Item& it : items) PtrArrayInsert(a, &it, false);
      c.sort(a);
      // Again, now marked sorted: the repair pass on the same compare.
      c.sort(a);
      // Marked sorted by another compare: the merge sort, whatever the probe would choose.
      a->lastCompare = Same;
      c.sort(a);
      std::vector<void*> after(a->items, a->items + n);
      std::vector<void*> before;
      for (Item& it : items) before.push_back(&it);
      std::sort(after.begin(), after.end());
      EXPECT_EQ(after, before);
      PtrArrayDestroy(&a);
    }
  }
}

}  // namespace
