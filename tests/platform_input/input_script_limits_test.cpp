// The input-script reader at the edges of its numbers and words.
#include <gtest/gtest.h>

#include <string>

#include "platform/input_script.h"

namespace plat {
namespace {

// The most negative int has no positive counterpart: it must be refused like any other
// number out of range, never taken as a coordinate or a notch count.
TEST(InputScriptLimitsTest, NumbersOutOfRangeAreRefusedAtEveryMagnitude) {
  const char* refused[] = {
      "mouse -2147483648 0", "mouse 0 -2147483648", "mouse 100001 0", "mouse 0 -100001",
      "mouse 2147483648 0",  "wheel -2147483648",   "wheel 101",      "wheel -101",
  };
  for (const char* line : refused) {
    ScriptEvent e;
    std::string error;
    EXPECT_FALSE(ParseInputEvent(line, &e, &error)) << line;
    EXPECT_FALSE(error.empty()) << line;
  }
  const char* accepted[] = {"mouse -100000 100000", "wheel -100", "wheel 100"};
  for (const char* line : accepted) {
    ScriptEvent e;
    std::string error;
    EXPECT_TRUE(ParseInputEvent(line, &e, &error)) << line << ": " << error;
  }
}

// Event words are read in any case; the typed text is what follows the word, whatever its case
// and whatever the text itself holds.
TEST(InputScriptLimitsTest, TextIsWhatFollowsTheEventWordInAnyCase) {
  const char* lines[][2] = {
      {"text hello", "hello"},
      {"TEXT hello", "hello"},
      {"Text hello text", "hello text"},
      {"  tExT  two spaces", " two spaces"},
  };
  for (auto& [line, typed] : lines) {
    ScriptEvent e;
    std::string error;
    ASSERT_TRUE(ParseInputEvent(line, &e, &error)) << line << ": " << error;
    EXPECT_EQ(e.kind, ScriptEvent::Kind::Text) << line;
    EXPECT_EQ(e.text, typed) << line;
  }
  ParsedScript s = ParseInputScript("100 Text abc\n");
  ASSERT_EQ(s.events.size(), 1u);
  EXPECT_EQ(s.events[0].text, "abc");
}

}  // namespace
}  // namespace plat
