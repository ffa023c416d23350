/*
 * Checks that lines from the program, from the engine's message and from other threads all end up
 * in one text control of the log window. A fresh window is made for each test, and nothing sent
 * from another thread shows until Pump dispatches it on the test's own thread.
 */
#include "pregame/log_window.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "platform/window.h"

namespace {

class LogWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    CreateLogWindow(nullptr, nullptr);
    ASSERT_NE(LogWindow, nullptr);
  }
  // Pumping first delivers leftover lines while the window still exists. Setting the flag to 1
  // marks the last line as consumed for the next test.
  void TearDown() override {
    Pump();
    DestroyLogWindow();
    LogLineConsumed.store(1);
  }
  static void Pump() {
    MSG m;
    while (plat::PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) plat::DispatchMessage(&m);
  }
  static std::string Text() { return plat::GetWindowText(plat::GetDlgItem(LogWindow, kLogTextId)); }
};

TEST_F(LogWindowTest, ShowsTheProgramsAndTheEnginesLines) {
  EXPECT_EQ(plat::GetWindowText(LogWindow), "Hexarm");
  struct Case {
    std::string engineText;  // empty: a program line instead
    std::string programLine;
    std::string shown;
  };
  // Program lines get a line end added, even an empty one; engine text does not, but each bare
  // line feed in it becomes a carriage return and line feed.
  const Case kCases[] = {
      {"", "Loading pregame rendering map", "Loading pregame rendering map\r\n"},
      {"first\nsecond", "", "first\r\nsecond"},
      {"\n\n", "", "\r\n\r\n"},
      {"", "", "\r\n"},
  };
  for (const auto& c : kCases) {
    const std::string before = Text();
    if (c.engineText.empty())
      LogLine(c.programLine.c_str());
    else
      plat::SendMessage(LogWindow, kEngineLogMessage, 2, reinterpret_cast<LPARAM>(c.engineText.c_str()));
    EXPECT_EQ(Text(), before + c.shown) << c.engineText << c.programLine;
  }
}

TEST_F(LogWindowTest, LongTextsAreCutToTheBuffersAndStillEndTheirLine) {
  const std::string longLine(3000, 'x');
  LogLine(longLine.c_str());
  const std::string program = Text();
  EXPECT_LT(program.size(), 1024u);
  EXPECT_EQ(program.substr(program.size() - 3), "x\r\n");
  // Each feed grows to two characters, so 3000 would need 6000; the cut must respect the grown
  // size and not split a pair.
  const std::string feeds(3000, '\n');
  plat::SendMessage(LogWindow, kEngineLogMessage, 0, reinterpret_cast<LPARAM>(feeds.c_str()));
  const std::string engine = Text().substr(program.size());
  EXPECT_LT(engine.size(), 1024u);
  EXPECT_EQ(engine.substr(engine.size() - 2), "\r\n");
}

TEST_F(LogWindowTest, ClosingOnlyHidesAndLaterLinesStillArrive) {
  plat::SendMessage(LogWindow, WM_CLOSE, 0, 0);
  EXPECT_TRUE(plat::IsWindow(LogWindow));
  EXPECT_FALSE(plat::IsWindowVisible(LogWindow));
  LogLine("after");
  EXPECT_EQ(Text(), "after\r\n");
}

TEST_F(LogWindowTest, LinesFromAnotherThreadArriveInOrderOnce) {
  std::atomic<bool> done{false};
  std::thread sounds([&done] {
    LogLineAsync("Cacheing sounds:");
    LogLineAsync("sounds\\Lightning.wav");
    done = true;
  });
  while (!done) Pump();
  sounds.join();
  // The loop may see done before it has dispatched the last line, so one more pump after the join
  // collects it.
  Pump();
  EXPECT_EQ(Text(), "Cacheing sounds:\r\nsounds\\Lightning.wav\r\n");
}

TEST_F(LogWindowTest, AnotherThreadDoesNotWaitForeverForAWindowNobodyPumps) {
  std::thread sounds([] {
    LogLineAsync("one");
    LogLineAsync("two");
    LogLineAsync("three");
  });
  sounds.join();
  Pump();
  // With nobody pumping, the join returns only because the wait gives up; the second and third
  // lines are dropped, not queued.
  EXPECT_EQ(Text(), "one\r\n");
}

}  // namespace
