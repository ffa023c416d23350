// The message box's text broken into lines that fit the box on the screen.
#include "platform/sdl/message_box_lines.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

TEST(MessageBoxLines, LongLinesBreakAtSpacesAndTheTextsOwnLinesStay) {
  struct Case {
    const char* text;
    size_t width;
    const char* lines;
  };
  const Case kCases[] = {
      {"short", 10, "short"},
      {"", 10, ""},
      {"one two three four", 9, "one two\nthree\nfour"},
      {"exactly ten", 11, "exactly ten"},
      {"first line\nsecond line here", 11, "first line\nsecond line\nhere"},
      {"ends.  Two spaces", 6, "ends.\nTwo\nspaces"},  // no space is left at a break
      {"a incomprehensibilities b", 8, "a\nincomprehensibilities\nb"},
      {"incomprehensibilities", 8, "incomprehensibilities"},
      {" indented start", 8, " indented\nstart"},
      {"line\n\nafter a blank", 20, "line\n\nafter a blank"},
      {"no room at all", 0, "no\nroom\nat\nall"},
  };
  for (const Case& c : kCases) EXPECT_EQ(plat::sdl::WrapMessageLines(c.text, c.width), c.lines) << c.text;
}

// The settings dialog's display test warns in one line of 200 characters, which ran past the
// edge of the screen.
TEST(MessageBoxLines, TheDisplayTestsWarningFitsTheBox) {
  const std::string warning =
      "VELDRAKON will temporarialy switch your computers display mode for 5 seconds, to display a sample render.  "
      "If your computer hangs, you may need to press the \"reset\" button.";
  const std::string wrapped = plat::sdl::WrapMessageLines(warning, plat::sdl::kMessageBoxLineChars);
  std::istringstream lines(wrapped);
  std::string line;
  int count = 0;
  while (std::getline(lines, line)) {
    EXPECT_LE(line.size(), plat::sdl::kMessageBoxLineChars) << line;
    ++count;
  }
  EXPECT_GE(count, 3);
  EXPECT_EQ(Words(wrapped), Words(warning));  // every word kept, in order
}

}  // namespace
