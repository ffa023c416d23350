/*
 * Lists the display devices, tries to open each one and records its display modes.
 * VkEnumerateDisplays works in a fixed order: fill the device list, make one empty MODELIST per
 * counted device, then let EnumerateModes fill them, since a device's number is also the position
 * of its mode list. Platform calls go through the function pointers of VkDisplayBackend. Trouble
 * in finding devices, opening them or listing their modes clears one shared flag, which becomes
 * the return value.
 */
#include "engine/device_enum.h"

#include <new>

#include "engine/device_list.h"
#include "engine/log.h"
#include "engine/mode_list.h"

namespace {

std::vector<plat::DisplayDevice> PlatListDevices() { return plat::ListDisplayDevices(); }

// The display is owned by the local pointer, so it is closed again on return and only the result
// survives.
plat::Result PlatOpenDevice(int device) {
  std::unique_ptr<plat::Display> display;
  return plat::Display::Create(device, &display);
}

// Ignores the standard-modes flag and reports success even for an empty list, so with this backend
// the second attempt in EnumerateModes is not reached.
bool PlatListModes(int device, bool, std::vector<plat::DisplayMode>* out) {
  *out = plat::ListDisplayModes(device);
  return true;
}

void AddDevices(const VkDisplayBackend& backend, DEVICELIST* devices, bool* clean) {
  const std::vector<plat::DisplayDevice> found = backend.listDevices();
  if (found.empty()) {
    VkLogStatus("        No rendering device was found: ");
    VkLogAppendPlatError(plat::Result::Generic);
    *clean = false;
    return;
  }
  for (const plat::DisplayDevice& d : found) {
    const char* identifier = d.isDefault || d.identifier.empty() ? nullptr : d.identifier.c_str();
    if (devices->AddDevice(d.name.c_str(), d.description.c_str(), identifier) != 0) break;
  }
}

// Adds every mode but the 8-bit ones, stopping when one cannot be stored.
void AddModes(const std::vector<plat::DisplayMode>& found, MODELIST* list) {
  for (const plat::DisplayMode& m : found) {
    if (m.format.bitsPerPixel == 8) continue;
    if (list->AddMode(m) != 0) break;
  }
}

void EnumerateModes(const VkDisplayBackend& backend, DEVICELIST* devices, std::vector<std::unique_ptr<MODELIST>>* modes,
                    bool* clean) {
  const int count = devices->GetNumDevices();
  for (int i = 0; i < count; ++i) {
    const bool wasDefault = devices->IsDefault(i);
    const int platformIndex = wasDefault ? 0 : i;
    const plat::Result opened = backend.openDevice(platformIndex);
    if (!plat::Succeeded(opened)) {
      VkLogWarning("        Could not create device \"%s\" during enumeration: device is invalid: ",
                   devices->Desc(i)->c_str());
      VkLogAppendPlatError(opened);
      // Marking the device also makes it a default one. If device 1 fails, i drops to 0, the loop
      // raises it to 1 again, and this time platform index 0 is opened; a second failure moves on
      // to device 2.
      devices->MarkInvalid(i);
      *clean = false;
      // Only a device that just became the default one is tried again, so a failing default
      // device cannot hold the loop for ever.
      if (!wasDefault) --i;
      continue;
    }
    std::vector<plat::DisplayMode> found;
    // In range because count and the number of lists both come from GetNumDevices, which marking a
    // device invalid does not change.
    MODELIST* list = (*modes)[static_cast<size_t>(i)].get();
    if (backend.listModes(platformIndex, true, &found)) {
      AddModes(found, list);
    } else if (backend.listModes(platformIndex, false, &found)) {
      AddModes(found, list);
      VkLogStatus("        Display device #%d (%s) does not support standard VGA modes.", i, devices->Desc(i)->c_str());
      *clean = false;
    } else {
      VkLogError("        Could not detect any display modes for device #%d (%s): ", i, devices->Desc(i)->c_str());
      VkLogAppendPlatError(plat::Result::Unsupported);
      *clean = false;
    }
  }
}

}  // namespace

const VkDisplayBackend& VkPlatformDisplayBackend() {
  static const VkDisplayBackend backend{PlatListDevices, PlatOpenDevice, PlatListModes};
  return backend;
}

bool VkEnumerateDisplays(const VkDisplayBackend& backend, bool enumerate, DEVICELIST* devices,
                         std::vector<std::unique_ptr<MODELIST>>* modes) {
  bool clean = true;
  if (enumerate)
    AddDevices(backend, devices, &clean);
  else
    devices->AddDevice("Primary Device", "Primary Device", nullptr);

  try {
    modes->clear();
    for (int i = 0; i < devices->GetNumDevices(); ++i) modes->push_back(std::make_unique<MODELIST>());
  } catch (const std::bad_alloc&) {
    modes->clear();
    VkLogError(
        "[EXCEPTION] Out of memory: could not allocate mem for video mode list during construction... system will "
        "crash.");
    return false;  // without mode lists there is nowhere to put the modes
  }
  EnumerateModes(backend, devices, modes, &clean);
  return clean;
}
