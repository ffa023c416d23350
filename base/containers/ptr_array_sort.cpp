// PtrArraySort through the compare's pointer, for compares known only at run time.
#include "base/containers/ptr_array_sort.h"

void PtrArraySort(PtrArray* array, PtrCompareFn compare) {
  if (!array || array->count < 2) return;
  if (!compare) compare = array->compare;
  ptr_array_sort_detail::Sort(array, compare, compare);
}
