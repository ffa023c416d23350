// Timers (a period of 0 runs at the minimum period) and message boxes answered by the input
// script.
#include <gtest/gtest.h>

#include "platform/input_script.h"
#include "platform/message_box.h"
#include "platform/time.h"
#include "platform/timer.h"
#include "platform/window.h"

namespace plat {
namespace {

// Counts a window's waiting timer messages by taking them off the queue, so each call starts from
// what arrived since the last one. The timer test sleeps between such counts to show that missed
// periods do not pile up. The message box test queues an answer line before each box, so no box
// waits for a person.
int TimersWaiting(HWND w) {
  int n = 0;
  MSG m;
  while (PeekMessage(&m, w, WM_TIMER, WM_TIMER, PM_REMOVE)) ++n;
  return n;
}

TEST(Timers, APeriodOfZeroRunsAtTheMinimumPeriodOneMessageAtATime) {
  WindowDesc d;
  d.style = WS_POPUP;
  HWND w = CreateWindow(d);
  ASSERT_NE(w, nullptr);
  MSG m;
  // Messages from creating the window are cleared first.
  while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
  }
  ASSERT_NE(SetTimer(w, 0, 0), 0u);
  struct Step {
    uint32_t sleepMs;
    int messages;
  };
  // Steps run in order on one timer: half a period gives nothing, a full one more gives one
  // message, five periods still give one, and 1 ms after that gives none.
  const Step steps[] = {{USER_TIMER_MINIMUM / 2, 0}, {USER_TIMER_MINIMUM, 1}, {USER_TIMER_MINIMUM * 5, 1}, {1, 0}};
  for (const Step& s : steps) {
    Sleep(s.sleepMs);
    EXPECT_EQ(TimersWaiting(w), s.messages) << s.sleepMs;
  }
  EXPECT_TRUE(KillTimer(w, 0));
  EXPECT_FALSE(KillTimer(w, 0));
  Sleep(USER_TIMER_MINIMUM * 2);
  EXPECT_EQ(TimersWaiting(w), 0);
  DestroyWindow(w);
  EXPECT_EQ(SetTimer(w, 1, 10), 0u);
}

TEST(MessageBoxAnswers, TheScriptAnswersByButtonAndTheFirstButtonAnswersWithoutOne) {
  struct Case {
    const char* answer;  // nullptr: no answer line
    UINT type;
    int expected;
  };
  // An answer naming a button the box lacks falls back to the first button: "answer No" with
  // MB_OKCANCEL gives IDOK.
  const Case cases[] = {
      {"answer No", MB_YESNO | MB_ICONQUESTION, IDNO},
      {"answer yes", MB_YESNO, IDYES},
      {"answer Cancel", MB_OKCANCEL, IDCANCEL},
      {"answer OK", MB_OKCANCEL, IDOK},
      {"answer No", MB_OKCANCEL, IDOK},
      {nullptr, MB_OKCANCEL, IDOK},
      {nullptr, MB_YESNO, IDYES},
  };
  for (const Case& c : cases) {
    if (c.answer) {
      std::string error;
      ASSERT_TRUE(InjectInputLine(c.answer, &error)) << error;
    }
    EXPECT_EQ(MessageBox(nullptr, "Question?", "Test", c.type), c.expected) << (c.answer ? c.answer : "none");
  }
  std::string error;
  // A word that names no button is refused when the line is injected, before a box opens.
  EXPECT_FALSE(InjectInputLine("answer Maybe", &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace plat
