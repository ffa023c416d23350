// ValueStack: a bounded stack of 32-bit values. One stack belongs to one thread.
#pragma once
#include <cstdint>

struct ValueStack {
  uint32_t capacity = 0;
  uint32_t count = 0;
  uint32_t* values = nullptr;  // capacity values in the same allocation
};

ValueStack* ValueStackCreate(uint32_t capacity);
void ValueStackDestroy(ValueStack** holder);
// These return true when they failed.
bool ValueStackPush(ValueStack* stack, uint32_t value);
bool ValueStackPop(ValueStack* stack, uint32_t* out);
bool ValueStackPeek(const ValueStack* stack, uint32_t* out);
void ValueStackClear(ValueStack* stack);
