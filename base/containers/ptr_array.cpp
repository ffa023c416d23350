/*
 * Keeps pointers in a fixed number of slots that share one allocation with the header, so the
 * array never grows and one free releases both. The live items fill the slots below count without
 * gaps, and removal clears the slot it vacates. The sorted mark and lastCompare let a search for
 * the best item skip its scan.
 */
#include "base/containers/ptr_array.h"

#include <cstdlib>
#include <cstring>
#include <new>

PtrArray* PtrArrayCreate(uint32_t capacity, PtrDestroyFn destroy, PtrCompareFn compare, PtrMatchFn match) {
  if (!compare || !match) return nullptr;
  void* memory = std::calloc(1, sizeof(PtrArray) + size_t{capacity} * sizeof(void*));
  if (!memory) return nullptr;
  auto* array = new (memory) PtrArray;
  array->capacity = capacity;
  array->destroy = destroy;
  array->compare = compare;
  array->match = match;
  array->items = reinterpret_cast<void**>(static_cast<unsigned char*>(memory) + sizeof(PtrArray));
  return array;
}

void PtrArrayDestroy(PtrArray** holder) {
  if (!holder || !*holder) return;
  PtrArray* array = *holder;
  // Walks the full capacity and skips nulls, which works because the slots past count are kept
  // null. Without a destroy callback the items are left alone.
  if (array->destroy)
    for (uint32_t i = 0; i < array->capacity; ++i)
      if (array->items[i]) array->destroy(array->items[i]);
  array->~PtrArray();
  std::free(array);
  *holder = nullptr;
}

int PtrArrayInsert(PtrArray* array, void* item, bool ordered) {
  if (!array || array->count >= array->capacity) return 0;
  if (!ordered) {
    array->items[array->count++] = item;
    array->sorted = 0;
    return 1;
  }
  // With a strict compare a new item lands behind its equals: inserting 3 into 1, 3, 3, 5 stops at
  // index 3, and only the 5 moves up.
  uint32_t at = 0;
  while (at < array->count && !array->compare(item, array->items[at])) ++at;
  std::memmove(array->items + at + 1, array->items + at, (array->count - at) * sizeof(void*));
  array->items[at] = item;
  ++array->count;
  return 1;
}

int PtrArrayRemove(PtrArray* array, void** key) {
  if (!array || !key) return 0;
  for (uint32_t i = 0; i < array->count; ++i) {
    if (!array->match(*key, array->items[i])) continue;
    *key = array->items[i];
    // Closing the gap keeps the remaining items in their order, so the sorted mark needs no
    // change. The removed item is not destroyed; it passes to the caller through key.
    std::memmove(array->items + i, array->items + i + 1, (array->count - i - 1) * sizeof(void*));
    array->items[--array->count] = nullptr;
    return 1;
  }
  return 0;
}

void* PtrArrayBest(const PtrArray* array, PtrCompareFn compare) {
  if (!array) return nullptr;
  if (!compare) compare = array->compare;
  if (array->count == 0) return nullptr;
  // The first item is the best only if the array was sorted by this same compare; otherwise every
  // item is looked at.
  if ((array->sorted == 1 && compare == array->lastCompare) || array->count < 2) return array->items[0];
  void* best = array->items[0];
  for (uint32_t i = 1; i < array->count; ++i)
    if (compare(array->items[i], best)) best = array->items[i];
  return best;
}

void* PtrArrayAt(const PtrArray* array, uint32_t index) {
  return array && index < array->count ? array->items[index] : nullptr;
}

uint32_t PtrArrayCount(const PtrArray* array) { return array ? array->count : 0; }

void* PtrArrayFind(const PtrArray* array, const void* key, PtrMatchFn match) {
  if (!array) return nullptr;
  if (!match) match = array->match;
  for (uint32_t i = 0; i < array->count; ++i)
    if (match(key, array->items[i])) return array->items[i];
  return nullptr;
}
