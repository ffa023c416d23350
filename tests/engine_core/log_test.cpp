// The run-time log: framing, the repeat cut-off, the write limit, the debug-window message and
// its delivery from another thread.
#include "engine/log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// The text is copied during the send, so the record does not depend on the sender's buffer
// afterwards, and the thread id shows where the delivery ran.
struct Sent {
  WPARAM kind;
  std::string text;
  std::thread::id thread;
};
std::vector<Sent> g_sent;

LRESULT RecordSend(HWND, UINT message, WPARAM kind, LPARAM text) {
  EXPECT_EQ(message, 1072u);
  g_sent.push_back({kind, reinterpret_cast<const char*>(text), std::this_thread::get_id()});
  return 0;
}

// The handle just has to be non-null: the recording function ignores it, and no real window is
// behind it.
HWND FakeWindow() { return reinterpret_cast<HWND>(0x1000); }

class LogTest : public ::testing::Test {
protected:
  // The window operations are static and outlive a single log, so TearDown puts the defaults back.
  // RepeatLimits calls this again to get a fresh log in the middle of a test.
  void SetUp() override {
    g_sent.clear();
    VkLogWindowOps ops;
    ops.send = RecordSend;
    RunTimeLog::SetWindowOps(ops);
    path_ = std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".txt";
    log_ = std::make_unique<RunTimeLog>();
    ASSERT_EQ(log_->OpenFile(path_.c_str()), 0);
    log_->SetMaxRepeat(10);
  }
  void TearDown() override { RunTimeLog::SetWindowOps(VkLogWindowOps{}); }

  std::string Contents() {
    log_->Flush();
    std::ifstream in(path_, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
  // O opens a block and C closes it; exclamation marks frame errors and dashes frame warnings.
  static std::string Banner(char end, char fill) { return end + std::string(150, fill) + end; }

  std::string path_;
  std::unique_ptr<RunTimeLog> log_;
};

TEST_F(LogTest, TwelveIdenticalErrorsAreWrittenTenTimesAndSummedUpByTheNextStatus) {
  // Repeats are recognized by the format string, so the differing numbers still form one run.
  // Entries 0 to 9 are written, 10 and 11 are merely counted, and the next status closes the block
  // with the total of 12.
  for (int i = 0; i < 12; ++i) log_->Error("Bad thing %d", i);
  log_->Status("next");
  const std::string text = Contents();
  EXPECT_EQ(Count(text, "(ERROR) Bad thing"), 10u);  // arguments differ, the format is the same
  EXPECT_NE(text.find("(ERROR) Bad thing 9"), std::string::npos);
  EXPECT_EQ(text.find("(ERROR) Bad thing 10"), std::string::npos);
  const std::string tail =
      "\n...Enough is Enough!  This error has occurred 12 times consecutively.\n" + Banner('C', '!') + "\n\nnext";
  EXPECT_NE(text.find(tail), std::string::npos) << text;
}

TEST_F(LogTest, TheLastErrorTextIsTheLastEntryEvenPastTheCutOff) {
  // The last error is kept even when the repeat limit holds its text back from the file. The line
  // feed that begins the format is moved ahead of the prefix, which is why two of them come before
  // "(ERROR)".
  for (int i = 0; i < 12; ++i) log_->Error("\nBad thing %d", i);
  char last[RunTimeLog::kTextSize];
  log_->CopyLastError(last);
  EXPECT_STREQ(last, "\n\n(ERROR) Bad thing 11");
}

TEST_F(LogTest, BlocksAreFramedAndAKindChangeClosesTheOpenBlock) {
  log_->Status("start");
  log_->Error("first");
  log_->Warning("second");
  log_->Status("end");
  // Going from error to warning writes the closing banner of the first block before the opening
  // banner of the second, and the final status closes the warning block in the same way.
  const std::string expected = "start\n\n" + Banner('O', '!') + "\n(ERROR) first\n" + Banner('C', '!') + "\n\n\n" +
                               Banner('O', '-') + "\n(WARNING) second\n" + Banner('C', '-') + "\n\nend";
  EXPECT_EQ(Contents(), expected);
}

TEST_F(LogTest, RepeatLimits) {
  struct Case {
    unsigned long limit;
    int repeats;
    size_t written;
    bool summary;
  };
  // The summary appears once the run reaches the limit, even if nothing was held back: ten entries
  // at limit 10 bring it, nine do not. A limit of 0 does not silence the log; ten entries are
  // still written.
  const Case cases[] = {{0, 12, 10, true},  {1, 3, 1, true},   {1, 1, 1, true},
                        {10, 10, 10, true}, {10, 9, 9, false}, {3, 2, 2, false}};
  for (const Case& c : cases) {
    SetUp();
    log_->SetMaxRepeat(static_cast<long>(c.limit));
    for (int i = 0; i < c.repeats; ++i) log_->Warning("same");
    log_->Status("done");
    const std::string text = Contents();
    EXPECT_EQ(Count(text, "(WARNING) same"), c.written) << "limit " << c.limit;
    EXPECT_EQ(text.find("This warning has occurred") != std::string::npos, c.summary) << "limit " << c.limit;
  }
}

TEST_F(LogTest, ADifferentEntryAfterACutOffRunReportsTheRunFirst) {
  // Two of the four errors are written, but the summary counts the whole run. The next entry is
  // also an error, so the block stays open and no closing banner stands between them.
  log_->SetMaxRepeat(2);
  for (int i = 0; i < 4; ++i) log_->Error("again");
  log_->Error("other");
  const std::string text = Contents();
  EXPECT_NE(
      text.find("(ERROR) again\n...Enough is Enough!  This error has occurred 4 times consecutively.\n\n(ERROR) other"),
      std::string::npos)
      << text;
}

TEST_F(LogTest, AppendsIndentUnderThePrefixAndAreDroppedForCutOffEntries) {
  log_->SetMaxRepeat(1);
  log_->Error("failed: ");
  // A line feed inside appended text is followed by seven spaces, the width of "(ERROR)", so the
  // continuation lines up under the prefix.
  log_->Append("\nsecond line");
  log_->Error("failed: ");
  // The second error is beyond the limit of 1, and what is appended to it is left out of the file
  // and of the last-error text as well.
  log_->Append("dropped");
  const std::string text = Contents();
  EXPECT_NE(text.find("(ERROR) failed: \n       second line"), std::string::npos) << text;
  EXPECT_EQ(text.find("dropped"), std::string::npos);
  char last[RunTimeLog::kTextSize];
  log_->CopyLastError(last);
  EXPECT_STREQ(last, "\n(ERROR) failed: ");
}

TEST_F(LogTest, TheFileStopsAtTheFiveThousandthWriteButTheWindowKeepsReceiving) {
  log_->SetWindow(FakeWindow(), 1072);
  for (int i = 0; i < 3000; ++i) log_->Status("line %d", i);  // two writes each after the first
  const std::string text = Contents();
  EXPECT_NE(text.find("\n\n---------- Max number of log entries (5000) has been reached. -----------\n\n\n"),
            std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 3), "\n\n\n");  // nothing after the notice
  EXPECT_NE(text.find("line 2499"), std::string::npos);
  EXPECT_EQ(text.find("line 2500"), std::string::npos);
  EXPECT_EQ(g_sent.back().text, "line 2999");
  EXPECT_EQ(log_->WriteCount(), 5999);
}

TEST_F(LogTest, TheWindowMessageCarriesTheEntryKind) {
  log_->SetWindow(FakeWindow(), 1072);
  log_->Status("s");
  log_->Error("e");
  log_->Warning("w");
  log_->Status("t");
  struct Expect {
    const char* text;
    WPARAM kind;
  };
  // The kind is 0 for a status, 1 for a warning and 2 for an error. Line feeds sent ahead of an
  // entry already carry the kind of the entry they introduce.
  const Expect expected[] = {{"s", 0}, {"\n\n", 2}, {"\n(ERROR) e", 2}, {"\n\n", 1}, {"\n(WARNING) w", 1}, {"t", 0}};
  for (const Expect& e : expected) {
    bool found = false;
    for (const Sent& s : g_sent) found = found || (s.text == e.text && s.kind == e.kind);
    EXPECT_TRUE(found) << e.text;
  }
}

TEST_F(LogTest, SuspensionStopsEverythingUntilOneResume) {
  log_->SetWindow(FakeWindow(), 1072);
  // Suspension is a switch, not a counter: two calls are undone by one Resume. An error logged
  // meanwhile is not remembered as the last error either.
  log_->Suspend();
  log_->Suspend();
  log_->Error("hidden");
  log_->Resume();
  log_->Status("shown");
  EXPECT_EQ(Contents(), "shown");
  ASSERT_EQ(g_sent.size(), 1u);
  EXPECT_EQ(log_->CopyLastError(nullptr), 0);
}

TEST_F(LogTest, OpeningAFileThatCannotBeMadeKeepsTheOldOne) {
  EXPECT_EQ(log_->OpenFile(nullptr), -1);
  // The new file has to be opened before the old one is given up, otherwise the entry below would
  // have nowhere to go.
  EXPECT_EQ(log_->OpenFile("no-such-dir/x.txt"), -1);
  log_->Status("kept");
  EXPECT_EQ(Contents(), "kept");
}

TEST_F(LogTest, FormatsAreBoundedAndArgumentsNeverFormat) {
  const std::string longText(3000, 'x');
  // The 3000 characters are cut to 1024, so a run of 1024 is found and one of 1025 is not.
  log_->Status("%s", longText.c_str());
  // Percent signs in an argument must come out unchanged, which holds only if the finished text is
  // never used as a format again.
  log_->Error("file \"%s\"", "%n%s%s%s");
  const std::string text = Contents();
  EXPECT_EQ(text.find(std::string(1025, 'x')), std::string::npos);
  EXPECT_NE(text.find(std::string(1024, 'x')), std::string::npos);
  EXPECT_NE(text.find("file \"%n%s%s%s\""), std::string::npos);
}

TEST_F(LogTest, UnknownDisplayResultsGetTheUndefinedText) {
  log_->Error("blit: ");
  // This code has no entry in the error table, so the text falls back to a general one that
  // includes the code in hexadecimal; the next code has its own text.
  log_->AppendDDError(0x88760450L);
  log_->AppendDDError(0x887601C2L);
  const std::string text = Contents();
  EXPECT_NE(text.find("Undefined Direct Draw error (0x88760450)."), std::string::npos);
  EXPECT_NE(text.find("Access to the surface is refused because the surface memory is gone."), std::string::npos);
}

// Text written on another thread waits for the window's thread instead of sending across.
TEST_F(LogTest, TextFromAnotherThreadIsDeliveredOnTheWindowThread) {
  // Setting the window on the test's thread makes this the thread on which its messages are
  // delivered.
  log_->SetWindow(FakeWindow(), 1072);
  std::thread loader([&] {
    for (int i = 0; i < 50; ++i) log_->Status("loader %d", i);
  });
  loader.join();
  for (const Sent& s : g_sent) EXPECT_EQ(s.thread, std::this_thread::get_id());
  EXPECT_TRUE(g_sent.empty());
  // Logging from the window's thread first delivers what waited and then its own entry. The count
  // is 1 + 49 * 2 for the loader's entries, as the first has no line feeds before it, plus 2 for
  // this one: 101.
  log_->Status("main");
  ASSERT_FALSE(g_sent.empty());
  EXPECT_EQ(g_sent.back().text, "main");
  EXPECT_EQ(g_sent.size(), 101u);  // fifty entries with their line feeds, then the main entry
  for (const Sent& s : g_sent) EXPECT_EQ(s.thread, std::this_thread::get_id());
}

TEST_F(LogTest, TwoThreadsLoggingAtOnceKeepEveryEntryWhole) {
  std::thread a([&] {
    for (int i = 0; i < 500; ++i) log_->Status("AAAAAAAAAAAAAAAAAAAA");
  });
  std::thread b([&] {
    for (int i = 0; i < 500; ++i) log_->Error("BBBBBBBBBBBBBBBBBBBB %d", i);
  });
  a.join();
  b.join();
  const std::string text = Contents();
  // Statuses have no repeat limit, so the count is exactly 500. How many errors are written
  // depends on how the threads interleave, since a status ends a run of repeats. The test
  // therefore compares the bare text with the prefixed text: an entry torn from its prefix would
  // make the two counts differ.
  EXPECT_EQ(Count(text, "AAAAAAAAAAAAAAAAAAAA"), 500u);
  EXPECT_EQ(Count(text, "BBBBBBBBBBBBBBBBBBBB"), Count(text, "(ERROR) BBBBBBBBBBBBBBBBBBBB"));
}

}  // namespace

#include "engine/dd_errors.h"

namespace {

TEST(DDErrorTexts, QuotedRowsAndTheTableSize) {
  struct Case {
    long hr;
    const char* text;
  };
  const Case cases[] = {
      {0, "The request completed successfully."},
      {static_cast<long>(0x8007000EUL), "DirectDraw does not have enough memory to perform the operation."},
      {static_cast<long>(0x887601C2UL),
       "Access to the surface is refused because the surface memory is gone. The DirectDrawSurface object "
       "representing this surface should have the IDirectDrawSurface3::Restore method called on it."},
      {static_cast<long>(0x8876021CUL),
       "The previous blit operation that is transferring information to or from this surface is incomplete."},
      {static_cast<long>(0x88760245UL),
       "An attempt was made to set the cooperative level when it was already set to exclusive."},
  };
  for (const Case& c : cases) EXPECT_STREQ(VkDDErrorText(c.hr), c.text);
  EXPECT_EQ(VkDDErrorCount(), 107);
  // A code outside the table gives null, so a caller has to supply a text of its own for it.
  EXPECT_EQ(VkDDErrorText(static_cast<long>(0x88760001UL)), nullptr);
  // Every platform result has a text of its own.
  for (int r = 0; r <= static_cast<int>(plat::Result::Generic); ++r)
    EXPECT_NE(VkDDErrorText(VkDDResultOf(static_cast<plat::Result>(r))), nullptr) << r;
}

}  // namespace
