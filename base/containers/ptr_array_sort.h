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
#include "base/containers/ptr_array_scan_partition.h"
#include "base/containers/ptr_array_wide_merge.h"

namespace ptr_array_sort_detail {

constexpr uint32_t kSmallSort = 21;         // below this many items: insertion sort only
constexpr uint32_t kProbeItems = 20;        // items the probe sorts
constexpr uint32_t kFewMoves = 6;           // fewer probe moves: shell sort
constexpr uint32_t kManyMoves = 17;         // this many or more: merge sort
constexpr uint32_t kQuickCutoff = 20;       // quicksort ranges this short finish by insertion
constexpr uint32_t kStackMergeItems = 512;  // merge sorts this short keep their buffer on the stack

// Swaps the item of [first, last] that goes before all others into the first place, as the
// insertion sort's sentinel. Returns 1 when that moved an item, else 0.
template <class Before>
[[gnu::always_inline]] inline uint32_t PlaceSentinel(void** first, void** last, Before before) {
  // A new first item is rare, so the scan branches on it: a select would chain every compare
  // to the one before it. The empty statement keeps the compiler from making it a select.
  void** best = first;
  void* lead = *first;
  for (void** p = first + 1; p <= last; ++p) {
    void* item = *p;
    if (__builtin_expect(before(item, lead), 0)) {
      best = p;
      lead = item;
      asm volatile("");
    }
  }
  *best = *first;
  *first = lead;
  return best != first ? 1 : 0;
}

// How many items of (first + 1, last] the walks above the sentinel would move, without moving
// them: each walk's first compare is with the highest item sorted so far, an item moves exactly
// when that compare is true, and the highest stays the last item that did not move.
template <class Before>
[[gnu::always_inline]] inline uint32_t CountInsertionMoves(void* const* first, void* const* last, Before before) {
  uint32_t moves = 0;
  void* top = first[1];
  for (void* const* p = first + 2; p <= last; ++p) {
    void* item = *p;
    // On mixed input most items move; a new highest one is the rare case.
    if (__builtin_expect(before(item, top), 1)) {
      ++moves;
    } else {
      top = item;
      asm volatile("");
    }
  }
  return moves;
}

// The insertion sort's walks over (first, last], the sentinel standing at first, two items at
// a time: the one of the pair that ends higher walks down first, a place ahead, and the other
// goes on from where it stopped. For an order every item ends where its own walk would have
// left it, and the floor keeps a compare that is not strict in range.
template <class Before>
[[gnu::always_inline]] inline void InsertPairsAboveSentinel(void** first, void** last, Before before) {
  void** const floor = first + 1;
  void** p = first + 2;
  for (; p < last; p += 2) {
    void* x = p[0];
    void* y = p[1];
    const bool yBelowX = before(y, x);
    void* upper = yBelowX ? x : y;
    void* lower = yBelowX ? y : x;
    void** q = p + 1;
    void* below = q[-2];
    while (before(upper, below)) {
      *q = below;
      if (--q == floor + 1) break;
      below = q[-2];
    }
    *q-- = upper;
    if (q != floor) {
      below = q[-1];
      while (before(lower, below)) {
        *q = below;
        if (--q == floor) break;
        below = q[-1];
      }
    }
    *q = lower;
  }
  if (p == last) {
    void* item = *p;
    void** q = p;
    void* below = q[-1];
    while (before(item, below)) {
      *q = below;
      if (--q == floor) break;
      below = q[-1];
    }
    *q = item;
  }
}

// Insertion sort of [lo, hi] with the range's first item as sentinel.
template <class Before>
void InsertionSort(void** a, uint32_t lo, uint32_t hi, Before before) {
  if (hi <= lo) return;
  PlaceSentinel(a + lo, a + hi, before);
  InsertPairsAboveSentinel(a + lo, a + hi, before);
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
  void** const first = a + lo;
  void** const last = a + hi;
  void* const pivot = *last;
  void** l = first;
  void** r = last;
  for (;;) {
    // The bounds keep a compare that is no order in range.
    while (l < last && before(*l, pivot)) ++l;
    do --r;
    while (r > first && before(pivot, *r));
    if (l >= r) break;
    std::swap(*l, *r);
    ++l;
  }
  std::swap(*l, *last);
  return static_cast<uint32_t>((r < l ? r : l) - a);
}

// Recurses into the shorter side and loops on the longer, so the stack stays shallow
// even on inputs that split badly.
template <class Before>
void QuickSort(void** a, uint32_t lo, uint32_t hi, Before before) {
  while (hi - lo > kQuickCutoff) {
    const uint32_t items = hi - lo + 1;
    const uint32_t split = !std::is_pointer_v<Before> && items >= kScanPartitionMinItems && items <= kScanPartitionItems
                               ? ScanPartition(a, lo, hi, before)
                               : Partition(a, lo, hi, before);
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

// False when there is no room for the buffer, and then nothing is sorted.
template <class Before>
bool MergeSort(void** a, uint32_t n, Before before) {
  void* onStack[kStackMergeItems];
  void** tmp = n <= kStackMergeItems ? onStack : static_cast<void**>(std::malloc(n * sizeof(void*)));
  if (!tmp) return false;
  if (!std::is_pointer_v<Before> && n <= kPartitionSortItems) {
    PartitionSort(a, tmp, n, before);
  } else {
    WideMergeSort(a, tmp, n, before);
  }
  if (tmp != onStack) std::free(tmp);
  return true;
}

// The probe, and the sort it chooses. When it chooses the merge sort for a strict order, its
// walks need not be made: they keep equal items in the order the sentinel's swap left them in
// and put every probe item before every later one, as before, so the merge sort, whose result
// is fixed by the order of equal items, ends the same from the order the swap left. A compare
// that holds an item before itself is not strict, and the walks are then made.
template <class Before>
void ProbeAndSort(void** a, uint32_t n, Before before) {
  void** const probeLast = a + kProbeItems - 1;
  const uint32_t moves = PlaceSentinel(a, probeLast, before) + CountInsertionMoves(a, probeLast, before);
  if (moves >= kManyMoves && !before(a[0], a[0]) && MergeSort(a, n, before)) return;
  InsertPairsAboveSentinel(a, probeLast, before);
  if (moves < kFewMoves)
    ShellSort(a, n, before);
  else if (moves < kManyMoves)
    QuickSort(a, 0, n - 1, before);
  else
    MergeSort(a, n, before);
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
    ProbeAndSort(a, n, before);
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
