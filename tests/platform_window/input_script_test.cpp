// The input-script reader.
#include "platform/input_script.h"

#include <gtest/gtest.h>

namespace plat {
namespace {

using K = ScriptEvent::Kind;

// Feeds short scripts to ParseInputScript and single lines to ParseInputEvent, and checks what
// comes back. A script yields two lists: events in time order, and errors that carry their line
// number. A bad line adds an error and no event, and reading goes on after it. No window is
// needed, since the events are only inspected and not played.
TEST(InputScriptTest, ReadsEveryKindOfEvent) {
  ParsedScript s = ParseInputScript(
      "# a comment\n"
      "500 key down F12\n"
      "520 key up Left Shift\n"
      "\n"
      "700 text GIMME SPHERE\r\n"
      "800 mouse 512 384 ideal\n"
      "810 mouse -10 20 window\n"
      "820 mouse 3 4\n"
      "900 button down left\n"
      "910 button up x2\n"
      "950 wheel -1\n"
      "960 caption dblclick\n"
      "970 focus lost\n"
      "980 close\n"
      "990 close dialog\n");
  // The streamed front() is evaluated only when the check fails, so it is not called on an empty
  // list.
  EXPECT_TRUE(s.errors.empty()) << s.errors.front();
  // Fifteen lines give thirteen events: the comment and the blank line yield neither an event nor
  // an error.
  ASSERT_EQ(s.events.size(), 13u);
  EXPECT_EQ(s.events[0].kind, K::KeyDown);
  EXPECT_EQ(s.events[0].timeMs, 500u);
  EXPECT_EQ(s.events[1].kind, K::KeyUp);
  EXPECT_NE(s.events[0].scancode, s.events[1].scancode);
  // This line ends in "\r\n", so the carriage return must not stay in the text.
  EXPECT_EQ(s.events[2].text, "GIMME SPHERE");
  EXPECT_TRUE(s.events[3].ideal);
  EXPECT_EQ(s.events[3].x, 512);
  EXPECT_FALSE(s.events[4].ideal);
  EXPECT_EQ(s.events[4].x, -10);
  // With no word after the two numbers, the position is not taken as ideal.
  EXPECT_FALSE(s.events[5].ideal);
  EXPECT_EQ(s.events[6].button, 1);
  EXPECT_EQ(s.events[7].button, 5);
  EXPECT_EQ(s.events[8].notches, -1);
  EXPECT_EQ(s.events[9].kind, K::CaptionDoubleClick);
  EXPECT_EQ(s.events[10].kind, K::FocusLost);
  EXPECT_EQ(s.events[11].kind, K::Close);
  EXPECT_EQ(s.events[12].kind, K::CloseDialog);
}

TEST(InputScriptTest, KeyNamesAreSdlsOrOurShortOnesInAnyCase) {
  const char* same[][2] = {{"Escape", "esc"},   {"Return", "Enter"}, {"Left Ctrl", "LCtrl"},
                           {"Keypad 8", "KP8"}, {"Keypad 0", "kp0"}, {"Pause", "Break"}};
  for (auto& pair : same) {
    ScriptEvent a, b;
    std::string error;
    ASSERT_TRUE(ParseInputEvent(std::string("key down ") + pair[0], &a, &error)) << error;
    ASSERT_TRUE(ParseInputEvent(std::string("key down ") + pair[1], &b, &error)) << error;
    EXPECT_EQ(a.scancode, b.scancode) << pair[0];
  }
}

TEST(InputScriptTest, BadLinesAreReportedWithTheirNumberAndSkipped) {
  ParsedScript s = ParseInputScript(
      "100 key down Nonsense\n"
      "key down A\n"
      "200 key sideways A\n"
      "300 mouse 1\n"
      "400 mouse 1 2 screen\n"
      "500 button down thumb\n"
      "600 wheel 0\n"
      "700 dance\n"
      "99999999999 close\n"
      "-5 close\n"
      "800 text\n"
      "900 close now\n"
      "950 close dialog now\n"
      "1000 close\n");
  ASSERT_EQ(s.events.size(), 1u);
  EXPECT_EQ(s.events[0].timeMs, 1000u);
  ASSERT_EQ(s.errors.size(), 13u);
  EXPECT_EQ(s.errors[0].rfind("line 1: ", 0), 0u) << s.errors[0];
  EXPECT_NE(s.errors[0].find("Nonsense"), std::string::npos);
  EXPECT_EQ(s.errors[12].rfind("line 13: ", 0), 0u) << s.errors[12];
}

TEST(InputScriptTest, EventsRunInTimeOrderKeepingTheFileOrderForEqualTimes) {
  // The sort must be stable: press and release both stand at 100, and swapping them would leave
  // the key down.
  ParsedScript s = ParseInputScript("300 close\n100 key down A\n100 key up A\n50 wheel 1\n");
  ASSERT_EQ(s.events.size(), 4u);
  EXPECT_EQ(s.events[0].kind, K::Wheel);
  EXPECT_EQ(s.events[1].kind, K::KeyDown);
  EXPECT_EQ(s.events[2].kind, K::KeyUp);
  EXPECT_EQ(s.events[3].kind, K::Close);
}

}  // namespace
}  // namespace plat
