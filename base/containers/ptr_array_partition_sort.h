// A sort for PtrArraySort's merge path with an inlined compare: a quicksort whose partitions keep
// order. The merge sort's result is fixed by one rule on the order the items start in: of items
// at places i < j, item i ends first exactly when compare(item i, item j). A partition that
// keeps the items of each side in their starting order (or in its reverse, which a flag
// records) and sends an item to the pivot's left by that same rule leaves the same order. Its
// branches on the compare are what a repeated input teaches the predictor, and it makes fewer
// passes over the items than merging does.
#pragma once
#include <cstdint>
#include <utility>

#include "base/containers/ptr_array_wide_merge.h"

namespace ptr_array_sort_detail {

constexpr uint32_t kPartitionCutoff = 24;  // ranges this short are finished by insertion

// A range of items in one of the two buffers; `reversed` when they stand in the reverse of
// their starting order.
struct PartRange {
  uint32_t lo;
  uint32_t hi;  // one past the last
  bool inA;
  bool reversed;
};

// True when the item at place u ends before the item at place v of the same range.
template <class Before>
[[gnu::always_inline]] inline bool EndsFirst(void* const* s, uint32_t u, uint32_t v, bool reversed, Before before) {
  return reversed ? !before(s[v], s[u]) : before(s[u], s[v]);
}

// The place among lo, the middle and hi - 1 whose item is the median of the three.
template <class Before>
uint32_t MedianOfThree(void* const* s, const PartRange& r, Before before) {
  const uint32_t x = r.lo, y = r.lo + (r.hi - r.lo) / 2, z = r.hi - 1;
  const bool xy = EndsFirst(s, x, y, r.reversed, before);
  const bool yz = EndsFirst(s, y, z, r.reversed, before);
  const bool xz = EndsFirst(s, x, z, r.reversed, before);
  if (xy == yz) return y;
  return xy == xz ? z : x;
}

// Sends the items of src[from, to) to the front of dst when they end before the pivot, else to
// its back. `startedBefore`: these items started before the pivot.
template <class Before>
[[gnu::always_inline]] inline void SplitRun(void* const* src, uint32_t from, uint32_t to, void* pivot,
                                            bool startedBefore, void** dst, uint32_t& l, uint32_t& r, Before before) {
  if (startedBefore) {
    for (uint32_t i = from; i < to; ++i) {
      void* x = src[i];
      const bool c = before(x, pivot);
      if (c) {
        dst[l++] = x;
      } else {
        dst[r--] = x;
      }
    }
  } else {
    for (uint32_t i = from; i < to; ++i) {
      void* x = src[i];
      const bool c = !before(pivot, x);
      if (c) {
        dst[l++] = x;
      } else {
        dst[r--] = x;
      }
    }
  }
}

// Copies the range from s into a[lo, hi) in its starting order.
inline void PutInStartingOrder(void** a, void* const* s, const PartRange& r) {
  const uint32_t n = r.hi - r.lo;
  if (r.inA) {
    if (r.reversed)
      for (uint32_t i = r.lo, j = r.hi - 1; i < j; ++i, --j) std::swap(a[i], a[j]);
  } else if (r.reversed) {
    for (uint32_t t = 0; t < n; ++t) a[r.lo + t] = s[r.hi - 1 - t];
  } else {
    for (uint32_t t = 0; t < n; ++t) a[r.lo + t] = s[r.lo + t];
  }
}

// Insertion sort of a short range into a[lo, hi), taking its items in their starting order:
// a later item goes below an earlier one while compare(earlier, later) is false. Items go in
// two at a time: the one of the pair that ends later walks down first, the other goes on from
// where it stopped.
template <class Before>
void FinishRange(void** a, void* const* s, const PartRange& r, Before before) {
  PutInStartingOrder(a, s, r);
  const uint32_t n = r.hi - r.lo;
  void** base = a + r.lo;
  uint32_t t = 1;
  for (; t + 1 < n; t += 2) {
    void* x = base[t];
    void* y = base[t + 1];
    const bool inOrder = before(x, y);  // x started first
    void* first = inOrder ? x : y;
    void* last = inOrder ? y : x;
    uint32_t j = t + 1;
    while (j > 1 && !before(base[j - 2], last)) {
      base[j] = base[j - 2];
      --j;
    }
    base[j--] = last;
    while (j > 0 && !before(base[j - 1], first)) {
      base[j] = base[j - 1];
      --j;
    }
    base[j] = first;
  }
  if (t < n) {
    void* x = base[t];
    uint32_t j = t;
    while (j > 0 && !before(base[j - 1], x)) {
      base[j] = base[j - 1];
      --j;
    }
    base[j] = x;
  }
}

// A range that split badly too often is merge sorted from its starting order.
template <class Before>
void MergeRangeFromStart(void** a, void** tmp, const PartRange& r, Before before) {
  PutInStartingOrder(a, r.inA ? a : tmp, r);
  WideMergeSort(a + r.lo, tmp + r.lo, r.hi - r.lo, before);
}

// Sorts range r into a[r.lo, r.hi), partitioning at most `depth` times along any path.
template <class Before>
void PartitionSortRange(void** a, void** tmp, PartRange r, int depth, Before before) {
  while (r.hi - r.lo > kPartitionCutoff) {
    if (depth-- == 0) {
      MergeRangeFromStart(a, tmp, r, before);
      return;
    }
    void* const* src = r.inA ? a : tmp;
    void** dst = r.inA ? tmp : a;
    const uint32_t k = MedianOfThree(src, r, before);
    void* pivot = src[k];
    uint32_t l = r.lo, back = r.hi - 1;
    SplitRun(src, r.lo, k, pivot, !r.reversed, dst, l, back, before);
    SplitRun(src, k + 1, r.hi, pivot, r.reversed, dst, l, back, before);
    a[l] = pivot;
    // The left side keeps the scan's order, the right side stands reversed.
    PartRange left{r.lo, l, !r.inA, r.reversed};
    PartRange right{l + 1, r.hi, !r.inA, !r.reversed};
    if (l - r.lo < r.hi - l) {
      PartitionSortRange(a, tmp, left, depth, before);
      r = right;
    } else {
      PartitionSortRange(a, tmp, right, depth, before);
      r = left;
    }
  }
  FinishRange(a, r.inA ? a : tmp, r, before);
}

// Sorts a[0, n) through the n-pointer buffer tmp, as the merge sort would.
template <class Before>
void PartitionSort(void** a, void** tmp, uint32_t n, Before before) {
  int depth = 0;
  for (uint32_t m = n; m > 1; m >>= 1) depth += 2;
  PartitionSortRange(a, tmp, PartRange{0, n, true, false}, depth, before);
}

}  // namespace ptr_array_sort_detail
