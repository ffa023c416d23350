// The exported device and mode queries the settings dialog fills its lists with.
#include "engine/device_list.h"
#include "engine/log.h"
#include "engine/mode_list.h"
#include "engine/veldrakon.h"

namespace {
// The engine searches modes with at most 16 bits: the game's saved depth picks a size, and the
// engine renders every depth from there.
constexpr int kNearestModeMaxDepth = 16;
}  // namespace

// Gives 0 before the device list exists, so callers can loop on it at any time.
long VELDRAKON::GetNumDevices() { return its_Devices ? its_Devices->GetNumDevices() : 0; }

// Returns from the method that uses it, which must have a parameter named device. The method name
// has to be a string literal, since it is joined to the message at compile time. A caller's -1
// arrives as 0xFFFFFFFF and is refused like any number past the end.
#define VK_CHECK_DEVICE(method, failValue)                                                  \
  if (!its_Devices || device >= static_cast<unsigned>(its_Devices->GetNumDevices())) {      \
    VkLogError("Invalid Device ID (%d) passed to " method "().", static_cast<int>(device)); \
    return failValue;                                                                       \
  }

// The device's mode list; NULL when the lists could not be allocated.
#define VK_MODES() (device < its_Modes.size() ? its_Modes[device].get() : nullptr)

long VELDRAKON::GetDeviceName(unsigned device, char* out) {
  // A bad device gives 0 here, meaning that no characters were copied, and leaves out untouched.
  VK_CHECK_DEVICE("GetDeviceName", 0);
  return its_Devices->GetName(static_cast<int>(device), out);
}

char* VELDRAKON::GetDeviceName(unsigned device) {
  VK_CHECK_DEVICE("GetDeviceName", nullptr);
  return its_Devices->GetNameStatic(static_cast<int>(device));
}

long VELDRAKON::GetDeviceDesc(unsigned device, char* out) {
  VK_CHECK_DEVICE("GetDeviceDesc", 0);
  return its_Devices->GetDesc(static_cast<int>(device), out);
}

char* VELDRAKON::GetDeviceDesc(unsigned device) {
  VK_CHECK_DEVICE("GetDeviceDesc", nullptr);
  return its_Devices->GetDescStatic(static_cast<int>(device));
}

long VELDRAKON::GetNumModes(unsigned device) {
  VK_CHECK_DEVICE("GetNumModes", -1);
  const MODELIST* m = VK_MODES();
  // Tells two cases apart: -1 is a bad device number, 0 a valid device without modes or without a
  // mode list.
  return m ? m->GetNumModes() : 0;
}

long VELDRAKON::GetModeWidth(unsigned device, unsigned mode) {
  VK_CHECK_DEVICE("GetModeWidth", -1);
  const MODELIST* m = VK_MODES();
  // The limit keeps the cast to int from turning negative: a mode of 0xFFFFFFFF ends here with -1
  // and never reaches the list. The other mode queries use the same test.
  return m && mode < 0x7FFFFFFFu ? m->GetWidth(static_cast<int>(mode)) : -1;
}

long VELDRAKON::GetModeHeight(unsigned device, unsigned mode) {
  VK_CHECK_DEVICE("GetModeHeight", -1);
  const MODELIST* m = VK_MODES();
  return m && mode < 0x7FFFFFFFu ? m->GetHeight(static_cast<int>(mode)) : -1;
}

long VELDRAKON::GetModeBitDepth(unsigned device, unsigned mode) {
  VK_CHECK_DEVICE("GetModeBitDepth", -1);
  const MODELIST* m = VK_MODES();
  return m && mode < 0x7FFFFFFFu ? m->GetBitDepth(static_cast<int>(mode)) : -1;
}

long VELDRAKON::GetModeRefreshRate(unsigned device, unsigned mode) {
  VK_CHECK_DEVICE("GetModeRefreshRate", -1);
  const MODELIST* m = VK_MODES();
  return m && mode < 0x7FFFFFFFu ? m->GetRefreshRate(static_cast<int>(mode)) : -1;
}

long VELDRAKON::GetModeDesc(unsigned device, unsigned mode, char* out) {
  VK_CHECK_DEVICE("GetModeDesc", 0);
  const MODELIST* m = VK_MODES();
  // A missing list or an oversized mode number gives -1, while a bad device gives 0, so test for a
  // result above 0.
  return m && mode < 0x7FFFFFFFu ? m->GetDesc(static_cast<int>(mode), out) : -1;
}

char* VELDRAKON::GetModeDesc(unsigned device, unsigned mode) {
  VK_CHECK_DEVICE("GetModeDesc", nullptr);
  const MODELIST* m = VK_MODES();
  return m && mode < 0x7FFFFFFFu ? m->GetDescStatic(static_cast<int>(mode)) : nullptr;
}

// A 0 can mean no, but also that the device or the mode number was refused.
long VELDRAKON::IsDefaultRefreshAvailable(unsigned device, unsigned mode) {
  VK_CHECK_DEVICE("IsDefaultRefreshAvailable", 0);
  const MODELIST* m = VK_MODES();
  return m && mode < 0x7FFFFFFFu ? m->IsDefaultRefreshAvailable(static_cast<int>(mode)) : 0;
}

long VELDRAKON::FindNearestMode(unsigned device, int width, int height, int bpp, int refresh) {
  VK_CHECK_DEVICE("FindNearestMode", -1);
  const MODELIST* m = VK_MODES();
  if (!m) return -1;
  // A request for 32 bits is searched as 16, while one for 8 stays 8.
  if (bpp > kNearestModeMaxDepth) bpp = kNearestModeMaxDepth;
  // Going through unsigned first keeps a negative argument within 32 bits: -1 becomes 0xFFFFFFFF
  // even where unsigned long has 64 bits, instead of being sign-extended.
  return m->FindNearestMode(static_cast<unsigned long>(static_cast<unsigned>(width)),
                            static_cast<unsigned long>(static_cast<unsigned>(height)),
                            static_cast<unsigned long>(static_cast<unsigned>(bpp)),
                            static_cast<unsigned long>(static_cast<unsigned>(refresh)));
}
