// The last-write time of a file as 100-nanosecond ticks since 1601, split in two words, the
// form the texture groups compare to find changed files.
#pragma once
#include <cstdint>

#include "platform/win_types.h"

struct FILETIME {
  DWORD dwLowDateTime = 0;
  DWORD dwHighDateTime = 0;
};

inline bool operator==(const FILETIME& a, const FILETIME& b) {
  return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
}

inline uint64_t FileTimeTicks(const FILETIME& t) { return uint64_t{t.dwHighDateTime} << 32 | t.dwLowDateTime; }
