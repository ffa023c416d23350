// The adaptive sort of PtrArray as a template on its compare: a short insertion-sort probe of
// the first items decides between shell sort (nearly ordered), quicksort (mixed) and merge sort
// (far from ordered). PtrArraySort runs it through the compare's pointer; PtrArraySortBy runs
// it with a compare known at compile time, which the compiler can then inline. Both leave the
// same order of items; only the way their merge sort gets there differs between them.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <type_traits>
#include <utility>

#include "base/containers/ptr_array.h"
#include "base/containers/ptr_array_partition_sort.h"
#include "base/containers/ptr_array_wide_merge.h"

namespace ptr_array_sort_detail {

constexpr uint32_t kSmallSort = 21;         // below this many items: insertion sort only
constexpr uint32_t kProbeItems = 20;        // items the probe sorts
constexpr uint32_t kFewMoves = 6;           // fewer probe moves: shell sort
constexpr uint32_t kManyMoves = 17;         // this many or more: merge sort
constexpr uint32_t kQuickCutoff = 20;       // quicksort ranges this short finish by insertion
constexpr uint32_t kStackMergeItems = 512;  // merge sorts this short keep their buffer on the stack

// Insertion sort of [lo, hi] with the range's first item as sentinel. Returns how many
// items ended at least one place lower.
template <class Before>
uint32_t InsertionSort(void** a, uint32_t lo, uint32_t hi, Before before) {
  if (hi <= lo) return 0;
  // A new first item is rare, so the scan branches on it: a select would chain every compare
  // to the one before it. The empty statement keeps the compiler from making it a select.
  uint32_t best = lo;
  void* first = a[lo];
  for (uint32_t i = lo + 1; i <= hi; ++i) {
    void* item = a[i];
    if (__builtin_expect(before(item, first), 0)) {
      best = i;
      first = item;
      asm volatile("");
    }
  }
  uint32_t moves = best != lo ? 1 : 0;
  a[best] = a[lo];
  a[lo] = first;
  for (uint32_t i = lo + 2; i <= hi; ++i) {
    void* item = a[i];
    uint32_t j = i;
    // The sentinel stops the walk; the bound keeps a compare that is not strict in range.
    while (j > lo + 1 && before(item, a[j - 1])) {
      a[j] = a[j - 1];
      --j;
    }
    a[j] = item;
    if (j != i) ++moves;
  }
  return moves;
}

template <class Before>
void ShellSort(void** a, uint32_t n, Before before) {
  uint32_t gap = 1;
  if (n / 9 != 0) {
    gap = 4;
    while (gap <= n / 9) gap = gap * 3 + 1;
  }
  for (; gap >= 1; gap /= 3) {
    for (uint32_t i = gap; i < n; ++i) {
      void* item = a[i];
      uint32_t j = i;
      while (j >= gap && before(item, a[j - gap])) {
        a[j] = a[j - gap];
        j -= gap;
      }
      a[j] = item;
    }
  }
}

// Splits [lo, hi] around its last item; returns the right scan's index.
template <class Before>
uint32_t Partition(void** a, uint32_t lo, uint32_t hi, Before before) {
  void* pivot = a[hi];
  uint32_t i = lo;
  uint32_t j = hi;
  for (;;) {
    while (i < hi && before(a[i], pivot)) ++i;
    do --j;
    while (j > lo && before(pivot, a[j]));
    if (i >= j) break;
    std::swap(a[i], a[j]);
    ++i;
  }
  std::swap(a[i], a[hi]);
  return j < i ? j : i;
}

// Recurses into the shorter side and loops on the longer, so the stack stays shallow
// even on inputs that split badly.
template <class Before>
void QuickSort(void** a, uint32_t lo, uint32_t hi, Before before) {
  while (hi - lo > kQuickCutoff) {
    uint32_t split = Partition(a, lo, hi, before);
    if (split - lo < hi - split) {
      QuickSort(a, lo, split, before);
      lo = split + 1;
    } else {
      QuickSort(a, split + 1, hi, before);
      hi = split;
    }
  }
  InsertionSort(a, lo, hi, before);
}

// A compare reached through its pointer is a call, and the branch-free merge keeps several
// of them going at once at every length. An inlined compare costs so little that the branches
// of a partition sort go faster, as far as this many items; beyond it the branch-free merge's
// steady pace wins.
constexpr uint32_t kPartitionSortItems = 2048;

template <class Before>
void MergeSort(void** a, uint32_t n, Before before) {
  void* onStack[kStackMergeItems];
  void** tmp = n <= kStackMergeItems ? onStack : static_cast<void**>(std::malloc(n * sizeof(void*)));
  if (!tmp) return;
  if (!std::is_pointer_v<Before> && n <= kPartitionSortItems) {
    PartitionSort(a, tmp, n, before);
  } else {
    WideMergeSort(a, tmp, n, before);
  }
  if (tmp != onStack) std::free(tmp);
}

// `compare` is what the array records as its last compare; `before` makes the same calls.
template <class Before>
void Sort(PtrArray* array, PtrCompareFn compare, Before before) {
  void** a = array->items;
  const uint32_t n = array->count;
  if (n < kSmallSort) {
    InsertionSort(a, 0, n - 1, before);
  } else if (array->sorted & 1) {
    if (array->lastCompare == compare)
      InsertionSort(a, 0, n - 1, before);
    else
      MergeSort(a, n, before);
  } else {
    const uint32_t moves = InsertionSort(a, 0, kProbeItems - 1, before);
    if (moves < kFewMoves)
      ShellSort(a, n, before);
    else if (moves < kManyMoves)
      QuickSort(a, 0, n - 1, before);
    else
      MergeSort(a, n, before);
  }
  array->lastCompare = compare;
  array->sorted = 1;
}

}  // namespace ptr_array_sort_detail

// PtrArraySort (array, kCompare) with the compare inlined where its body is in sight.
template <PtrCompareFn kCompare>
void PtrArraySortBy(PtrArray* array) {
  if (!array || array->count < 2) return;
  ptr_array_sort_detail::Sort(array, kCompare, [](const void* a, const void* b) { return kCompare(a, b); });
}
