/*
 * Works out sizes, depths and refresh rates from a flat list of display modes. DeviceModes copies
 * that list from the engine, and the other functions read only the copy. The three resolution
 * functions share WalkSizes, so their numbering agrees as long as they are given the same list.
 */
#include "pregame/mode_lists.h"

#include <algorithm>

#include "engine/veldrakon.h"

namespace {

bool SameSize(const DisplayMode& m, uint32_t width, uint32_t height) { return m.width == width && m.height == height; }

// Calls fn (size number from 1, mode) at the first mode of each run until fn answers false.
template <typename Fn>
void WalkSizes(const std::vector<DisplayMode>& modes, Fn fn) {
  uint32_t lastW = 0, lastH = 0;
  int count = 0;
  for (const auto& m : modes) {
    // Only the previous run is compared, so 640x480, 800x600, 640x480 count as three sizes. Since
    // the comparison starts at 0x0, modes of that size at the head of the list are passed over.
    if (SameSize(m, lastW, lastH)) continue;
    lastW = m.width;
    lastH = m.height;
    if (!fn(++count, m)) return;
  }
}

}  // namespace

std::vector<DisplayMode> DeviceModes(VELDRAKON& engine, unsigned device) {
  std::vector<DisplayMode> modes;
  const long count = engine.GetNumModes(device);
  // A count of zero or less leaves the list empty.
  for (long i = 0; i < count; ++i) {
    const auto m = static_cast<unsigned>(i);
    modes.push_back({static_cast<uint32_t>(engine.GetModeWidth(device, m)),
                     static_cast<uint32_t>(engine.GetModeHeight(device, m)),
                     static_cast<uint32_t>(engine.GetModeBitDepth(device, m)),
                     static_cast<uint32_t>(engine.GetModeRefreshRate(device, m))});
  }
  return modes;
}

int CountResolutions(const std::vector<DisplayMode>& modes) {
  int count = 0;
  WalkSizes(modes, [&](int n, const DisplayMode&) {
    count = n;
    return true;
  });
  return count;
}

void NthResolution(const std::vector<DisplayMode>& modes, int n, uint32_t* width, uint32_t* height) {
  WalkSizes(modes, [&](int number, const DisplayMode& m) {
    // The walk counts from 1 and n from 0, so n = 2 stops at the third run.
    if (number != n + 1) return true;
    *width = m.width;
    *height = m.height;
    return false;
  });
}

int ResolutionIndex(const std::vector<DisplayMode>& modes, uint32_t width, uint32_t height) {
  int index = 0;
  WalkSizes(modes, [&](int number, const DisplayMode& m) {
    if (!SameSize(m, width, height)) return true;
    index = number;
    return false;
  });
  return index;
}

void DepthsPresent(const std::vector<DisplayMode>& modes, DepthSet* depths) {
  for (const auto& m : modes) {
    if (m.bpp == 15) depths->has15 = true;
    if (m.bpp == 16) depths->has16 = true;
    if (m.bpp == 24) depths->has24 = true;
    if (m.bpp == 32) depths->has32 = true;
  }
}

std::vector<uint32_t> RefreshRates(const std::vector<DisplayMode>& modes, uint32_t width, uint32_t height) {
  std::vector<uint32_t> rates;
  for (const auto& m : modes) {
    if (!SameSize(m, width, height)) continue;
    // Each insertion keeps rates sorted, which the binary search relies on: with {60, 75}, another
    // 75 is dropped and 70 goes in between.
    const auto at = std::ranges::lower_bound(rates, m.refresh);
    if (at == rates.end() || *at != m.refresh) rates.insert(at, m.refresh);
  }
  return rates;
}
