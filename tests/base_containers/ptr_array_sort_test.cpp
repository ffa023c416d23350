// PtrArraySort and PtrArraySortBy against the plain reference sort: the same items in the same
// order, equal keys included, on every path the probe can choose.
#include "base/containers/ptr_array_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "base/containers/ptr_array.h"
#include "tests/base_containers/reference_ptr_array_sort.h"

namespace {

struct Item {
  int key;
};

bool KeyBefore(const void* a, const void* b) {
  return static_cast<const Item*>(a)->key < static_cast<const Item*>(b)->key;
}
bool KeyAfter(const void* a, const void* b) {
  return static_cast<const Item*>(a)->key > static_cast<const Item*>(b)->key;
}
// Not a strict order: equal keys go before each other. The sorts must still agree call for call.
bool KeyAtMost(const void* a, const void* b) {
  return static_cast<const Item*>(a)->key <= static_cast<const Item*>(b)->key;
}
bool Same(const void* key, const void* item) { return key == item; }

enum class Shape { Random, FewKeys, TwoKeys, Sorted, Reversed, NearlySorted, HalfMixed };

// Shapes that lead the probe to each of its sorts: ordered input to shell sort, a few moves
// to quicksort, mixed input to merge sort.
std::vector<int> MakeKeys(Shape shape, uint32_t n, std::mt19937& rng) {
  std::vector<int> keys(n);
  for (uint32_t i = 0; i < n; ++i) {
    switch (shape) {
      case Shape::Random: keys[i] = static_cast<int>(rng() % (n + 1)); break;
      case Shape::FewKeys: keys[i] = static_cast<int>(rng() % 5); break;
      case Shape::TwoKeys: keys[i] = static_cast<int>(rng() % 2); break;
      case Shape::Sorted: keys[i] = static_cast<int>(i / 3); break;
      case Shape::Reversed: keys[i] = static_cast<int>((n - i) / 2); break;
      case Shape::NearlySorted: keys[i] = static_cast<int>(i); break;
      case Shape::HalfMixed: keys[i] = static_cast<int>(i % 2 == 0 ? i : rng() % (n + 1)); break;
    }
  }
  if (shape == Shape::NearlySorted)
    for (uint32_t swaps = 0; n > 1 && swaps < 1 + n / 50; ++swaps) std::swap(keys[rng() % n], keys[rng() % n]);
  return keys;
}

struct Arrays {
  std::vector<Item> items;
  PtrArray* reference = nullptr;
  PtrArray* viaPointer = nullptr;
  PtrArray* inlined = nullptr;

  Arrays(const std::vector<int>& keys, uint32_t sortedFlag, PtrCompareFn last) : items(keys.size()) {
    const auto n = static_cast<uint32_t>(keys.size());
    for (PtrArray** a : {&reference, &viaPointer, &inlined}) {
      *a = PtrArrayCreate(n, nullptr, KeyBefore, Same);
      for (uint32_t i = 0; i < n; ++i) {
        items[i].key = keys[i];
        PtrArrayInsert(*a, &items[i], false);
      }
      (*a)->sorted = sortedFlag;
      (*a)->lastCompare = last;
    }
  }
  ~Arrays() {
    PtrArrayDestroy(&reference);
    PtrArrayDestroy(&viaPointer);
    PtrArrayDestroy(&inlined);
  }
  Arrays(const Arrays&) = delete;
  Arrays& operator=(const Arrays&) = delete;

  void ExpectSame() const {
    const uint32_t n = PtrArrayCount(reference);
    for (const PtrArray* a : {viaPointer, inlined}) {
      ASSERT_EQ(PtrArrayCount(a), n);
      for (uint32_t i = 0; i < n; ++i) ASSERT_EQ(PtrArrayAt(a, i), PtrArrayAt(reference, i)) << "index " << i;
      EXPECT_EQ(a->sorted, reference->sorted);
      EXPECT_EQ(a->lastCompare, reference->lastCompare);
    }
  }
};

template <PtrCompareFn kCompare>
void SortAllThree(Arrays& arrays, bool defaultCompare) {
  ReferencePtrArraySort(arrays.reference, defaultCompare ? nullptr : kCompare);
  PtrArraySort(arrays.viaPointer, defaultCompare ? nullptr : kCompare);
  PtrArraySortBy<kCompare>(arrays.inlined);
}

std::vector<uint32_t> Sizes() {
  std::vector<uint32_t> sizes;
  for (uint32_t n = 0; n <= 70; ++n) sizes.push_back(n);
  for (uint32_t n : {99u, 100u, 127u, 128u, 129u, 255u, 256u, 511u, 512u, 513u, 1000u, 1024u, 2047u, 4096u, 5000u})
    sizes.push_back(n);
  std::mt19937 rng(3);
  for (int i = 0; i < 20; ++i) sizes.push_back(21 + rng() % 4980);
  return sizes;
}

TEST(PtrArraySort, AgreesWithTheReferenceOnEveryPath) {
  const Shape kShapes[] = {Shape::Random,   Shape::FewKeys,      Shape::TwoKeys,  Shape::Sorted,
                           Shape::Reversed, Shape::NearlySorted, Shape::HalfMixed};
  std::mt19937 rng(21);
  for (uint32_t n : Sizes()) {
    for (Shape shape : kShapes) {
      SCOPED_TRACE(testing::Message() << "n " << n << " shape " << static_cast<int>(shape));
      const std::vector<int> keys = MakeKeys(shape, n, rng);
      {
        Arrays unsorted(keys, 0, nullptr);
        SortAllThree<KeyBefore>(unsorted, true);
        unsorted.ExpectSame();
        // Sorted already: the same compare again (one insertion pass), then another (merge sort).
        SortAllThree<KeyBefore>(unsorted, false);
        unsorted.ExpectSame();
        SortAllThree<KeyAfter>(unsorted, false);
        unsorted.ExpectSame();
      }
      {
        Arrays notStrict(keys, 0, nullptr);
        SortAllThree<KeyAtMost>(notStrict, false);
        notStrict.ExpectSame();
      }
      {
        // Marked sorted by the array's compare while its items are not: the repair pass.
        Arrays drifted(keys, 1, KeyBefore);
        SortAllThree<KeyBefore>(drifted, true);
        drifted.ExpectSame();
      }
    }
  }
}

// A partition sort that runs out of depth merge sorts what is left; whatever depth that
// happens at, the order is the merge sort's.
TEST(PtrArraySort, PartitionSortOutOfDepthKeepsTheMergeOrder) {
  using ptr_array_sort_detail::PartitionSortRange;
  using ptr_array_sort_detail::PartRange;
  const auto strict = [](const void* a, const void* b) { return KeyBefore(a, b); };
  const auto notStrict = [](const void* a, const void* b) { return KeyAtMost(a, b); };
  std::mt19937 rng(8);
  for (uint32_t n : {25u, 26u, 49u, 100u, 513u, 1500u}) {
    for (Shape shape : {Shape::Random, Shape::FewKeys, Shape::TwoKeys, Shape::Reversed}) {
      for (int depth = 0; depth < 4; ++depth) {
        SCOPED_TRACE(testing::Message() << "n " << n << " shape " << static_cast<int>(shape) << " depth " << depth);
        const std::vector<int> keys = MakeKeys(shape, n, rng);
        for (bool isStrict : {true, false}) {
          // Marked sorted by another compare: the reference merge sorts the items as they stand.
          Arrays arrays(keys, 1, KeyAfter);
          ReferencePtrArraySort(arrays.reference, isStrict ? KeyBefore : KeyAtMost);
          std::vector<void*> tmp(n);
          const PartRange all{0, n, true, false};
          if (isStrict)
            PartitionSortRange(arrays.viaPointer->items, tmp.data(), all, depth, strict);
          else
            PartitionSortRange(arrays.viaPointer->items, tmp.data(), all, depth, notStrict);
          for (uint32_t i = 0; i < n; ++i)
            ASSERT_EQ(PtrArrayAt(arrays.viaPointer, i), PtrArrayAt(arrays.reference, i)) << "index " << i;
        }
      }
    }
  }
}

// The partition that gathers the scans' stops first leaves every item where the scans would, and
// splits at the same place, on ranges that do not start at the array's front too.
TEST(PtrArraySort, ScanPartitionSplitsAsTheScansDo) {
  using ptr_array_sort_detail::Partition;
  using ptr_array_sort_detail::ScanPartition;
  const auto strict = [](const void* a, const void* b) { return KeyBefore(a, b); };
  const auto notStrict = [](const void* a, const void* b) { return KeyAtMost(a, b); };
  std::mt19937 rng(13);
  for (uint32_t n : {2u, 3u, 4u, 21u, 22u, 65u, 100u, 511u, 512u}) {
    for (Shape shape : {Shape::Random, Shape::FewKeys, Shape::TwoKeys, Shape::Sorted, Shape::Reversed}) {
      for (uint32_t lo : {0u, 3u}) {
        SCOPED_TRACE(testing::Message() << "n " << n << " shape " << static_cast<int>(shape) << " lo " << lo);
        const std::vector<int> keys = MakeKeys(shape, n + lo, rng);
        std::vector<Item> items(keys.size());
        std::vector<void*> scans(keys.size());
        for (size_t i = 0; i < keys.size(); ++i) {
          items[i].key = keys[i];
          scans[i] = &items[i];
        }
        for (bool isStrict : {true, false}) {
          std::vector<void*> a = scans;
          std::vector<void*> b = scans;
          const uint32_t hi = lo + n - 1;
          const uint32_t split =
              isStrict ? Partition(a.data(), lo, hi, strict) : Partition(a.data(), lo, hi, notStrict);
          const uint32_t gathered =
              isStrict ? ScanPartition(b.data(), lo, hi, strict) : ScanPartition(b.data(), lo, hi, notStrict);
          EXPECT_EQ(gathered, split);
          EXPECT_EQ(b, a);
        }
      }
    }
  }
}

TEST(PtrArraySort, ByLeavesNullAndShortArraysAlone) {
  PtrArraySortBy<KeyBefore>(nullptr);
  Item one{4};
  PtrArray* a = PtrArrayCreate(2, nullptr, KeyBefore, Same);
  PtrArrayInsert(a, &one, false);
  PtrArraySortBy<KeyAfter>(a);
  EXPECT_EQ(a->sorted, 0u);
  EXPECT_EQ(a->lastCompare, nullptr);
  EXPECT_EQ(PtrArrayAt(a, 0), &one);
  PtrArrayDestroy(&a);
}

}  // namespace
