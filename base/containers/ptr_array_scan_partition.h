// The quicksort's partition without a branch on any compare, for compares the compiler
// inlines. The partition's two scans stop at fixed places: the left one at the items that do not
// go before the pivot, in order from the left, the right one at the items the pivot does not go
// before, in order from the right; the k-th stops of both are swapped while the left one lies
// below the right one, and the first pair that does not ends the scans. So both lists of stops
// are gathered first, each item's compare adding its place or not, and only the end of the
// swapping is a branch a fresh input can make the predictor miss.
#pragma once
#include <cstdint>
#include <utility>

namespace ptr_array_sort_detail {

// Ranges of these lengths are split this way. Shorter ones split faster by the scans' branches,
// whose misses cost less there than the second compare per item this takes; through the
// pointer, where a compare is a call, the scans' fewer compares are faster at every length.
constexpr uint32_t kScanPartitionMinItems = 65;
constexpr uint32_t kScanPartitionItems = 512;

// Splits [lo, hi] (at most kScanPartitionItems items) around its last item as the scans
// would; returns the right scan's index.
template <class Before>
uint32_t ScanPartition(void** a, uint32_t lo, uint32_t hi, Before before) {
  void* const pivot = a[hi];
  // Each list ends with the place its scan's bound stops it at.
  uint32_t leftStops[kScanPartitionItems + 1];
  uint32_t rightStops[kScanPartitionItems + 1];
  uint32_t nLeft = 0;
  for (uint32_t i = lo; i < hi; ++i) {
    leftStops[nLeft] = i;
    nLeft += !before(a[i], pivot);
  }
  leftStops[nLeft] = hi;
  uint32_t nRight = 0;
  for (uint32_t j = hi - 1; j > lo; --j) {
    rightStops[nRight] = j;
    nRight += !before(pivot, a[j]);
  }
  rightStops[nRight] = lo;
  // The bounds end this by the last entries: hi lies above every right stop, lo below or at
  // every left stop.
  uint32_t k = 0;
  while (leftStops[k] < rightStops[k]) {
    std::swap(a[leftStops[k]], a[rightStops[k]]);
    ++k;
  }
  // After a swap each scan also stops at the place the other one swapped last.
  uint32_t i = leftStops[k];
  uint32_t j = rightStops[k];
  if (k != 0) {
    if (rightStops[k - 1] < i) i = rightStops[k - 1];
    if (leftStops[k - 1] > j) j = leftStops[k - 1];
  }
  std::swap(a[i], a[hi]);
  return j < i ? j : i;
}

}  // namespace ptr_array_sort_detail
