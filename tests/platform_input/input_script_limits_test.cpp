// The input-script reader at the edges of its numbers.
#include <gtest/gtest.h>

#include <string>

#include "platform/input_script.h"

namespace plat {
namespace {

// The most negative int has no positive counterpart: it must be refused like any other
// number out of range, never taken as a coordinate or a notch count.
TEST(InputScriptLimitsTest, NumbersOutOfRangeAreRefusedAtEveryMagnitude) {
  const char* refused[] = {
      "mouse -2147483648 0",  "mouse 0 -2147483648", "mouse 100001 0", "mouse 0 -100001",
      "mouse 2147483648 0",   "wheel -2147483648",   "wheel 101",      "wheel -101",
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

}  // namespace
}  // namespace plat
