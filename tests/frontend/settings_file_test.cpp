// "Setting.cfg": the record's defaults, its reading and writing field by field, the bounds its
// texts are copied within and the ranges its numbers are used in, and the file's saving.
#include "frontend/settings_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/game_maps/working_folder.h"

namespace {

namespace fs = std::filesystem;

// Compares the settings record with files on disk and with its own byte image. Filled starts a
// record from one known byte, so that bytes a call leaves alone can be recognised, and Image gives
// the bytes a save should write. The fixture's tests load and save in a working folder, covering
// absent, short, long and read-only files. The last two tests need no file: they check that
// numbers are limited and texts bounded when they are used, while the record itself keeps the raw
// bytes.
std::vector<uint8_t> ReadFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads up to the first zero byte, so it suits only texts that have a terminator in the image.
std::string TextAt(const std::vector<uint8_t>& bytes, size_t offset) {
  return std::string(reinterpret_cast<const char*>(bytes.data() + offset));
}

// Sets the whole object, including any bytes between fields, so that two records can be compared
// with memcmp.
SettingsRecord Filled(uint8_t byte) {
  SettingsRecord r;
  std::memset(&r, byte, sizeof r);
  return r;
}

// Goes through WriteSettingsRecord and does not copy the object's memory, so the result has the
// file's layout.
std::vector<uint8_t> Image(const SettingsRecord& r) {
  uint8_t bytes[kSettingsRecordBytes];
  WriteSettingsRecord(r, bytes);
  return {bytes, bytes + kSettingsRecordBytes};
}

class SettingsFile : public testing::Test {
protected:
  WorkingFolder folder_;
};

TEST_F(SettingsFile, DefaultsWithoutAFileAndTheFileOnlyAfterASave) {
  // A filler that is not zero tells the bytes set by the defaults from those they leave alone.
  SettingsRecord r = Filled(0xAA);
  LoadSettingsFile(&r);
  EXPECT_FALSE(fs::exists(kSettingsFileName));
  SaveSettingsFile(&r);
  const std::vector<uint8_t> bytes = ReadFile(kSettingsFileName);
  ASSERT_EQ(bytes.size(), kSettingsRecordBytes);
  struct Text {
    size_t offset;
    const char* text;
  };
  // The player name and the taunts have 32 bytes each, so they follow one another at 33, 65, 97,
  // 129 and 161.
  const Text kTexts[] = {{8, "Server"},          {33, "Hexarm"},       {65, "My House!"},
                         {97, "You Like That!"}, {129, "Nice Catch!"}, {161, "This Is Fun!"}};
  for (const Text& t : kTexts) EXPECT_EQ(TextAt(bytes, t.offset), t.text) << t.offset;
  struct Byte {
    size_t offset;
    uint8_t value;
  };
  // The unused bytes and those behind each default text keep what the record held.
  const Byte kBytes[] = {{0, 2},      {1, 0},   {2, 0},      {3, 0xAA},  {4, 0},      {7, 0},      {14, 0},
                         {15, 0xAA},  {24, 0},  {25, 2},     {26, 0},    {29, 0},     {30, 0},     {31, 0},
                         {32, 0},     {39, 0},  {40, 0xAA},  {64, 0xAA}, {74, 0},     {75, 0xAA},  {111, 0},
                         {112, 0xAA}, {140, 0}, {141, 0xAA}, {173, 0},   {174, 0xAA}, {192, 0xAA}, {193, 0xAA}};
  // A default text writes its characters and one zero: "Server" from 8 ends with the zero at 14,
  // and byte 15 still holds 0xAA. In the same way "Hexarm" from 33 ends at 39 and leaves 40 alone.
  for (const Byte& b : kBytes) EXPECT_EQ(bytes[b.offset], b.value) << b.offset;
}

TEST_F(SettingsFile, AShortFileKeepsTheRestOfTheRecord) {
  struct Case {
    size_t fileBytes;
  };
  // 5 ends inside the 16-bit frag limit, 100 inside the second taunt.
  const Case kCases[] = {{0}, {1}, {5}, {100}, {193}, {194}, {300}};
  for (const Case& c : kCases) {
    std::vector<uint8_t> file(c.fileBytes);
    // The step of 7 gives different values to the first 256 bytes, so a byte read into the wrong
    // place shows up.
    for (size_t i = 0; i < file.size(); ++i) file[i] = static_cast<uint8_t>(i * 7 + 1);
    folder_.Write(kSettingsFileName, file);
    // The file exists even in the case of 0 bytes, so the defaults do not apply and the record
    // must keep its filler. With 5 bytes, byte 4 comes from the file and byte 5, the other half of
    // the same number, stays 0x5C. With 300 bytes the surplus is ignored.
    SettingsRecord r = Filled(0x5C);
    const std::vector<uint8_t> before = Image(r);
    LoadSettingsFile(&r);
    const std::vector<uint8_t> after = Image(r);
    for (size_t i = 0; i < kSettingsRecordBytes; ++i)
      ASSERT_EQ(after[i], i < c.fileBytes ? file[i] : before[i]) << c.fileBytes << " bytes, byte " << i;
  }
}

TEST_F(SettingsFile, WrittenWithAllItsBytesAndReadBack) {
  SettingsRecord r = Filled(0);
  // Gives byte i the value 255 - i, so the frag limit at offset 4 holds 251 and then 250.
  for (size_t i = 0; i < sizeof r; ++i) reinterpret_cast<uint8_t*>(&r)[i] = static_cast<uint8_t>(255 - i);
  SaveSettingsFile(&r);
  const std::vector<uint8_t> bytes = ReadFile(kSettingsFileName);
  ASSERT_EQ(bytes, Image(r));
  EXPECT_EQ(bytes[4], 251);  // the frag limit little-endian
  EXPECT_EQ(bytes[5], 250);
  SettingsRecord back = Filled(0);
  LoadSettingsFile(&back);
  // Compares the whole object, so the unused bytes have to survive the save and the load as well.
  EXPECT_EQ(std::memcmp(&back, &r, sizeof r), 0);
}

TEST_F(SettingsFile, AReadOnlyFileIsReplacedAndLeftWritable) {
  folder_.Write(kSettingsFileName, std::vector<uint8_t>(kSettingsRecordBytes, 1));
  // An ordinary user cannot open such a file for writing, so the save has to put a new file in its
  // place. The old content of ones shows whether that happened.
  fs::permissions(kSettingsFileName, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  SettingsRecord r = Filled(0);
  SetSettingsDefaults(r);
  SaveSettingsFile(&r);
  EXPECT_EQ(ReadFile(kSettingsFileName), Image(r));
  EXPECT_NE(fs::status(kSettingsFileName).permissions() & fs::perms::owner_write, fs::perms::none);
}

TEST_F(SettingsFile, WrittenInPlaceWhenNoTemporaryFileCanBeMade) {
  // Shorter than a record and with other content, so a save that does not write the full image is
  // noticed.
  folder_.Write(kSettingsFileName, std::vector<uint8_t>(3, 1));
  // The temporary file's name is taken by a folder, so it cannot be made.
  const std::string blocker = std::string(kSettingsFileName) + ".tmp." + std::to_string(::getpid());
  // The blocking name must match the one the save uses, process id included. If they differed, the
  // temporary file could be made and the fallback would not be tried.
  fs::create_directory(blocker);
  SettingsRecord r = Filled(0);
  SetSettingsDefaults(r);
  SaveSettingsFile(&r);
  EXPECT_EQ(ReadFile(kSettingsFileName), Image(r));
  fs::remove(blocker);
}

TEST(SettingsRecordUse, NumbersAreClampedWhereTheyAreUsed) {
  struct Case {
    const char* name;
    size_t offset;
    std::vector<uint8_t> bytes;
    SettingsField field;
    long used;
  };
  // Bots are limited to one less than the host maximum after that has been limited itself: a
  // maximum of 4 allows 3, and a damaged 0 counts as 2 and allows 1. The host limits use only the
  // low byte, so 0x012C gives 0x2C. The practice limits are read as signed 16-bit numbers and kept
  // within 0 to 99: 0xFFFF is -1 and gives 0, and 0x2710 is 10000 and gives 99.
  const Case kCases[] = {
      {"host maximum below 2", 0, {1}, SettingsField::HostMaxPlayers, 2},
      {"host maximum above 12", 0, {13}, SettingsField::HostMaxPlayers, 12},
      {"host maximum in range", 0, {7}, SettingsField::HostMaxPlayers, 7},
      {"host bots below the maximum", 0, {4, 9}, SettingsField::HostBots, 3},
      {"host bots with a damaged maximum", 0, {0, 1}, SettingsField::HostBots, 1},
      {"host bots in range", 0, {12, 11}, SettingsField::HostBots, 11},
      {"host skill", 2, {6}, SettingsField::HostBotSkill, 5},
      {"host frag limit keeps its low byte", 4, {0x2C, 0x01}, SettingsField::HostFragLimit, 0x2C},
      {"host time limit keeps its low byte", 6, {0xFF, 0xFF}, SettingsField::HostTimeLimit, 0xFF},
      {"practice bots", 24, {12}, SettingsField::PracticeBots, 11},
      {"practice skill", 25, {200}, SettingsField::PracticeBotSkill, 5},
      {"practice frag limit above 99", 26, {100, 0}, SettingsField::PracticeFragLimit, 99},
      {"practice frag limit negative", 26, {0xFF, 0xFF}, SettingsField::PracticeFragLimit, 0},
      {"practice time limit", 28, {0x10, 0x27}, SettingsField::PracticeTimeLimit, 99},
      {"practice time limit in range", 28, {42, 0}, SettingsField::PracticeTimeLimit, 42},
      {"mech model", 30, {5}, SettingsField::MechModel, 4},
      {"crosshair", 31, {12}, SettingsField::Crosshair, 11},
      {"crosshair in range", 31, {11}, SettingsField::Crosshair, 11},
      {"environment", 32, {7}, SettingsField::Environment, 6},
  };
  for (const Case& c : kCases) {
    // Just long enough to reach the end of the tested field. The bytes before it are zero, except
    // for the host maximum set below.
    std::vector<uint8_t> file(c.offset + c.bytes.size());
    std::copy(c.bytes.begin(), c.bytes.end(), file.begin() + static_cast<long>(c.offset));
    if (c.offset > 0) file[0] = 12;  // a host maximum that bounds no other field
    SettingsRecord r = Filled(0);
    ReadSettingsRecord(file.data(), file.size(), r);
    EXPECT_EQ(SettingsNumber(r, c.field), c.used) << c.name;
    EXPECT_EQ(Image(r)[c.offset], c.bytes[0]) << c.name << ": the record keeps the file's byte";
  }
}

TEST(SettingsRecordUse, TextsAreCopiedWithinTheirBounds) {
  struct Case {
    SettingsField field;
    size_t maxCharacters;
    size_t copied;
  };
  // Every text of the record runs to the end of its field without a terminator.
  const Case kCases[] = {{SettingsField::ServerName, 15, 15}, {SettingsField::ServerName, 13, 13},
                         {SettingsField::PlayerName, 13, 13}, {SettingsField::Taunt1, 30, 30},
                         {SettingsField::Taunt4, 30, 30},     {SettingsField::Taunt2, 40, 32}};
  SettingsRecord r = Filled('A');
  for (const Case& c : kCases) {
    char out[64];
    // With this filler a missing terminator makes strlen run on past the expected length.
    std::memset(out, 'x', sizeof out);
    // The copy stops at the caller's limit or at the end of the field, whichever comes first.
    // Taunt 2 with a limit of 40 gives 32 characters and does not run on into taunt 3, which holds
    // the same letter.
    CopySettingsText(r, c.field, out, c.maxCharacters);
    EXPECT_EQ(std::strlen(out), c.copied) << static_cast<int>(c.field) << " " << c.maxCharacters;
  }
  char out[8];
  // A field that holds a number has no text, so the result is an empty string and not its raw
  // bytes.
  CopySettingsText(r, SettingsField::MechModel, out, 7);
  EXPECT_STREQ(out, "");
}

}  // namespace
