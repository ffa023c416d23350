// The public values of the per-palette settings and the internal values the palettes store.
#pragma once
#include <cstddef>
#include <cstdint>

namespace texsettings {

// One row per public value: the internal value it stands for.
struct ValueMap {
  unsigned long publicValue;
  int32_t internalValue;
};

inline constexpr ValueMap kFilterMap[] = {{5, 1}, {6, 2}, {7, 4}, {8, 8}};
inline constexpr ValueMap kTransMap[] = {{9, 1}, {10, 2}, {11, 4}, {12, 8}};
inline constexpr ValueMap kPriorityMap[] = {{9, 1}, {10, 1}, {11, 1}, {12, 0}, {13, 0}, {14, 1}};

// The internal value of a public one; false when the public value is not in the map.
template <size_t N>
bool ToInternal(const ValueMap (&map)[N], unsigned long value, int32_t* out) {
  for (const ValueMap& m : map)
    if (m.publicValue == value) {
      *out = m.internalValue;
      return true;
    }
  return false;
}

// The first public value of an internal one, or fallback.
template <size_t N>
unsigned long ToPublic(const ValueMap (&map)[N], int32_t value, unsigned long fallback) {
  for (const ValueMap& m : map)
    if (m.internalValue == value) return m.publicValue;
  return fallback;
}

}  // namespace texsettings
