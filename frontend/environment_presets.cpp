/*
 * Holds the colour gains of each environment; the first row must stay Normal, because
 * EnvironmentPresetOf falls back to index 0.
 */
#include "frontend/environment_presets.h"

const EnvironmentPreset EnvironmentPresets[kEnvironmentPresets] = {
    {"Normal", 1.0f, 1.0f, 1.0f},    {"Cloudy", 0.8f, 0.9f, 1.1f},     {"Full Moon", 0.9f, 0.9f, 1.5f},
    {"Half Moon", 0.5f, 0.5f, 1.1f}, {"Red Planet", 1.7f, 0.9f, 0.9f}, {"Summer Evening", 1.3f, 0.9f, 0.4f},
    {"Sunny Day", 2.0f, 1.8f, 1.8f},
};

const EnvironmentPreset& EnvironmentPresetOf(uint8_t index) {
  return EnvironmentPresets[index < kEnvironmentPresets ? index : 0];
}
