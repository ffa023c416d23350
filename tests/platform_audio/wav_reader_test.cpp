/*
 * Checks the WAV loader on files built in memory by the fixture, with one round trip through a
 * real file. The helpers at the top damage a well-formed file in a controlled way, by cutting it
 * or by making a size field disagree with the bytes present, and a table pairs the results with
 * the expected codes. The last test goes below the one-call loader and performs its steps by hand:
 * open, find the data chunk, then read it in pieces.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/wav.h"
#include "tests/platform_audio/wav_fixture.h"

using namespace wavfixture;

namespace {

const plat::WaveFormat kMono16 = plat::MakePcmFormat(1, 22050, 16);

// Overwrites the size field, which follows the four-byte RIFF id, so that a file can claim more
// bytes than it holds. The input must have at least 8 bytes.
std::vector<uint8_t> WithRiffSize(std::vector<uint8_t> bytes, uint32_t size) {
  plat::le::Store32(bytes.data() + 4, size);
  return bytes;
}

// Cuts the bytes but leaves the size fields alone, so the headers still promise the full length.
std::vector<uint8_t> Truncated(std::vector<uint8_t> bytes, size_t size) {
  bytes.resize(size);
  return bytes;
}

// The claimed and the actual number of extra bytes are separate arguments so that they can
// disagree. The record is 16 format bytes, the 2-byte count, then A0, A1 and so on.
std::vector<uint8_t> NonPcmFormat(uint16_t extraSize, size_t extraPresent) {
  plat::WaveFormat f = kMono16;
  f.formatTag = 2;
  std::vector<uint8_t> fmt = FormatBytes(f);
  plat::le::Put16(&fmt, extraSize);
  for (size_t i = 0; i < extraPresent; ++i) fmt.push_back(static_cast<uint8_t>(0xA0 + i));
  return fmt;
}

struct CodeCase {
  const char* name;
  std::vector<uint8_t> bytes;
  int32_t code;
};

TEST(WavLoad, ResultCodesForMalformedFiles) {
  const std::vector<uint8_t> data = Pcm16({1, 2, 3, 4});
  std::vector<uint8_t> fmt14 = FormatBytes(kMono16);
  // Two bytes short of the 16 that FormatBytes gives, which removes the bits-per-sample field at
  // its end.
  fmt14.resize(14);
  // Built by hand because Chunk writes the true size. This one claims nearly 4 GB and has four
  // bytes behind it, so the loader has to notice the shortage instead of believing the size.
  std::vector<uint8_t> bigData;
  plat::le::Put32(&bigData, plat::le::FourCC("data"));
  plat::le::Put32(&bigData, 0xFFFFFFF0u);
  bigData.insert(bigData.end(), {1, 2, 3, 4});
  const std::vector<uint8_t> valid = Wav(kMono16, data);

  // The cut lengths add up from the layout: 12 bytes of RIFF header, 8 of chunk header, then part
  // of the format record. For example 12 + 8 + 18 + 4 keeps the 18 fixed bytes and 4 of the 10
  // extra ones. An empty file and one cut inside the RIFF header give different codes.
  const CodeCase cases[] = {
      {"valid PCM", valid, 0},
      {"fmt chunk of 14 bytes", Riff({Chunk("fmt ", fmt14), Chunk("data", data)}), plat::kWavNotWave},
      {"RIFF that is not WAVE", Riff({Chunk("fmt ", FormatBytes(kMono16)), Chunk("data", data)}, "AVI "),
       plat::kWavNotWave},
      {"not RIFF at all",
       [&] {
         auto b = valid;
         b[3] = 'X';
         return b;
       }(),
       plat::kWavNotWave},
      {"data chunk truncated", Truncated(valid, valid.size() - 3), plat::kWavDataEnded},
      {"data chunk claims 4 GB", Riff({Chunk("fmt ", FormatBytes(kMono16)), bigData}), plat::kWavDataEnded},
      {"format bytes cut short", WithRiffSize(Truncated(Riff({Chunk("fmt ", FormatBytes(kMono16))}), 12 + 8 + 10), 100),
       plat::kWavShortFormat},
      {"non-PCM without extra size", Riff({Chunk("fmt ", FormatBytes([] {
                                                   // FormatBytes writes 16 bytes whatever the tag, so
                                                   // changing the tag alone gives a non-PCM record that
                                                   // lacks its count of extra bytes.
                                                   auto f = kMono16;
                                                   f.formatTag = 2;
                                                   return f;
                                                 }()))}),
       plat::kWavShortFormat},
      {"extra bytes beyond the file", Truncated(Riff({Chunk("fmt ", NonPcmFormat(10, 10))}), 12 + 8 + 18 + 4),
       plat::kWavNotWave},
      {"no data chunk", Riff({Chunk("fmt ", FormatBytes(kMono16))}), plat::kRiffChunkNotFound},
      {"no fmt chunk", Riff({Chunk("data", data)}), plat::kRiffChunkNotFound},
      {"empty file", {}, plat::kRiffChunkNotFound},
      {"header only", Truncated(valid, 8), plat::kRiffCannotRead},
  };
  for (const CodeCase& c : cases) {
    plat::WavData out;
    EXPECT_EQ(plat::WavLoadBytes(c.bytes, &out), c.code) << c.name;
    // A failed load must leave nothing behind, even where the format had been read before the data
    // proved bad.
    if (c.code != 0) {
      EXPECT_EQ(out.format, nullptr) << c.name;
      EXPECT_TRUE(out.data.empty()) << c.name;
      EXPECT_EQ(out.size, 0u) << c.name;
    }
  }
}

TEST(WavLoad, ReadsFormatAndSamplesFromAFile) {
  // Includes both 16-bit extremes, so a sign or byte-order mistake would show.
  const std::vector<uint8_t> data = Pcm16({100, -100, 32767, -32768, 7});
  const std::string path = WriteTemp(Wav(kMono16, data));
  plat::WavData out;
  ASSERT_EQ(plat::WavLoad(path, &out), 0);
  ASSERT_NE(out.format, nullptr);
  EXPECT_EQ(*out.format, kMono16);
  EXPECT_EQ(out.size, data.size());
  EXPECT_EQ(out.data, data);
  std::remove(path.c_str());
}

TEST(WavLoad, MissingFileIsAnOpenFailure) {
  plat::WavData out;
  EXPECT_EQ(plat::WavLoad("sounds//no_such_sound_anywhere.wav", &out), plat::kWavOpenFailed);
  EXPECT_EQ(out.format, nullptr);
}

TEST(WavLoad, SkipsOtherChunksIncludingOddSizedOnes) {
  const std::vector<uint8_t> data = Pcm16({5, 6});
  // One odd chunk stands before the format and one between format and data. A reader that steps by
  // the bare size would land on the pad byte and misread the next chunk's id.
  const auto bytes = Riff({Chunk("LIST", {'I', 'N', 'F', 'O', 'x'}), Chunk("fmt ", FormatBytes(kMono16)),
                           Chunk("junk", {1, 2, 3}), Chunk("data", data)});
  plat::WavData out;
  ASSERT_EQ(plat::WavLoadBytes(bytes, &out), 0);
  EXPECT_EQ(out.data, data);
}

TEST(WavLoad, NonPcmFormatKeepsItsExtraBytes) {
  const auto bytes = Riff({Chunk("fmt ", NonPcmFormat(2, 2)), Chunk("data", {9, 9})});
  plat::WavData out;
  ASSERT_EQ(plat::WavLoadBytes(bytes, &out), 0);
  EXPECT_EQ(out.format->formatTag, 2);
  EXPECT_EQ(out.format->extraSize, 2);
  EXPECT_EQ(out.format->extra, (std::vector<uint8_t>{0xA0, 0xA1}));
}

TEST(WavRead, StopsAtTheChunksRemainingSize) {
  const std::vector<uint8_t> data = {1, 2, 3, 4, 5, 6};
  const auto bytes = Wav(kMono16, data);
  std::unique_ptr<plat::WavFile> file;
  std::unique_ptr<plat::WaveFormat> format;
  plat::RiffChunk riff, chunk;
  // The order matters: opening fills riff, and the search for the data chunk uses riff as its
  // parent.
  ASSERT_EQ(plat::WavOpenFile(plat::WavFile::FromBytes(bytes), &file, &format, &riff), 0);
  ASSERT_EQ(plat::WavFindData(*file, &chunk, riff), 0);
  uint8_t out[16] = {};
  uint32_t read = 0;
  // WavRead lowers chunk.size by what it delivers, so 6 becomes 2 here. The next call asks for 16,
  // gets those 2, and still reports success.
  ASSERT_EQ(plat::WavRead(*file, 4, out, &chunk, &read), 0);
  EXPECT_EQ(read, 4u);
  ASSERT_EQ(plat::WavRead(*file, 16, out + 4, &chunk, &read), 0);
  EXPECT_EQ(read, 2u);
  EXPECT_EQ(std::vector<uint8_t>(out, out + 6), data);
  EXPECT_EQ(chunk.size, 0u);
}

}  // namespace
