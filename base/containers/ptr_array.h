// PtrArray: a bounded array of pointers with ordered insertion, search and an adaptive sort.
// One array belongs to one thread; there is no guard.
#pragma once
#include <cstdint>

using PtrDestroyFn = void (*)(void* item);
// True when a goes before b.
using PtrCompareFn = bool (*)(const void* a, const void* b);
// True when the item matches the key.
using PtrMatchFn = bool (*)(const void* key, const void* item);

struct PtrArray {
  uint32_t capacity = 0;
  uint32_t count = 0;
  uint32_t sorted = 0;  // 1 when the items are in the order of lastCompare
  PtrDestroyFn destroy = nullptr;
  PtrCompareFn compare = nullptr;
  PtrCompareFn lastCompare = nullptr;
  PtrMatchFn match = nullptr;
  void** items = nullptr;  // capacity entries in the same allocation; past count they are null
};

PtrArray* PtrArrayCreate(uint32_t capacity, PtrDestroyFn destroy, PtrCompareFn compare, PtrMatchFn match);
void PtrArrayDestroy(PtrArray** holder);
// 1 when inserted, 0 when the array is null or full.
int PtrArrayInsert(PtrArray* array, void* item, bool ordered);
// Finds the first item matching *key, hands it back in *key and closes the gap; 1 when found.
int PtrArrayRemove(PtrArray* array, void** key);
void* PtrArrayBest(const PtrArray* array, PtrCompareFn compare);
void* PtrArrayAt(const PtrArray* array, uint32_t index);
uint32_t PtrArrayCount(const PtrArray* array);
void* PtrArrayFind(const PtrArray* array, const void* key, PtrMatchFn match);
void PtrArraySort(PtrArray* array, PtrCompareFn compare);
