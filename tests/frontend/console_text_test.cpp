// The console's texts: the word wrap and its cuts, the message lines rising and vanishing, the
// chat input's bound and the game font's glyphs for any byte.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/frame_clock.h"
#include "frontend/chat_console.h"
#include "frontend/console_wrap.h"
#include "frontend/game_font.h"
#include "frontend/scoreboard.h"

namespace {

// Collects the lines in the order the callback receives them, copied into strings so that they
// outlive the call. The limit counts visible characters, not bytes.
std::vector<std::string> Wrap(const std::string& text, int limit = 35) {
  std::vector<std::string> lines;
  WrapConsoleText(text.c_str(), limit, [&](const char* line) { lines.emplace_back(line); });
  return lines;
}

// Repeats a whole string, which the std::string fill constructor can do only for a single
// character. A count of 0 or less gives an empty string.
std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// A fresh console for each test; the global one is left as the test found it.
class ConsoleText : public testing::Test {
protected:
  // FrameRate is a global that the scrolling test overwrites. Saving it here and restoring it in
  // TearDown keeps that change from reaching other tests.
  void SetUp() override { frameRate = FrameRate; }
  void TearDown() override { FrameRate = frameRate; }
  ChatConsole console;
  double frameRate = 0;
};

// The first line gets a leading \W, and each later line starts with the colour in force at the
// cut. In "colour at the space" the cut falls after the 21st visible character, so the second line
// opens with the carried \G and then the text's own \B. In "only codes left" the 35 characters
// fill the line and the trailing \R makes no second one.
TEST(ConsoleWrap, CutsAtTheWidthAfterTheLastSpaceAndCarriesTheColour) {
  const std::string forty(40, 'A');
  const std::string spaced = std::string(20, 'A') + " " + std::string(19, 'B');
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"short", "HELLO", {"\\WHELLO"}},
      {"forty without spaces", forty, {"\\W" + std::string(35, 'A'), "\\W" + std::string(5, 'A')}},
      {"space at 20",
       spaced + std::string(5, 'C'),
       {"\\W" + std::string(20, 'A') + " ", "\\W" + std::string(19, 'B') + "CCCCC"}},
      {"red carried on", "\\R" + forty, {"\\W\\R" + std::string(35, 'A'), "\\R" + std::string(5, 'A')}},
      {"colour at the space",
       "\\G" + std::string(20, 'A') + " \\B" + std::string(20, 'B'),
       {"\\W\\G" + std::string(20, 'A') + " ", "\\G\\B" + std::string(20, 'B')}},
      {"codes not counted", "\\RA\\GB\\BC" + std::string(32, 'D'), {"\\W\\RA\\GB\\BC" + std::string(32, 'D')}},
      {"code not split at the edge", std::string(34, 'A') + "\\RXY", {"\\W" + std::string(34, 'A') + "\\RX", "\\RY"}},
      {"only codes left", std::string(35, 'A') + "\\R", {"\\W" + std::string(35, 'A')}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Wrap(c.text), c.lines);
  }
}

// A backslash before anything but a colour letter is a character: the line is cut after it,
// where the unmended wrap waited for ever.
TEST(ConsoleWrap, ABackslashAtTheCutIsCutLikeAnyCharacter) {
  // In the first row the backslash is the 35th visible character, so it ends the line and X starts
  // the next. In the third, the first backslash is followed by another and counts as a character,
  // while the second forms the code \R with its letter; only a code is left after the cut, so no
  // second line appears.
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {std::string(34, 'A') + "\\X", {"\\W" + std::string(34, 'A') + "\\", "\\WX"}},
      {std::string(34, 'A') + "\\", {"\\W" + std::string(34, 'A') + "\\"}},
      {std::string(34, 'A') + "\\\\" + "R", {"\\W" + std::string(34, 'A') + "\\"}},
      {Repeat("\\", 70), {"\\W" + Repeat("\\", 35), "\\W" + Repeat("\\", 35)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Wrap(c.text), c.lines);
  }
}

// A cut by bytes keeps a colour code whole, so the next line neither loses nor gains a glyph.
TEST(ConsoleWrap, LinesOfColourCodesAreCutAt255BytesBetweenCodes) {
  // Codes are not counted as visible, so these texts never reach 35 characters and only the byte
  // bound can cut them: 300 codes alone take 600 bytes.
  for (const std::string& text : {Repeat("\\R", 300) + "END", "A" + Repeat("\\R", 300) + "N" + Repeat("\\R", 200)}) {
    SCOPED_TRACE(text.substr(0, 8));
    const auto lines = Wrap(text);
    ASSERT_GE(lines.size(), 2u);
    std::string joined;
    for (const auto& line : lines) {
      EXPECT_LE(line.size(), ConsoleScreen::kLineMaxBytes);
      // A backslash at the end would mean a code parted from its letter. This check has to catch
      // it, because the filter below drops every R and would hide a stray one.
      EXPECT_NE(line.back(), '\\');
      // Removes the two-byte colour code put at the start of each line, leaving the pieces of the
      // source text.
      joined += line.substr(2);
    }
    std::string visible;
    for (char c : joined)
      if (c != '\\' && c != 'R') visible.push_back(c);
    EXPECT_EQ(visible, text[0] == 'A' ? "AN" : "END");
  }
}

TEST_F(ConsoleText, AppendedLinesAreTheWrappedLinesAndAFullConsoleDropsMore) {
  // With glyphs 8 wide the console wraps at 35 characters, so 40 letters make two lines.
  console.charWidth = 8;
  console.AddText(std::string(40, 'A').c_str(), ConsoleScreen::kAppendTextMode);
  ASSERT_EQ(console.LineCount(), 2);
  EXPECT_STREQ(console.Line(0).text, ("\\W" + std::string(35, 'A')).c_str());
  // Together with the two lines above, 62 are offered. The count stops at kMaxLines and further
  // lines are ignored.
  for (int i = 0; i < 60; ++i) console.AppendLine("\\WX");
  EXPECT_EQ(console.LineCount(), ChatConsole::kMaxLines);
}

TEST_F(ConsoleText, AppendLineCutsALongTextTo255Bytes) {
  console.AppendLine(std::string(400, 'A').c_str());
  EXPECT_EQ(std::strlen(console.Line(0).text), 255u);
}

// The rule is a branch at 202, not a maximum with 222: a last line at 203 puts the new one at 217,
// above 222, while one at 202 sends it to 222. In an empty console the first line stands at 202 +
// 14 = 216.
TEST_F(ConsoleText, NewLinesStandBelowTheLastOrAt222OnceItRose) {
  struct Case {
    float lastY, expected;
  } cases[] = {{300, 314}, {203, 217}, {202, 222}, {150, 222}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lastY);
    ChatConsole fresh;
    fresh.AppendLine("\\Wfirst");
    EXPECT_EQ(fresh.Line(0).y, 202 + 14);
    // Line() returns a const reference. The console itself is not const, so the cast can set the
    // height directly instead of scrolling to it.
    const_cast<ConsoleLine&>(fresh.Line(0)).y = c.lastY;
    fresh.AppendLine("\\Wsecond");
    EXPECT_EQ(fresh.Line(1).y, c.expected);
  }
}

TEST_F(ConsoleText, LinesRise50PixelsASecondAtAnyFrameRateAndVanishAbove33) {
  for (double fps : {20.0, 60.0, 100.0}) {
    SCOPED_TRACE(fps);
    ChatConsole fresh;
    FrameRate = fps;
    fresh.AppendLine("\\Wline");
    const float start = fresh.Line(0).y;
    // As many calls as there are frames in a second, so the line must have risen 50 pixels
    // whatever the rate: 2.5 a call at 20 frames a second, 0.5 at 100.
    for (int i = 0; i < static_cast<int>(fps); ++i) fresh.ScrollMessages();
    EXPECT_NEAR(fresh.Line(0).y, start - 50, 0.01);
    int frames = 0;
    // The frame bound ends the loop even if the line never vanishes; the line count checked after
    // it then fails the test.
    while (fresh.LineCount() > 0 && frames < 1000) {
      // A line still listed may have passed 33 by one step at most, because it is removed once it
      // is found above that height. The 0.01 allows for float rounding.
      EXPECT_GE(fresh.Line(0).y, 33 - 50 / fps - 0.01);
      fresh.ScrollMessages();
      ++frames;
    }
    EXPECT_EQ(fresh.LineCount(), 0);
    // From 216 the line goes below 33 after 183 px: 3.66 s.
    EXPECT_NEAR((static_cast<double>(frames) + fps) / fps, (start - 33) / 50, 1.5 / fps);
  }
}

TEST_F(ConsoleText, TheChatInputTakesNoMoreThanItsBufferWhateverTheGlyphWidth) {
  for (int width : {1, 8, 40}) {
    SCOPED_TRACE(width);
    ChatConsole fresh;
    fresh.ToggleChatInput();
    fresh.inputHide = 0;
    for (int i = 0; i < 400; ++i) {
      fresh.charWidth = static_cast<uint8_t>(width);
      fresh.pendingChar = 'a';
      fresh.HandleChatInput();
    }
    // Two bounds apply, and the smaller wins. Width 40 gives 282 / 40 = 7 characters a row and 49
    // in seven rows, width 8 gives 35 and 245, and width 1 would give 1974, so there the buffer
    // less its terminator decides.
    const size_t expected = std::min<size_t>(282 / width * 7, ChatConsole::kInputBytes - 1);
    EXPECT_EQ(fresh.inputLength, expected);
    EXPECT_EQ(std::strlen(fresh.inputText), expected);
    EXPECT_EQ(fresh.inputText[0], 'A');
  }
}

TEST_F(ConsoleText, TheInputTargetRisesALineForEachWrappedLine) {
  console.charWidth = 8;
  console.lineHeight = 14;
  console.AddText("SHORT", ConsoleScreen::kDrawTextMode);
  EXPECT_EQ(console.inputTarget, 701 - 14);
  // 80 letters wrap into lines of 35, 35 and 10, so the target is 701 - 3 * 14 = 659. It is worked
  // out from the current text alone and does not add to the rise left by "SHORT". Drawn text is
  // not stored as message lines.
  console.AddText(std::string(80, 'A').c_str(), ConsoleScreen::kDrawTextMode);
  EXPECT_EQ(console.inputTarget, 701 - 14 - 2 * 14);
  EXPECT_EQ(console.LineCount(), 0);
}

// Glyphs follow ASCII from '!', so 'A' is 65 - 33 = 32. Small letters share the capitals' glyphs,
// which moves the characters after 'z' down by 26: '{' is 123 - 33 - 26 = 64. Space, control
// characters and bytes from 127 up take the blank glyph 68.
TEST(GameFont, EveryByteHasAGlyphOfTheSetAndTheFontLacksNone) {
  struct Case {
    unsigned char c;
    int glyph;
  } cases[] = {{'!', 0},  {'A', 32},  {'a', 32},  {'z', 57}, {'`', 63}, {'{', 64}, {'~', 67},
               {' ', 68}, {0x01, 68}, {'\t', 68}, {127, 68}, {200, 68}, {255, 68}};
  for (const Case& c : cases) EXPECT_EQ(game_font::Glyph(c.c), c.glyph) << int{c.c};
  for (int c = 0; c < 256; ++c) {
    const int g = game_font::Glyph(static_cast<unsigned char>(c));
    EXPECT_GE(g, 0);
    EXPECT_LT(g, game_font::kNameTagFrames);
  }
}

TEST(Scoreboard, ScoresShowWhiteGreenBlueAndRed) {
  struct Case {
    int score;
    const char* text;
  } cases[] = {{-3, "-3"}, {9, "9"}, {10, "\\g10"}, {19, "\\g19"}, {20, "\\b20"}, {29, "\\b29"}, {30, "\\r30"}};
  for (const Case& c : cases) {
    char text[16];
    FormatScore(text, sizeof text, c.score);
    EXPECT_STREQ(text, c.text);
    // ColourBase is asked only when the text starts with a code. This ties the letter FormatScore
    // writes to the colour the font draws for it.
    EXPECT_EQ(c.score >= 10 ? game_font::ColourBase(text) : 0, c.score < 10   ? 0
                                                               : c.score < 20 ? game_font::kGreenBase
                                                               : c.score < 30 ? game_font::kBlueBase
                                                                              : game_font::kRedBase);
  }
}

}  // namespace
