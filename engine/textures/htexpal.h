// __HTEXPAL: the palettes of one texture-palette file read ahead by GetHTP, waiting to be
// installed (as often as the caller likes, under different group ids) and released.
#pragma once
#include <cstdint>
#include <vector>

class TEXPAL;

struct __HTEXPAL {
  static constexpr size_t kNameSize = 260;
  int32_t count = 0;
  // In file order. A palette that an install took over belongs to the engine from then on;
  // ReleaseHTP deletes only those no group holds.
  std::vector<TEXPAL*> palettes;
  char fileName[kNameSize] = {};
};
