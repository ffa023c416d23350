/*
 * Checks how the settings variables travel to and from three registry keys. Reading takes
 * controls, then video, then sound, and calls the applier for a group once all its values are in;
 * it stops at the first value it cannot read and returns how many came before it. The tests write
 * a full set or single values, spoil or omit some, and compare the count, the variables and the
 * groups applied.
 */
#include "pregame/registry_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "base/registry_settings.h"
#include "pregame/default_bindings.h"
#include "pregame/settings_defaults.h"
#include "settings_fixture.h"

namespace {

constexpr char kControl[] = "Software\\Hexarm\\Control";
constexpr char kVideo[] = "Software\\Hexarm\\Video";
constexpr char kSound[] = "Software\\Hexarm\\Aurivolant";

// Records the groups in the order they are applied, so "CVS" means a complete read and "" means
// that not even the controls were finished.
struct Applied : RegistryApplier {
  std::string steps;
  void ApplyControls() override { steps += "C"; }
  void ApplyVideo() override { steps += "V"; }
  void ApplySound() override { steps += "S"; }
};

class RegistryStore : public pregame_testing::SettingsTest {
protected:
  // The base class must run first: it takes the snapshots that TearDown restores, and the defaults
  // set here would otherwise be saved in place of the real values.
  void SetUp() override {
    SettingsTest::SetUp();
    SetDialogDefaults();
    std::ranges::copy(kDefaultBindings1, KEY_BINDINGS);
  }
};

TEST_F(RegistryStore, FirstStartCreatesEveryValueAndTheSecondWriteStoresTheClampedVolumes) {
  Applied applied;
  EXPECT_EQ(ReadRegistrySettings(&applied), 0);
  EXPECT_EQ(applied.steps, "");
  WriteRegistrySettings();
  // The first write stores 8000 and only then lowers the variables to 2500, so registry and memory
  // differ until the second write below.
  EXPECT_EQ(Stored(kSound, "SFXVOL"), 8000u);
  EXPECT_EQ(Stored(kSound, "MUSICVOL"), 8000u);
  EXPECT_EQ(SFXVOL, 2500u);
  EXPECT_EQ(MUSICVOL, 2500u);
  WriteRegistrySettings();

  struct Case {
    const char* path;
    const char* name;
    uint32_t value;
  };
  const Case kCases[] = {
      {kVideo, "WIDTH", 640},       {kVideo, "HEIGHT", 480},  {kVideo, "WINDOWED", 1},   {kVideo, "GAMMA", 100},
      {kVideo, "BPP", 0},           {kVideo, "REFRESH", 0},   {kVideo, "DEVICE", 0},     {kVideo, "DITHERLEVEL", 0},
      {kVideo, "FILTERMETHOD", 0},  {kVideo, "ANTIALIAS", 0}, {kVideo, "ASPECT", 0},     {kSound, "BALANCE", 0},
      {kSound, "MUSICVOL", 2500},   {kSound, "SFXVOL", 2500}, {kSound, "DISABLESFX", 0}, {kSound, "DISABLEMUSIC", 1},
      {kSound, "REVERSESTEREO", 0}, {kSound, "CHANNELS", 45}, {kSound, "SDEVICE", 0},    {kControl, "MOUSE_DINPUT", 0},
      {kControl, "MOUSE_SPEED", 2},
  };
  for (const auto& c : kCases) {
    uint32_t type = 0;
    EXPECT_EQ(Stored(c.path, c.name, &type), c.value) << c.name;
    EXPECT_EQ(type, plat::kRegDword) << c.name;
  }
  const char* kBindingNames[] = {"KEY_UP",     "KEY_DOWN",   "KEY_LEFT",  "KEY_RIGHT",  "KEY_EQUIP",
                                 "KEY_NEXTW",  "KEY_PREVW",  "KEY_TALK",  "KEY_TAUNT1", "KEY_TAUNT2",
                                 "KEY_TAUNT3", "KEY_TAUNT4", "KEY_SCORES"};
  const uint8_t kExpected[] = {17, 31, 30, 32, 18, 42, 29, 20, 59, 60, 61, 62, 15};
  for (int i = 0; i < kKeyBindingCount; ++i) {
    plat::HKEY key = nullptr;
    ASSERT_EQ(plat::RegOpenKey(kControl, &key), plat::kRegOk);
    uint8_t code = 0;
    uint32_t size = 4, type = 0;
    EXPECT_EQ(plat::RegQueryValue(key, kBindingNames[i], &type, &code, &size), plat::kRegOk);
    plat::RegCloseKey(key);
    // Unlike the other settings, a binding is stored as a single binary byte, so both its type and
    // its length are checked.
    EXPECT_EQ(type, plat::kRegBinary) << kBindingNames[i];
    EXPECT_EQ(size, 1u) << kBindingNames[i];
    EXPECT_EQ(code, kExpected[i]) << kBindingNames[i];
  }
}

TEST_F(RegistryStore, ReadingStopsAtTheFirstUnreadableValue) {
  struct Case {
    const char* path;
    const char* name;
    bool oversized;  // stored larger than its variable rather than missing
    int read;
    const char* applied;
  };
  // The count equals the place of the bad value in reading order. The 13 bindings take places 0 to
  // 12, MOUSE_SPEED 13 and MOUSE_DINPUT 14; video runs from 15 to 25 and sound from 26 to 33. With
  // ASPECT bad at 25, ten video values have been read, but video is still not applied.
  const Case kCases[] = {
      {kControl, "KEY_UP", false, 0, ""},        {kControl, "KEY_SCORES", true, 12, ""},
      {kControl, "MOUSE_DINPUT", false, 14, ""}, {kControl, "MOUSE_SPEED", false, 13, ""},
      {kVideo, "WIDTH", false, 15, "C"},         {kVideo, "ASPECT", true, 25, "C"},
      {kSound, "BALANCE", false, 26, "CV"},      {kSound, "SDEVICE", false, 33, "CV"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Writing everything again repairs the value that the previous case deleted or enlarged.
    WriteRegistrySettings();
    plat::HKEY key = nullptr;
    ASSERT_EQ(plat::RegOpenKey(c.path, &key), plat::kRegOk);
    // Eight bytes are more than any settings variable takes, one for a binding and four for the
    // rest.
    const uint8_t big[8] = {};
    if (c.oversized)
      plat::RegSetValue(key, c.name, plat::kRegBinary, big, sizeof big);
    else
      plat::RegDeleteValue(key, c.name);
    plat::RegCloseKey(key);
    Applied applied;
    EXPECT_EQ(ReadRegistrySettings(&applied), c.read);
    EXPECT_EQ(applied.steps, c.applied);
  }
}

TEST_F(RegistryStore, ValuesReadBeforeTheStopAreKeptAndLaterOnesKeepTheirDefaults) {
  const uint8_t talk = 44;
  Store(kControl, "KEY_TALK", plat::kRegBinary, &talk, 1);
  for (const char* name : {"KEY_UP", "KEY_DOWN", "KEY_LEFT", "KEY_RIGHT", "KEY_EQUIP", "KEY_NEXTW", "KEY_PREVW",
                           "KEY_TAUNT1", "KEY_TAUNT2", "KEY_TAUNT3", "KEY_TAUNT4", "KEY_SCORES"}) {
    // A stored 0 is a readable value meaning unbound, so it does not stop the read; the missing
    // MOUSE_DINPUT does, after 14 values.
    const uint8_t code = 0;
    Store(kControl, name, plat::kRegBinary, &code, 1);
  }
  StoreDword(kControl, "MOUSE_SPEED", 4);
  StoreDword(kVideo, "WIDTH", 1024);
  Applied applied;
  ReadRegistrySettings(&applied);
  EXPECT_EQ(KEY_BINDINGS[7], talk);
  EXPECT_EQ(KEY_BINDINGS[0], 0);
  EXPECT_EQ(MOUSE_SPEED, 4u);  // read before the missing MOUSE_DINPUT
  EXPECT_EQ(WIDTH, 640u);      // the Video key is never reached
  EXPECT_EQ(applied.steps, "");
}

TEST_F(RegistryStore, StoredValuesThatReachTablesOrTheEngineAreChecked) {
  struct Case {
    const char* name;
    uint32_t stored;
    uint32_t* variable;
    uint32_t expected;
  };
  // A value out of range is skipped and the variable keeps what it had, without ending the read:
  // all three groups are still applied. For GAMMA 50 and 300 are accepted, 20 and 400 are not.
  // 0xFFFFFFFF would be -1 if compared as signed and pass a plain upper limit.
  const Case kCases[] = {
      {"GAMMA", 20, &GAMMA, 100}, {"GAMMA", 400, &GAMMA, 100},   {"GAMMA", 50, &GAMMA, 50}, {"GAMMA", 300, &GAMMA, 300},
      {"BPP", 33, &BPP, 24},      {"BPP", 0xFFFFFFFF, &BPP, 24}, {"BPP", 32, &BPP, 32},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.stored));
    // Both are reset for each row, as earlier rows leave accepted values behind. 24 differs from
    // the dialog default of 0, so a kept value can be told from a reset one.
    BPP = 24;
    GAMMA = 100;
    WriteRegistrySettings();
    StoreDword(kVideo, c.name, c.stored);
    Applied applied;
    ReadRegistrySettings(&applied);
    EXPECT_EQ(*c.variable, c.expected);
    EXPECT_EQ(applied.steps, "CVS");
  }
}

}  // namespace
