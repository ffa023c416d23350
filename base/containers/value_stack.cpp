/*
 * Keeps a stack and its values in one zeroed heap block, so a single free releases both. A push
 * writes at count and then raises it, while a pop lowers count before reading, so count is the
 * index of the next free slot.
 */
#include "base/containers/value_stack.h"

#include <cstdlib>
#include <new>

ValueStack* ValueStackCreate(uint32_t capacity) {
  void* memory = std::calloc(1, sizeof(ValueStack) + size_t{capacity} * sizeof(uint32_t));
  if (!memory) return nullptr;
  auto* stack = new (memory) ValueStack;
  stack->capacity = capacity;
  stack->values = reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(memory) + sizeof(ValueStack));
  return stack;
}

void ValueStackDestroy(ValueStack** holder) {
  if (!holder || !*holder) return;
  (*holder)->~ValueStack();
  std::free(*holder);
  *holder = nullptr;
}

bool ValueStackPush(ValueStack* stack, uint32_t value) {
  // With capacity 2 and count 2 the push is refused and the stored values stay unchanged.
  if (!stack || stack->count >= stack->capacity) return true;
  stack->values[stack->count++] = value;
  return false;
}

bool ValueStackPop(ValueStack* stack, uint32_t* out) {
  if (!stack || stack->count == 0) return true;
  *out = stack->values[--stack->count];
  return false;
}

bool ValueStackPeek(const ValueStack* stack, uint32_t* out) {
  if (!stack || stack->count == 0) return true;
  *out = stack->values[stack->count - 1];
  return false;
}

void ValueStackClear(ValueStack* stack) {
  if (stack) stack->count = 0;
}
