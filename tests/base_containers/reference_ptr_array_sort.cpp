// The adaptive sort of PtrArray written plainly, every compare through its pointer: the order
// the library's sort must leave, kept here so that tests can hold the two side by side.
#include "tests/base_containers/reference_ptr_array_sort.h"

#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

constexpr uint32_t kSmallSort = 21;    // below this many items: insertion sort only
constexpr uint32_t kProbeItems = 20;   // items the probe sorts
constexpr uint32_t kFewMoves = 6;      // fewer probe moves: shell sort
constexpr uint32_t kManyMoves = 17;    // this many or more: merge sort
constexpr uint32_t kQuickCutoff = 20;  // quicksort ranges this short finish by insertion

// Insertion sort of [lo, hi] with the range's first item as sentinel. Returns how many
// items ended at least one place lower.
uint32_t InsertionSort(void** a, uint32_t lo, uint32_t hi, PtrCompareFn before) {
  if (hi <= lo) return 0;
  uint32_t best = lo;
  for (uint32_t i = lo + 1; i <= hi; ++i)
    if (before(a[i], a[best])) best = i;
  uint32_t moves = best != lo ? 1 : 0;
  std::swap(a[lo], a[best]);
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

void ShellSort(void** a, uint32_t n, PtrCompareFn before) {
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
uint32_t Partition(void** a, uint32_t lo, uint32_t hi, PtrCompareFn before) {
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
void QuickSort(void** a, uint32_t lo, uint32_t hi, PtrCompareFn before) {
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

// Sorts from[lo, hi] into to[lo, hi]; both start out holding the same items, and each
// level merges from the buffer the level below sorted into, so nothing is copied back.
void MergeRange(void** from, void** to, uint32_t lo, uint32_t hi, PtrCompareFn before) {
  if (hi <= lo) return;
  if (hi == lo + 1) {
    const bool keep = before(from[lo], from[hi]);
    to[lo] = keep ? from[lo] : from[hi];
    to[hi] = keep ? from[hi] : from[lo];
    return;
  }
  const uint32_t mid = lo + (hi - lo) / 2;
  MergeRange(to, from, lo, mid, before);
  MergeRange(to, from, mid + 1, hi, before);
  uint32_t l = lo, r = mid + 1, out = lo;
  while (l <= mid && r <= hi) {
    void* left = from[l];
    void* right = from[r];
    if (before(left, right)) {
      to[out++] = left;
      ++l;
    } else {
      to[out++] = right;
      ++r;
    }
  }
  while (l <= mid) to[out++] = from[l++];
  while (r <= hi) to[out++] = from[r++];
}

void MergeSort(void** a, uint32_t n, PtrCompareFn before) {
  auto* tmp = static_cast<void**>(std::malloc(n * sizeof(void*)));
  if (!tmp) return;
  std::memcpy(tmp, a, n * sizeof(void*));
  MergeRange(tmp, a, 0, n - 1, before);
  std::free(tmp);
}

}  // namespace

void ReferencePtrArraySort(PtrArray* array, PtrCompareFn compare) {
  if (!array || array->count < 2) return;
  if (!compare) compare = array->compare;
  void** a = array->items;
  uint32_t n = array->count;
  if (n < kSmallSort) {
    InsertionSort(a, 0, n - 1, compare);
  } else if (array->sorted & 1) {
    if (array->lastCompare == compare)
      InsertionSort(a, 0, n - 1, compare);
    else
      MergeSort(a, n, compare);
  } else {
    uint32_t moves = InsertionSort(a, 0, kProbeItems - 1, compare);
    if (moves < kFewMoves)
      ShellSort(a, n, compare);
    else if (moves < kManyMoves)
      QuickSort(a, 0, n - 1, compare);
    else
      MergeSort(a, n, compare);
  }
  array->lastCompare = compare;
  array->sorted = 1;
}
