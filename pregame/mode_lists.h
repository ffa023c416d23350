// The display-mode choices of the Video page: distinct sizes, the depths present and the
// refresh rates of one size, worked out from a device's modes in the engine's order.
#pragma once
#include <cstdint>
#include <vector>

class VELDRAKON;

struct DisplayMode {
  uint32_t width = 0, height = 0, bpp = 0, refresh = 0;
};

struct DepthSet {
  bool has15 = false, has16 = false, has24 = false, has32 = false;
};

// The device's modes; none when the device does not exist.
std::vector<DisplayMode> DeviceModes(VELDRAKON& engine, unsigned device);

// A size is a run of consecutive modes of one width and height.
int CountResolutions(const std::vector<DisplayMode>& modes);
// Size n (0-based); the outputs stay as they are when there are fewer sizes.
void NthResolution(const std::vector<DisplayMode>& modes, int n, uint32_t* width, uint32_t* height);
// The 1-based number of the first run of width x height, 0 when there is none.
int ResolutionIndex(const std::vector<DisplayMode>& modes, uint32_t width, uint32_t height);
// Sets the flag of each depth that occurs; the others are left as they are.
void DepthsPresent(const std::vector<DisplayMode>& modes, DepthSet* depths);
// The refresh rates of the size, ascending, without repeats (0 is the hardware default).
std::vector<uint32_t> RefreshRates(const std::vector<DisplayMode>& modes, uint32_t width, uint32_t height);
