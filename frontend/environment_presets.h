// The environments a match can be played in: the colour gains given to its textures.
#pragma once
#include <cstddef>
#include <cstdint>

struct EnvironmentPreset {
  const char* name;
  float red, green, blue;
};

constexpr size_t kEnvironmentPresets = 7;
extern const EnvironmentPreset EnvironmentPresets[kEnvironmentPresets];

// The preset of a settings byte; Normal for a value outside the table (a damaged file).
const EnvironmentPreset& EnvironmentPresetOf(uint8_t index);
