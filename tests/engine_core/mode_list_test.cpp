// Mode lists: depth normalisation, order, texts and the nearest-mode search.
#include "engine/mode_list.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/device_list.h"

namespace {

// Builds a mode record without asking a display. The masks passed in replace those of the depth's
// own format as soon as one of them is non-zero, which lets a test describe a mode stored in 16
// bits whose colours use just 15.
plat::DisplayMode Mode(int w, int h, int bits, int refresh = 60, uint32_t r = 0, uint32_t g = 0, uint32_t b = 0) {
  plat::DisplayMode m;
  m.width = w;
  m.height = h;
  m.refreshRate = refresh;
  m.format = plat::FormatForDepth(bits == 16 && r == 0 ? 16 : bits);
  m.format.bitsPerPixel = bits;
  if (r || g || b) {
    m.format.redMask = r;
    m.format.greenMask = g;
    m.format.blueMask = b;
  }
  return m;
}

// The cases sit on both sides of each step: 15 and 16, 19 and 20, 27 and 28. Low counts are raised
// (8 gives 15) and high ones are capped (40 gives 32), so a reported count ends up as 15, 16, 24
// or 32.
TEST(ModeDepth, NormalisationOfReportedBitCounts) {
  struct Case {
    unsigned long bits;
    long depth;
  };
  const Case cases[] = {{8, 15},  {14, 15}, {15, 15}, {16, 16}, {17, 16}, {19, 16}, {20, 24}, {23, 24},
                        {24, 24}, {25, 24}, {27, 24}, {28, 32}, {31, 32}, {32, 32}, {40, 32}};
  for (const Case& c : cases) EXPECT_EQ(VkNormaliseDepth(c.bits), c.depth) << c.bits;
}

// Both modes report 16 bits per pixel, so the masks have to decide. 0x7C00, 0x03E0 and 0x001F hold
// five bits each, 15 in all, while 0x07E0 gives green a sixth bit and makes 16.
TEST(ModeDepth, A555LayoutIsListedAs15Bits) {
  MODELIST list;
  list.AddMode(Mode(640, 480, 16, 60, 0x7C00, 0x03E0, 0x001F));
  list.AddMode(Mode(640, 480, 16, 60, 0xF800, 0x07E0, 0x001F));
  EXPECT_EQ(list.GetBitDepth(0), 15);
  EXPECT_EQ(list.GetBitDepth(1), 16);
  EXPECT_STREQ(list.GetDescStatic(0), "640 by 480 pixels, 32767    Colors,  60 Hertz");
}

TEST(ModeText, RatesAndColours) {
  struct Case {
    unsigned long refresh;
    long depth;
    const char* text;
  };
  // The spacing is part of the contract: the colour count is padded to eight characters and the
  // rate is right-aligned in three. A rate of 0 is replaced by words, 43 gains a suffix, and depth
  // 8 loses the word "Colors" along with its comma.
  const Case cases[] = {
      {0, 16, "800 by 600 pixels, 65536    Colors, Hardware Default Hertz"},
      {43, 24, "800 by 600 pixels, 16777216 Colors,  43 Hertz, Interlaced"},
      {75, 32, "800 by 600 pixels, TRUE     Colors,  75 Hertz"},
      {100, 15, "800 by 600 pixels, 32767    Colors, 100 Hertz"},
      {60, 8, "800 by 600 pixels, INVALID MODE  60 Hertz"},
  };
  for (const Case& c : cases) EXPECT_EQ(VkModeDescription(800, 600, c.depth, c.refresh), c.text);
}

// Modes go in out of order and must come out sorted by pixel count, then depth, then rate. The 800
// by 600 mode at 60 Hertz ends up behind the 640 by 480 one at 75, because size outranks rate.
TEST(ModeOrder, PixelsThenDepthThenRefresh) {
  MODELIST list;
  list.AddMode(Mode(800, 600, 32, 60));
  list.AddMode(Mode(640, 480, 32, 75));
  list.AddMode(Mode(640, 480, 24, 60));
  list.AddMode(Mode(640, 480, 32, 60));
  list.AddMode(Mode(320, 240, 16, 60));
  const long widths[] = {320, 640, 640, 640, 800};
  const long depths[] = {16, 24, 32, 32, 32};
  const long rates[] = {60, 60, 60, 75, 60};
  ASSERT_EQ(list.GetNumModes(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(list.GetWidth(i), widths[i]) << i;
    EXPECT_EQ(list.GetBitDepth(i), depths[i]) << i;
    EXPECT_EQ(list.GetRefreshRate(i), rates[i]) << i;
  }
  // An index past the end or below zero is answered with -1, so callers can't tell a bad index
  // from a failed search by the value alone.
  EXPECT_EQ(list.GetWidth(5), -1);
  EXPECT_EQ(list.GetRefreshRate(-1), -1);
}

class NearestMode : public ::testing::Test {
protected:
  // Gives both sizes all three depths at 60 Hertz, then adds rates of 85 and 0 to 800x600 at 16
  // bits. That one combination therefore has three rates to choose from, and 640x480 has no
  // default rate.
  void SetUp() override {
    for (int bits : {16, 24, 32}) {
      list.AddMode(Mode(640, 480, bits));
      list.AddMode(Mode(800, 600, bits));
    }
    list.AddMode(Mode(800, 600, 16, 85));
    list.AddMode(Mode(800, 600, 16, 0));
  }
  MODELIST list;
};

TEST_F(NearestMode, Cases) {
  struct Case {
    const char* name;
    unsigned long w, h, bpp, refresh;
    long width, depth, rate;
  };
  // 640x480 = 307200 and 800x600 = 480000 pixels; their midpoint is 393600 (e.g. 820x480).
  const Case cases[] = {
      {"nearer the smaller", 720, 540, 16, 60, 640, 16, 60},
      {"midpoint takes the larger", 820, 480, 16, 60, 800, 16, 60},
      {"raised to the smallest", 10, 10, 16, 60, 640, 16, 60},
      {"beyond the largest", 4000, 4000, 32, 60, 800, 32, 60},
      {"depth found", 640, 480, 24, 60, 640, 24, 60},
      {"nearest refresh above", 800, 600, 16, 80, 800, 16, 85},
      {"nearest refresh below", 800, 600, 16, 65, 800, 16, 60},
      {"default refresh", 800, 600, 16, 0, 800, 16, 0},
  };
  // Size is compared by pixel count, not by width or height. 720x540 is 388800 pixels, 81600 from
  // the smaller mode and 91200 from the larger, so the smaller wins. 820x480 is 86400 from both,
  // and the tie goes up. The rate is matched last: 80 is 5 from 85 but 20 from 60.
  for (const Case& c : cases) {
    const long i = list.FindNearestMode(c.w, c.h, c.bpp, c.refresh);
    ASSERT_GE(i, 0) << c.name;
    EXPECT_EQ(list.GetWidth(static_cast<int>(i)), c.width) << c.name;
    EXPECT_EQ(list.GetBitDepth(static_cast<int>(i)), c.depth) << c.name;
    EXPECT_EQ(list.GetRefreshRate(static_cast<int>(i)), c.rate) << c.name;
  }
}

// The question is about the size and depth of the indexed mode, not its own rate: the 60 Hertz
// mode at 800x600 answers 1 because a sibling has rate 0. An index outside the list answers 0.
TEST_F(NearestMode, DefaultRefreshAvailability) {
  EXPECT_EQ(list.IsDefaultRefreshAvailable(static_cast<int>(list.FindNearestMode(800, 600, 16, 60))), 1);
  EXPECT_EQ(list.IsDefaultRefreshAvailable(static_cast<int>(list.FindNearestMode(640, 480, 16, 60))), 0);
  EXPECT_EQ(list.IsDefaultRefreshAvailable(99), 0);
}

TEST(NearestModeEmpty, NoModesGivesMinusOne) {
  MODELIST list;
  EXPECT_EQ(list.FindNearestMode(640, 480, 16, 60), -1);
}

TEST(DeviceList, InvalidDevicesAndBoundedCopies) {
  DEVICELIST devices;
  EXPECT_EQ(devices.GetNumDevices(), 0);
  // A null identifier is what makes an entry the default device, as the IsDefault checks below
  // show.
  devices.AddDevice("display", "Primary Display", nullptr);
  devices.AddDevice(std::string(400, 'n').c_str(), "Second", "id-2");
  devices.AddDevice("", "Third", "id-3");
  EXPECT_EQ(devices.GetNumDevices(), 3);
  EXPECT_TRUE(devices.IsDefault(0));
  EXPECT_FALSE(devices.IsDefault(1));
  char buffer[300];
  std::memset(buffer, 'z', sizeof buffer);
  // The list keeps the full 400-character name, but a copy out stops at 255 characters plus the
  // terminator. The 'z' at index 256 proves that nothing is written beyond that.
  EXPECT_EQ(devices.GetName(1, buffer), 255);
  EXPECT_EQ(buffer[255], '\0');
  EXPECT_EQ(buffer[256], 'z');
  // Marking appends a suffix to a name that exists and substitutes a fixed text for an empty one.
  // The entry also loses its identifier, which is why device 2 counts as default afterwards.
  devices.MarkInvalid(1);
  devices.MarkInvalid(2);
  EXPECT_EQ(devices.Name(1)->substr(400), " (INVALID)");
  EXPECT_EQ(*devices.Name(2), "Invalid Device");
  EXPECT_STREQ(devices.GetDescStatic(2), "Invalid Device");
  EXPECT_TRUE(devices.IsDefault(2));
  EXPECT_FALSE(devices.GetGUID(2, nullptr));
  EXPECT_EQ(devices.GetName(3, buffer), -1);
  EXPECT_EQ(devices.GetNameStatic(3), nullptr);
}

// A sole entry with both texts empty is reported as no device at all. The empty name by itself is
// not enough: "Third" above has none and is still counted.
TEST(DeviceList, OneNodeWithoutNameOrDescriptionCountsNone) {
  DEVICELIST devices;
  devices.AddDevice("", "", nullptr);
  EXPECT_EQ(devices.GetNumDevices(), 0);
}

}  // namespace
