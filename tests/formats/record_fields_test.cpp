// The field-table walker every format's records go through, and the byte reader under it.
#include "formats/bytes/record_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/bytes/byte_reader.h"

namespace {

struct Sample {
  uint8_t small = 0;
  uint16_t half = 0;
  uint32_t word = 0;
  int32_t signedWord = 0;
  float real = 0;
  std::string name;
};

// Offset 1 and 8-9 are reserved.
constexpr formats::RecordField<Sample> kSampleFields[] = {
    {"small", 0, &Sample::small}, {"half", 2, &Sample::half},
    {"word", 4, &Sample::word},   {"signed word", 10, &Sample::signedWord},
    {"real", 14, &Sample::real},  {"name", 18, &Sample::name, 4},
};
constexpr size_t kSampleBytes = 22;
static_assert(formats::FieldsEnd(kSampleFields) == kSampleBytes);

TEST(RecordFields, EachFieldLandsLittleEndianAtItsOffsetAndReservedBytesStayZero) {
  Sample s;
  s.small = 0xA1;
  s.half = 0xB2B3;
  s.word = 0xC4C5C6C7;
  s.signedWord = -2;
  s.real = 1.0f;  // 0x3F800000
  s.name = "ab";
  formats::ByteWriter w;
  formats::WriteRecord(w, kSampleBytes, kSampleFields, s);
  const std::vector<uint8_t> expected = {0xA1, 0,    0xB3, 0xB2, 0xC7, 0xC6, 0xC5, 0xC4, 0,   0, 0xFE,
                                         0xFF, 0xFF, 0xFF, 0,    0,    0x80, 0x3F, 'a',  'b', 0, 0};
  const std::vector<uint8_t> bytes = w.Take();
  EXPECT_EQ(bytes, expected);
  Sample back;
  formats::ByteReader r(bytes);
  ASSERT_TRUE(formats::ReadRecord(r, kSampleBytes, kSampleFields, &back));
  EXPECT_EQ(back.small, s.small);
  EXPECT_EQ(back.half, s.half);
  EXPECT_EQ(back.word, s.word);
  EXPECT_EQ(back.signedWord, s.signedWord);
  EXPECT_EQ(back.real, s.real);
  EXPECT_EQ(back.name, s.name);
}

// A text always ends inside its field: a long one is cut before the terminator's byte, and a
// field read without a terminator stops at its last byte.
TEST(RecordFields, TextsKeepRoomForTheirTerminator) {
  struct Case {
    const char* written;
    const char* read;
  };
  const Case kCases[] = {{"", ""}, {"abc", "abc"}, {"abcd", "abc"}, {"abcdefgh", "abc"}};
  for (const auto& c : kCases) {
    Sample s;
    s.name = c.written;
    std::vector<uint8_t> bytes(kSampleBytes, 0xEE);
    formats::EncodeRecord(s, kSampleFields, bytes);
    EXPECT_EQ(bytes[kSampleBytes - 1], 0) << c.written;
    Sample back;
    formats::DecodeRecord(bytes, kSampleFields, &back);
    EXPECT_EQ(back.name, c.read) << c.written;
  }
  std::vector<uint8_t> unterminated(kSampleBytes, 'x');
  Sample back;
  formats::DecodeRecord(unterminated, kSampleFields, &back);
  EXPECT_EQ(back.name, "xxx");
}

TEST(RecordFields, ShortBytesLeaveTheFieldsTheyDoNotHold) {
  Sample s;
  s.word = 7;
  s.name = "keep";
  const std::vector<uint8_t> bytes(8, 0x11);  // up to the end of "word"
  formats::DecodeRecord(bytes, kSampleFields, &s);
  EXPECT_EQ(s.word, 0x11111111u);
  EXPECT_EQ(s.signedWord, 0);
  EXPECT_EQ(s.name, "keep");
  formats::ByteReader r(bytes);
  Sample untouched;
  EXPECT_FALSE(formats::ReadRecord(r, kSampleBytes, kSampleFields, &untouched));
  EXPECT_EQ(untouched.word, 0u);
}

// After the first short read every read fails, even one the bytes left could satisfy.
TEST(ByteReader, AShortReadEndsTheReading) {
  const std::vector<uint8_t> bytes = {1, 2, 3, 4, 5, 6};
  formats::ByteReader r(bytes);
  EXPECT_EQ(r.U32(), 0x04030201u);
  EXPECT_EQ(r.U32(), 0u);
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.U8(), 0);
  EXPECT_TRUE(r.Take(1).empty());
  EXPECT_EQ(r.Left(), 0u);
}

}  // namespace
