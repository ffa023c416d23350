// The chain of cell indices a search builds, start first, held inside the grid.
#pragma once
#include <array>
#include <cstdint>
#include <span>

inline constexpr uint32_t kNavPathEntries = 99;

struct NavPath {
  std::array<uint32_t, kNavPathEntries> entries{};
  uint32_t length = 0;

  // The searches never let a chain outgrow the array; the checks keep a fault from writing past it.
  void Append(uint32_t index) {
    if (length < kNavPathEntries) entries[length++] = index;
  }
  void RemoveLast() {
    if (length > 0) --length;
  }
  bool HasRoomFor(uint32_t count) const { return length + count <= kNavPathEntries; }
  std::span<const uint32_t> View() const { return {entries.data(), length}; }
};
