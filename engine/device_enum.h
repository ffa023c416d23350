// Device and mode enumeration at construction, over a small backend so that a failing device
// can be shown in tests.
#pragma once

#include <memory>
#include <vector>

#include "platform/display.h"

class DEVICELIST;
class MODELIST;

struct VkDisplayBackend {
  std::vector<plat::DisplayDevice> (*listDevices)() = nullptr;
  // Opens and closes the device once, as a check that it can be used.
  plat::Result (*openDevice)(int device) = nullptr;
  // The device's modes; standardModes false is the second, plainer attempt. false on failure.
  bool (*listModes)(int device, bool standardModes, std::vector<plat::DisplayMode>* out) = nullptr;
};

const VkDisplayBackend& VkPlatformDisplayBackend();

// Fills the device list (enumerate false: one "Primary Device") and, when they can be
// allocated, one mode list per device. Logs as it goes; returns whether the start-up was clean.
bool VkEnumerateDisplays(const VkDisplayBackend& backend, bool enumerate, DEVICELIST* devices,
                         std::vector<std::unique_ptr<MODELIST>>* modes);
