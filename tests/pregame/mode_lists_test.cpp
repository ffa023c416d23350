/*
 * Checks the helpers that turn a flat list of display modes into the sizes, depths and refresh
 * rates a user can choose, and the texts that name them. The mode lists are constants and nothing
 * is shared between tests. Sizes depend on the order of the list, while refresh rates are sorted.
 */
#include "pregame/mode_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pregame/mode_texts.h"

namespace {

using Modes = std::vector<DisplayMode>;

const Modes kTwoSizes = {{640, 480, 16, 60}, {640, 480, 32, 60}, {800, 600, 16, 75}};
// Same pixel count, interleaved in the engine's order.
const Modes kInterleaved = {{800, 600, 16, 60}, {600, 800, 16, 60}, {800, 600, 32, 60}};
// For 640 by 480 the rates come as 60, 75, 60 across three depths, so the expected {60, 75} needs
// the repeat removed even though it is not adjacent.
const Modes kRates = {{640, 480, 15, 60}, {640, 480, 16, 75}, {640, 480, 32, 60}, {800, 600, 32, 0}};

TEST(ModeLists, SizesAreRunsOfOneWidthAndHeight) {
  struct Case {
    const char* name;
    const Modes* modes;
    int count;
    int n;
    uint32_t nthW, nthH;  // 1, 1 when size n does not exist (outputs untouched)
    uint32_t askW, askH;
    int index;
  };
  const Modes none;
  // ResolutionIndex counts from 1 and gives 0 for a size not listed, while NthResolution counts
  // from 0. In the interleaved list 800 by 600 forms two runs, so the count is 3 and run 2 is 800
  // by 600 again, yet its index is 1, the first match.
  const Case kCases[] = {
      {"second size", &kTwoSizes, 2, 1, 800, 600, 800, 600, 2},
      {"first size", &kTwoSizes, 2, 0, 640, 480, 640, 480, 1},
      {"missing size", &kTwoSizes, 2, 2, 1, 1, 1024, 768, 0},
      {"interleaved", &kInterleaved, 3, 2, 800, 600, 800, 600, 1},
      {"no modes", &none, 0, 0, 1, 1, 640, 480, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CountResolutions(*c.modes), c.count);
    uint32_t w = 1, h = 1;
    NthResolution(*c.modes, c.n, &w, &h);
    EXPECT_EQ(w, c.nthW);
    EXPECT_EQ(h, c.nthH);
    EXPECT_EQ(ResolutionIndex(*c.modes, c.askW, c.askH), c.index);
  }
}

TEST(ModeLists, DepthsPresentSetsOnlyTheDepthsFound) {
  // The third flag starts true although the list has no 24-bit mode: DepthsPresent sets flags but
  // does not clear them, so a caller wanting a fresh answer must pass all false.
  DepthSet depths{false, false, true, false};
  DepthsPresent(kTwoSizes, &depths);
  EXPECT_FALSE(depths.has15);
  EXPECT_TRUE(depths.has16);
  EXPECT_TRUE(depths.has24);  // left as the caller had it
  EXPECT_TRUE(depths.has32);
}

TEST(ModeLists, RefreshRatesAscendWithoutRepeats) {
  struct Case {
    uint32_t w, h;
    std::vector<uint32_t> rates;
  };
  const Case kCases[] = {{640, 480, {60, 75}}, {800, 600, {0}}, {1024, 768, {}}};
  for (const auto& c : kCases) EXPECT_EQ(RefreshRates(kRates, c.w, c.h), c.rates) << c.w;
}

TEST(ModeTexts, ListEntries) {
  struct Case {
    std::string text, expected;
  };
  const Case kCases[] = {
      {RefreshText(0), "Hardware Default"},
      {RefreshText(75), "75 Hertz"},
      {DepthText(15), "32768 Colors"},
      {DepthText(16), "65536 Colors"},
      {DepthText(24), "16777216 colors"},
      {DepthText(32), "True Color"},
      {DepthText(8), ""},
      {ResolutionText(640, 480), "640 by 480 pixels"},
      {ChannelText(45), "45 Channels"},
  };
  for (const auto& c : kCases) EXPECT_EQ(c.text, c.expected);
}

TEST(ModeTexts, AStoredNumberSelectsTheFirstEntryBeginningWithItsDigits) {
  const std::vector<std::string> entries = {"60 Hertz", "72 Hertz", "75 Hertz"};
  struct Case {
    uint32_t value;
    int index;
  };
  // The match is on leading digits, not on the number: 7 picks "72 Hertz" because it comes before
  // "75 Hertz", and 85 matches nothing and gives -1.
  const Case kCases[] = {{75, 2}, {7, 1}, {60, 0}, {85, -1}};
  for (const auto& c : kCases) EXPECT_EQ(FindEntryWithPrefix(entries, c.value), c.index) << c.value;
  EXPECT_EQ(LeadingNumber("72 Hertz"), 72u);
  // Text without leading digits reads as 0, the value RefreshText shows as this same entry, so the
  // choice survives the round trip.
  EXPECT_EQ(LeadingNumber("Hardware Default"), 0u);
}

TEST(ModeTexts, ModeEntriesAreCutToTheCallersBuffer) {
  char out[100];
  ModeEntryText("Display 0", "640 x 480 x 16 60 Hz", out, sizeof out);
  EXPECT_STREQ(out, "(Display 0)    640 x 480 x 16 60 Hz");
  const std::string longName(300, 'd');
  char small[16];
  // The last byte is filled so that a missing terminator would show. Of 16 bytes, one goes to the
  // bracket, 14 to the name and one to the terminator.
  small[15] = 'z';
  ModeEntryText(longName.c_str(), "mode", small, sizeof small);
  EXPECT_EQ(std::string(small), "(" + std::string(14, 'd'));
}

}  // namespace
