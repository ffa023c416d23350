// The engine object's life as its log shows it: header, enumeration, shutdown lines, footer;
// options; two engines in one process; the device queries' edge cases.
#include <gtest/gtest.h>

#include <cstring>
#include <type_traits>

#include "engine/veldrakon.h"
#include "log_file.h"

namespace {

// The same rule of 129 dashes encloses both the header and the footer of a log.
const std::string kRule(129, '-');

char* Text(const char* s) { return const_cast<char*>(s); }

class EngineObject : public ::testing::Test {
protected:
  void SetUp() override { EnterTestFolder(); }
};

// '*' in a pattern stands for any run of characters.
bool Glob(const char* text, const char* pattern) {
  // An empty pattern matches only at the end of the text. A star first tries to match nothing,
  // then swallows one character and stays in force: "ab" against "a*" matches a, lets the star
  // take b, and ends with both strings empty.
  if (*pattern == '\0') return *text == '\0';
  if (*pattern == '*') return Glob(text, pattern + 1) || (*text != '\0' && Glob(text + 1, pattern));
  return *text == *pattern && Glob(text + 1, pattern + 1);
}

// A real run: construct, enumerate, destroy; the file's framing line by line, with the build
// date, the address and the random number matched loosely.
TEST_F(EngineObject, TheLogOfARunIsFramedLineByLine) {
  long devices = 0;
  {
    // The inner block ends the engine's life before the file is read, because the shutdown lines
    // and the footer are written by its destructor. The device count has to be fetched while the
    // engine still exists.
    VELDRAKON engine;
    devices = engine.GetNumDevices();
  }
  const std::vector<std::string> lines = Lines(ReadFile("VELDRAKON_Log.txt"));
  const std::string deviceText =
      devices == 1 ? "1 rendering device detected." : std::to_string(devices) + " rendering devices detected.";
  // The stars cover what changes from run to run: time and date, the address after 0x, and the
  // last digits of the nanoseconds. The empty strings are blank lines and are compared like the
  // others.
  const std::vector<std::string> expected = {
      kRule,
      "---------------------------------------------  VELDRAKON (v1.2) #1 Run-Time Log  "
      "------------------------------------------------",
      kRule,
      "",
      "Initializing VELDRAKON object (last updated *:*:* on *)....*" + deviceText,
      "",
      "",
      "",
      "",
      "Shutting down.....  ",
      "        Removing texture palettes...  ",
      "        Deleting tilemap and sprites... ",
      "        0 active sprites were freed...",
      "        0 layers have been removed (max was 0)...",
      "        Freeing internal data structs...  ",
      "        Verifying Weenicular data truth table.....thread 0x* IsQuillonbraxAWeenie() returned TRUE in "
      "0.00000* nanoseconds.",
      "        The VELDRAKON object #1 has been deleted.",
      "",
      "",
      "",
      "        The VELDRA Log has been dumped.",
      kRule,
      "-------------------------------------------------  End VELDRAKON Log #1 "
      "---------------------------------------------------------",
      kRule,
      "",
      "",
      "",
      "",
  };
  ASSERT_GE(lines.size(), expected.size());
  // The log position runs apart from the index into the expected lines, since an unclean start-up
  // adds lines that have no counterpart there.
  size_t at = 0;
  for (size_t i = 0; i < expected.size(); ++i, ++at) {
    // A start-up that was not clean writes its summary on a line of its own, after the reasons.
    if (i == 4 && !Glob(lines[at].c_str(), expected[i].c_str())) {
      while (at < lines.size() && lines[at].find("Initialization complete") == std::string::npos) ++at;
      // After the summary line is found, the continue still goes through the loop's step, so the
      // comparison resumes on the line after it.
      ASSERT_LT(at, lines.size());
      continue;
    }
    EXPECT_TRUE(Glob(lines[at].c_str(), expected[i].c_str())) << "line " << at << ": " << lines[at];
  }
  // Reaching the end exactly means that nothing follows the last expected blank line.
  EXPECT_EQ(at, lines.size());
}

// The nested blocks make the second engine die first, so the log has to show header 1, header 2,
// footer 2, footer 1. The shared log must survive that first destruction and be gone, with a null
// pointer, after the last.
TEST_F(EngineObject, TwoEnginesShareTheLogAndEachWritesItsOwnFrame) {
  {
    VELDRAKON first;
    {
      VELDRAKON second;
      EXPECT_EQ(VELDRAKON::its_NumVKObjects, 2);
    }
    EXPECT_EQ(VELDRAKON::its_NumVKObjects, 1);
    // A query on the first engine shows that it still works once the second is destroyed.
    first.GetNumDevices();
  }
  EXPECT_EQ(VELDRAKON::its_NumVKObjects, 0);
  EXPECT_EQ(VELDRAKON::its_Log, nullptr);
  const std::string text = ReadFile("VELDRAKON_Log.txt");
  const size_t header1 = text.find("VELDRAKON (v1.2) #1 Run-Time Log");
  const size_t header2 = text.find("VELDRAKON (v1.2) #2 Run-Time Log");
  const size_t footer2 = text.find("End VELDRAKON Log #2");
  const size_t footer1 = text.find("End VELDRAKON Log #1");
  ASSERT_NE(header1, std::string::npos);
  ASSERT_NE(header2, std::string::npos);
  ASSERT_NE(footer2, std::string::npos);
  ASSERT_NE(footer1, std::string::npos);
  EXPECT_LT(header1, header2);
  EXPECT_LT(header2, footer2);
  EXPECT_LT(footer2, footer1);
  EXPECT_NE(text.find("The VELDRAKON object #2 has been deleted."), std::string::npos);
  // That only the first engine of a process shows the logo splash is checked end to end by
  // engine_splash_construct: unit tests run with the splash switched off.
}

TEST_F(EngineObject, OptionsAreFoundInAnyLetterCaseAnywhere) {
  {
    // The two options sit among other words and in mixed case. The argument doubles as a log file
    // name, so a text with options in it must not be taken for one, and the default name is used.
    VELDRAKON engine(Text("xx do NOT enumerate DEVICE, and Do Not Verify QUALITY!"));
    ASSERT_EQ(engine.GetNumDevices(), 1);
    EXPECT_STREQ(engine.GetDeviceName(0u), "Primary Device");
    EXPECT_STREQ(engine.GetDeviceDesc(0u), "Primary Device");
  }
  const std::string text = ReadFile("VELDRAKON_Log.txt");  // options: the default log name
  EXPECT_NE(text.find("Initializing VELDRAKON object"), std::string::npos);
}

TEST_F(EngineObject, ALogNameArgumentAndItsFallback) {
  struct Case {
    const char* argument;
    const char* file;
    const char* error;
  };
  // The second path names a directory that does not exist in the fresh folder, so opening fails.
  // The engine then logs to the default file and records there which name it could not open.
  const Case cases[] = {
      {"my_log.txt", "my_log.txt", nullptr},
      {"no_such_dir/log.txt", "VELDRAKON_Log.txt",
       "(ERROR) Could not open log file \"no_such_dir/log.txt.\"  Messages are being sent to \"VELDRAKON_Log.txt\" "
       "instead."},
  };
  for (const Case& c : cases) {
    // Entering the folder again empties it, so a log left by the previous case cannot satisfy this
    // one.
    EnterTestFolder();
    { VELDRAKON engine(Text(c.argument)); }
    const std::string text = ReadFile(c.file);
    EXPECT_NE(text.find("End VELDRAKON Log #1"), std::string::npos) << c.argument;
    if (c.error) {
      EXPECT_NE(text.find(c.error), std::string::npos) << text;
    }
  }
}

TEST_F(EngineObject, StubsAndPlainQueries) {
  VELDRAKON engine(Text("Do not verify quality"));
  EXPECT_EQ(engine.EnableAggresiveAspectCorrection(0), 1);
  EXPECT_EQ(engine.EnableAutoTexManage(), 0);
  EXPECT_EQ(engine.GetHwnd(), nullptr);
  // No error has been logged up to here, and that is reported as a null pointer, not as an empty
  // string.
  EXPECT_EQ(engine.GetLastError(), nullptr);
  EXPECT_EQ(engine.EnableWinFlash(0), 1);
  EXPECT_EQ(engine.DumpTexLoadDat(0), 1);
  EXPECT_EQ(engine.DumpWindowResChanges(1), 0);
  long x = 5, y = 6;
  // No layers were created, so even index 0 is invalid and the four layer calls return -2. The
  // text checked afterwards belongs to the last of them, as a newer error replaces the older one.
  EXPECT_EQ(engine.WorldToScreen(-3, &x, &y), -2);
  EXPECT_EQ(engine.SetCameraPos(0, 1.0, 1.0), -2);
  EXPECT_EQ(engine.ClipLayer(-3, 0, 0, 0, 0), -2);
  EXPECT_EQ(engine.RemoveLayer(0, 0), -2);
  EXPECT_STREQ(engine.GetLastError(), "\n(ERROR) RemoveLayer() cannot remove layer 0: no layers are created.");
}

// A copy would lower the shared instance count twice and delete the log under the other engine.
static_assert(!std::is_copy_constructible_v<VELDRAKON> && !std::is_copy_assignable_v<VELDRAKON>);

TEST_F(EngineObject, InvalidDevicesAreLoggedAndRefused) {
  VELDRAKON engine(Text("Do not verify quality"));
  // Adding 3 to the device count gives an index past the end however many devices the machine has.
  const unsigned bad = static_cast<unsigned>(engine.GetNumDevices()) + 3;
  char buffer[300] = {};
  struct Case {
    const char* name;
    long result, expected;
  };
  // The nine calls run while this array is being built, so their messages are in the log before it
  // is read below. Calls that copy a text report failure as 0, those that return a number as -1.
  const Case cases[] = {
      {"GetDeviceName", engine.GetDeviceName(bad, buffer), 0},
      {"GetDeviceDesc", engine.GetDeviceDesc(bad, buffer), 0},
      {"GetNumModes", engine.GetNumModes(bad), -1},
      {"GetModeWidth", engine.GetModeWidth(bad, 0), -1},
      {"GetModeHeight", engine.GetModeHeight(bad, 0), -1},
      {"GetModeBitDepth", engine.GetModeBitDepth(bad, 0), -1},
      {"GetModeRefreshRate", engine.GetModeRefreshRate(bad, 0), -1},
      {"GetModeDesc", engine.GetModeDesc(bad, 0, buffer), 0},
      {"FindNearestMode", engine.FindNearestMode(bad, 640, 480, 16, 0), -1},
  };
  const std::string log = ReadFile("VELDRAKON_Log.txt");
  for (const Case& c : cases) {
    EXPECT_EQ(c.result, c.expected) << c.name;
    const std::string text = "Invalid Device ID (" + std::to_string(bad) + ") passed to " + c.name + "().";
    EXPECT_NE(log.find(text), std::string::npos) << text;
  }
  // Without a buffer argument the text queries return a pointer, and failure is null.
  EXPECT_EQ(engine.GetDeviceName(bad), nullptr);
  EXPECT_EQ(engine.GetModeDesc(bad, 0), nullptr);
  // Device 0 is valid here; the mode index is what lies out of range.
  EXPECT_EQ(engine.GetModeWidth(0, 100000), -1);
}

// The engine finds modes with at most 16 bits: a 24- or 32-bit request lands on the 16-bit
// mode of the nearest size.
TEST_F(EngineObject, NearestModeSearchesDeepRequestsAs16Bits) {
  VELDRAKON engine(Text("Do not verify quality"));
  // The mode list comes from the real display, so a machine that reports none skips the test
  // instead of failing it.
  if (engine.GetNumModes(0) < 1) GTEST_SKIP() << "the display reports no modes";
  // Asking for the size of mode 0 guarantees that the requested size exists, which leaves the bit
  // depth as the thing under test.
  const long w = engine.GetModeWidth(0, 0), h = engine.GetModeHeight(0, 0);
  for (int bpp : {16, 24, 32}) {
    const long m = engine.FindNearestMode(0, static_cast<int>(w), static_cast<int>(h), bpp, 0);
    ASSERT_GE(m, 0);
    EXPECT_EQ(engine.GetModeBitDepth(0, static_cast<unsigned>(m)), 16) << bpp;
  }
  // A 15-bit request is not raised to 16. Its description shows 32767 colors, which is 2^15 - 1.
  const long m15 = engine.FindNearestMode(0, static_cast<int>(w), static_cast<int>(h), 15, 0);
  EXPECT_EQ(engine.GetModeBitDepth(0, static_cast<unsigned>(m15)), 15);
  char text[300];
  EXPECT_GT(engine.GetModeDesc(0, static_cast<unsigned>(m15), text), 0);
  EXPECT_NE(std::string(text).find("32767    Colors,"), std::string::npos) << text;
}

TEST_F(EngineObject, TheEnginesRandomNumbersAreTheClassicSequence) {
  // The state is a static shared by the whole process, so it is set here rather than relying on
  // what earlier tests left. With the widely known step state * 214013 + 2531011, a state of 1
  // becomes 2745024, and shifting that right by 16 bits gives the first value, 41.
  VELDRAKON::its_RandState = 1;
  const int expected[] = {41, 18467, 6334, 26500, 19169};
  for (int e : expected) EXPECT_EQ(VELDRAKON::its_Rand(), e);
}

TEST_F(EngineObject, AnInvalidDebugWindowFallsBackToTheRenderWindow) {
  VELDRAKON engine(Text("Do not verify quality"));
  // No render window has been created, so falling back to it leaves the debug window null; the
  // call still returns 0 and the log explains the change.
  EXPECT_EQ(engine.SetDbgWnd(nullptr), 0);
  EXPECT_EQ(engine.GetDbgWnd(), nullptr);
  EXPECT_NE(std::string(ReadFile("VELDRAKON_Log.txt"))
                .find("OutputDebugToWindow() was passed an invalid window handle: messages will be sent to "
                      "VELDRAKON's window."),
            std::string::npos);
}

}  // namespace
