// The texture-palette file's whole-palette writer and reader on small hand-made files.
#include <gtest/gtest.h>

#include "formats/bytes/file_bytes.h"
#include "formats/bytes/little_endian.h"
#include "formats/texpal/palettes.h"

namespace {

// Writes palettes to bytes in memory, reads them back, and damages single fields to see the reader
// refuse them with a fitting message. Palettes are built as vertical strips, frame below frame,
// and hold one 32-bit value per pixel. The last test writes to a device instead, so that a failure
// while saving is seen as well.
texpal::Palette OnePixel(uint32_t px) { return texpal::MakeStrip(1, 1, {{px}}); }

TEST(TexturePaletteFile, OnePixelFileIs96BytesAndACutCopyIsRefused) {
  std::vector<uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(texpal::WriteFile({OnePixel(0x123456)}, &bytes, &error)) << error;
  // The pixel block takes 16 + 4 = 20 bytes, and the headers in front of it take the other 76.
  EXPECT_EQ(bytes.size(), 96u);
  std::vector<texpal::Palette> back;
  ASSERT_TRUE(texpal::ReadFile(bytes, &back, &error)) << error;
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].pixels, std::vector<uint32_t>{0x123456});
  EXPECT_EQ(back[0].FrameCount(), 1u);
  bytes.pop_back();
  EXPECT_FALSE(texpal::ReadFile(bytes, &back, &error));
}

TEST(TexturePaletteFile, HeaderFieldsSurviveARoundTrip) {
  texpal::Palette p = texpal::MakeStrip(2, 2, {{1, 2, 3, 4}, {5, 6, 7, 8}, {0, 0, 0, 9}});
  p.transparency = texpal::kPseudoOpaque;
  // This one call sets two fields, the filter value 4 and the flag that forces it, both checked
  // after reading.
  p.ForceSharp();
  // This field and the two trip fields each pack two 16-bit numbers; different halves would reveal
  // a swap.
  p.pseudoCutOut = (3u << 16) | 4u;
  p.widthTrips = (20u << 16) | 10u;
  p.heightTrips = (40u << 16) | 30u;
  p.disableAtCutOut = 1;
  std::vector<uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(texpal::WriteFile({p, OnePixel(7)}, &bytes, &error));
  std::vector<texpal::Palette> back;
  ASSERT_TRUE(texpal::ReadFile(bytes, &back, &error)) << error;
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].FrameCount(), 3u);
  EXPECT_EQ(back[0].transparency, p.transparency);
  EXPECT_EQ(back[0].forcedFilter, 4u);
  EXPECT_EQ(back[0].forceFilter, 1u);
  EXPECT_EQ(back[0].pseudoCutOut, p.pseudoCutOut);
  EXPECT_EQ(back[0].widthTrips, p.widthTrips);
  EXPECT_EQ(back[0].heightTrips, p.heightTrips);
  EXPECT_EQ(back[0].disableAtCutOut, 1u);
  EXPECT_EQ(back[0].pixels, p.pixels);
  // The block length field: 16 + 4 x width x height.
  uint32_t blockLength = bytes[44 + 28] | bytes[44 + 29] << 8;
  // Three frames of 2 by 2 pixels stack to a height of 6, so the length is 16 + 48 = 64, and the
  // two low bytes read above are enough to hold it.
  EXPECT_EQ(blockLength, 16u + 4u * 2 * 6);
}

TEST(TexturePaletteFile, WriterRefusesPalettesTheEngineWouldMisread) {
  texpal::Palette wide = texpal::MakeStrip(2, 1, {{1, 2}});
  wide.frameWidth = 1;  // two frames side by side instead of a strip
  texpal::Palette ragged = texpal::MakeStrip(1, 2, {{1, 2}});
  ragged.imageHeight = 3;
  // The extra pixel makes the data match a 1 by 3 image, so the only thing wrong is that 3 rows
  // are no multiple of the 2-row frame.
  ragged.pixels.push_back(3);
  const std::vector<std::pair<texpal::Palette, const char*>> kCases = {
      {wide, "strip"}, {ragged, "multiple"}, {OnePixel(0x01000000), "top byte"}};
  for (const auto& [palette, why] : kCases) {
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_FALSE(texpal::WriteFile({palette}, &bytes, &error)) << why;
    EXPECT_NE(error.find(why), std::string::npos) << error;
  }
  std::vector<uint8_t> bytes;
  std::string error;
  // An empty list is refused too, matching the reader, which rejects a count of 0.
  EXPECT_FALSE(texpal::WriteFile({}, &bytes, &error));
}

TEST(TexturePaletteFile, ReaderRefusesCountsAndLengthsBeyondTheFile) {
  std::vector<uint8_t> good;
  std::string error;
  ASSERT_TRUE(texpal::WriteFile({OnePixel(1)}, &good, &error));
  struct Case {
    size_t offset;
    uint8_t value;
    const char* why;
  };
  // Each row changes one byte of a valid file. A count of 2 promises a second palette that is not
  // there, a length of 200 exceeds the 20 bytes left, and a width of 9 needs 36 bytes of pixels
  // where the block has 4.
  const Case kCases[] = {
      {0, 'X', "magic"},
      {40, 0, "count"},
      {40, 2, "past the end"},
      {44 + 28, 200, "past the end"},
      {44 + 32, 9, "shorter than its pixels"},
  };
  for (const auto& c : kCases) {
    auto bad = good;
    bad[c.offset] = c.value;
    std::vector<texpal::Palette> back;
    EXPECT_FALSE(texpal::ReadFile(bad, &back, &error)) << c.why;
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
  }
}

// Width and height of 2^31 make 2^62 pixels, whose 2^64 bytes wrap to none: the block must be
// refused, not taken to hold them and sized for them.
TEST(TexturePaletteFile, PixelCountWhoseBytesWrapIsRefused) {
  std::vector<uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(texpal::WriteFile({OnePixel(1)}, &bytes, &error));
  // The image block begins with the width, followed by the height four bytes later.
  const size_t image = texpal::kFileHeaderBytes + texpal::kRecordHeaderBytes;
  formats::StoreU32(bytes.data() + image, 0x80000000u);
  formats::StoreU32(bytes.data() + image + 4, 0x80000000u);
  std::vector<texpal::Palette> back;
  EXPECT_FALSE(texpal::ReadFile(bytes, &back, &error));
  EXPECT_EQ(error, "palette 0: image block shorter than its pixels");
}

// A full disk refuses the bytes only when the stream's buffer is flushed; the writers must see that.
TEST(ContentWriters, WriteThatTheDiskRefusesIsReportedAsFailure) {
  // On Linux this device opens normally but fails writes as if the disk were full. Three bytes fit
  // in a stream buffer, so the error can stay hidden until the flush.
  const std::string full = "/dev/full";
  std::string error;
  EXPECT_FALSE(formats::WriteFileBytes(full, {1, 2, 3}, &error));
  EXPECT_EQ(error, full + ": cannot write");
  // Cleared so that the second check cannot pass on the first writer's message.
  error.clear();
  EXPECT_FALSE(texpal::WriteFileTo(full, {OnePixel(0x123456)}, &error));
  EXPECT_EQ(error, full + ": cannot write");
}

}  // namespace
