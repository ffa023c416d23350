// Device and mode enumeration over a scripted backend: failing devices, 8-bit modes, and the
// option that skips enumeration.
#include "engine/device_enum.h"

#include <gtest/gtest.h>

#include "engine/device_list.h"
#include "engine/mode_list.h"
#include "log_capture.h"

namespace {

// The backend functions get no context argument, so they read their script from this global.
// Assigning a braced list of three members also sets openCalls back to 0 for the next run.
struct Script {
  std::vector<plat::DisplayDevice> devices;
  std::vector<bool> opens;    // per platform index
  std::vector<int> modeBits;  // the bit counts every device reports
  int openCalls = 0;
} g_script;

std::vector<plat::DisplayDevice> ListDevices() { return g_script.devices; }
plat::Result OpenDevice(int device) {
  ++g_script.openCalls;
  if (g_script.openCalls > 100) return plat::Result::Ok;  // a runaway loop ends the test, not the run
  return g_script.opens[static_cast<size_t>(device)] ? plat::Result::Ok : plat::Result::Generic;
}
// The device and the flag are ignored, so a difference between the mode lists of two devices comes
// from the enumeration itself.
bool ListModes(int, bool, std::vector<plat::DisplayMode>* out) {
  out->clear();
  for (int bits : g_script.modeBits) {
    plat::DisplayMode m;
    m.width = 640;
    m.height = 480;
    m.format = plat::FormatForDepth(bits);
    out->push_back(m);
  }
  return true;
}
const VkDisplayBackend kBackend{ListDevices, OpenDevice, ListModes};

// A null id marks the default device, which then carries an empty identifier.
plat::DisplayDevice Device(int index, const char* id, const char* desc) {
  plat::DisplayDevice d;
  d.index = index;
  d.isDefault = id == nullptr;
  d.identifier = id ? id : "";
  d.name = "drv";
  d.description = desc;
  return d;
}

// Devices and mode lists share their index: modes[1] belongs to the device at position 1.
struct Outcome {
  bool clean;
  DEVICELIST devices;
  std::vector<std::unique_ptr<MODELIST>> modes;
};

void Enumerate(Outcome* o, bool enumerate = true) {
  o->clean = VkEnumerateDisplays(kBackend, enumerate, &o->devices, &o->modes);
}

TEST(DeviceEnumeration, AFailingSecondDeviceBecomesTheDefaultOneAndIsTriedOnceMore) {
  LogCapture log;
  g_script = {{Device(0, nullptr, "Main"), Device(1, "second", "Side")}, {true, false}, {16, 32}};
  Outcome o;
  Enumerate(&o);
  EXPECT_FALSE(o.clean);
  EXPECT_EQ(g_script.openCalls, 3);  // 0, 1 failing, 1 again as the default device
  // The failed device keeps its place in the list under a changed name, and its mode list is still
  // filled with the 16- and 32-bit modes after the retry.
  EXPECT_EQ(*o.devices.Name(1), "drv (INVALID)");
  EXPECT_EQ(o.modes[1]->GetNumModes(), 2);
  EXPECT_NE(log.Text().find("        Could not create device \"Side\" during enumeration: device is invalid: "),
            std::string::npos);
}

TEST(DeviceEnumeration, AFailingDefaultDeviceIsNotRetriedForEver) {
  struct Case {
    std::vector<plat::DisplayDevice> devices;
    std::vector<bool> opens;
    int calls;
  };
  // A failing default device has nothing to fall back on, so one open call is made. With a second
  // failing device there are three: device 0, device 1, and the retry of 1 as default, which must
  // not start another retry.
  const Case cases[] = {
      {{Device(0, nullptr, "Main")}, {false}, 1},
      {{Device(0, nullptr, "Main"), Device(1, "second", "Side")}, {false, false}, 3},
  };
  for (const Case& c : cases) {
    LogCapture log;
    g_script = {c.devices, c.opens, {16}};
    Outcome o;
    Enumerate(&o);
    EXPECT_FALSE(o.clean);
    EXPECT_EQ(g_script.openCalls, c.calls);
    for (auto& m : o.modes) EXPECT_EQ(m->GetNumModes(), 0);
  }
}

TEST(DeviceEnumeration, EightBitModesAreLeftOut) {
  LogCapture log;
  // Both scripted modes are dropped, yet the run counts as clean: an empty mode list is no
  // failure, and the nearest-mode search answers -1 for it.
  g_script = {{Device(0, nullptr, "Main")}, {true}, {8, 8}};
  Outcome o;
  Enumerate(&o);
  EXPECT_TRUE(o.clean);
  EXPECT_EQ(o.modes[0]->GetNumModes(), 0);
  EXPECT_EQ(o.modes[0]->FindNearestMode(640, 480, 16, 60), -1);
}

TEST(DeviceEnumeration, WithoutEnumerationThereIsOnlyThePrimaryDevice) {
  LogCapture log;
  // Two working devices are scripted, so a single entry, named neither "drv" nor "Main", shows
  // that the script's list was not used.
  g_script = {{Device(0, nullptr, "Main"), Device(1, "second", "Side")}, {true, true}, {16}};
  Outcome o;
  Enumerate(&o, false);
  ASSERT_EQ(o.devices.GetNumDevices(), 1);
  EXPECT_EQ(*o.devices.Name(0), "Primary Device");
  EXPECT_EQ(*o.devices.Desc(0), "Primary Device");
  EXPECT_TRUE(o.devices.IsDefault(0));
}

}  // namespace
