// The adaptive sort of PtrArray written plainly: what PtrArraySort and PtrArraySortBy are
// checked against.
#pragma once
#include "base/containers/ptr_array.h"

void ReferencePtrArraySort(PtrArray* array, PtrCompareFn compare);
