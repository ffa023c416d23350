// The map file with the map compiler's blocks, and the content's WAV files, on small hand-made
// cases.
#include <gtest/gtest.h>

#include "formats/map/map_file.h"
#include "formats/tilemap/tilemap_blob.h"
#include "tools/maps/map_blocks.h"
#include "tools/sound/wav.h"

namespace {

// Two sectors side by side, each 14 x 14 cells of 45 units, which makes the grid 28 x 14. Tests
// that change the sector counts must resize the cells to match.
maps::MapFile SmallMap() {
  maps::MapFile m;
  m.header.name = "Test Yard";
  m.header.sectorsAcross = 2;
  m.header.sectorsDown = 1;
  // Four different bytes show the byte order: the low one, 4, must come first in the file, at
  // offset 44.
  m.header.listFlag = 0x01020304;
  m.textures = {{"tiles_foundry.tex", 40001}};
  m.layers = {{{}, tilemap::Write(tilemap::MakeEmpty(28, 14, 45, 45))}};
  m.layers[0].record.width = 28;
  m.layers[0].record.height = 14;
  m.layers[0].record.mainLayer = 1;
  m.cells.assign(28 * 14, 0);
  m.objects = {{3, 5, 6}};
  return m;
}

TEST(MapFileFormat, HeaderFieldsSitAtTheirOffsetsAndRoundTrip) {
  maps::MapFile m = SmallMap();
  // A wall in row 2 over columns 10 to 19. The sector edge at column 14 cuts it into 10-13 and
  // 14-19, hence two blocks.
  for (int c = 10; c < 20; ++c) m.cells[static_cast<size_t>(2 * 28 + c)] = 38;
  m.blocks = maps::DeriveBlocks(m);
  auto bytes = maps::Write(m);
  ASSERT_GE(bytes.size(), 56u);
  // Building the string from a char pointer stops at the first zero byte, so this also shows that
  // offset 6 ends the magic.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data())), "HEXARM");
  EXPECT_EQ(bytes[7], 2);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data() + 8)), "Test Yard");
  EXPECT_EQ(bytes[44], 4);
  EXPECT_EQ(bytes[48], 1);
  EXPECT_EQ(bytes[49], 1);
  EXPECT_EQ(bytes[50], 2);
  EXPECT_EQ(bytes[51], 1);
  EXPECT_EQ(bytes[52], 2);  // the wall run split at the sector boundary
  EXPECT_EQ(bytes[54], 1);
  size_t expected = 56 + 256 + 80 + m.layers[0].blob.size() + 28 * 14 + 2 * 60 + 16;
  EXPECT_EQ(bytes.size(), expected);
  maps::MapFile back;
  std::string error;
  ASSERT_TRUE(maps::Read(bytes, &back, &error)) << error;
  EXPECT_EQ(back.header.name, "Test Yard");
  EXPECT_EQ(back.textures[0].file, "tiles_foundry.tex");
  EXPECT_EQ(back.textures[0].group, 40001);
  EXPECT_EQ(back.cells, m.cells);
  ASSERT_EQ(back.blocks.size(), 2u);
  EXPECT_EQ(back.objects[0].row, 6u);
}

TEST(MapFileFormat, ReaderRefusesWrongMagicVersionAndShortParts) {
  auto good = maps::Write(SmallMap());
  struct Case {
    size_t offset;
    uint8_t value;
    const char* why;
  };
  // Each case spoils one byte. Offset 6 is the zero that ends the magic, and versions 1 and 3 lie
  // on either side of the accepted 2. The counts of 200 layers and 40 objects claim far more than
  // the file holds.
  const Case kCases[] = {
      {6, 'X', "magic"}, {7, 1, "version"}, {7, 3, "version"}, {49, 200, "layer"}, {54, 40, "object"}};
  for (const auto& c : kCases) {
    auto bad = good;
    bad[c.offset] = c.value;
    maps::MapFile m;
    std::string error;
    EXPECT_FALSE(maps::Read(bad, &m, &error)) << c.why;
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
  }
}

TEST(MapBlocks, RunsSplitAtSectorEdgesAndStackWithinASector) {
  maps::MapFile m = SmallMap();
  m.header.sectorsDown = 2;
  // The second sector row doubles the grid to 28 rows, so the 14 rows from SmallMap no longer
  // suffice.
  m.cells.assign(28 * 28, 0);
  // A 3-wide pillar from row 10 to row 17 in column 12-14, across both sector edges.
  for (int r = 10; r <= 17; ++r)
    for (int c = 12; c <= 14; ++c) m.cells[static_cast<size_t>(r * 28 + c)] = 38;
  auto blocks = maps::DeriveBlocks(m);
  // Columns split into 12-13 and 14, rows into 10-13 and 14-17, which gives two by two blocks.
  ASSERT_EQ(blocks.size(), 4u);
  for (const auto& b : blocks) {
    // The right and top edges are exclusive: a block ending with column 13 has right = 630, and
    // 630 / 45 - 1 = 13.
    int c0 = static_cast<int>(b.left) / 45, c1 = static_cast<int>(b.right) / 45 - 1;
    int r0 = static_cast<int>(b.bottom) / 45, r1 = static_cast<int>(b.top) / 45 - 1;
    EXPECT_EQ(c0 / 14, c1 / 14);
    EXPECT_EQ(r0 / 14, r1 / 14);
    EXPECT_EQ(b.sectorColumn, static_cast<uint32_t>(c0 / 14));
    EXPECT_EQ(b.sectorRow, static_cast<uint32_t>(r0 / 14));
    EXPECT_EQ(b.type, 38u);
  }
}

TEST(WavFile, PcmRoundTripAndChunksBeyondTheFileAreRefused) {
  sound::Wav w;
  w.channels = 2;
  w.bitsPerSample = 8;
  w.sampleRate = 11025;
  w.factChunk = true;
  // Unsigned 8-bit samples centre on 128 with a swing of 127, so 0.5 lands on 191.5 and is rounded
  // up to 192.
  w.data = sound::ToPcm({0.f, 1.f, -1.f, 0.5f}, 8);
  EXPECT_EQ(w.data, (std::vector<uint8_t>{128, 255, 1, 192}));
  auto bytes = sound::WriteWav(w);
  // RIFF header, format chunk, fact chunk, data chunk header and four one-byte samples.
  EXPECT_EQ(bytes.size(), 12u + 24u + 12u + 8u + 4u);
  sound::Wav back;
  std::string error;
  ASSERT_TRUE(sound::ReadWav(bytes, &back, &error)) << error;
  EXPECT_EQ(back.channels, 2);
  EXPECT_EQ(back.Frames(), 2u);
  EXPECT_TRUE(back.factChunk);
  auto bad = bytes;
  // The file ends with a four-byte size and four bytes of data, so this is the size's lowest byte,
  // and 4 becomes 127.
  bad[bad.size() - 8] = 0x7F;  // data chunk size far beyond the file
  EXPECT_FALSE(sound::ReadWav(bad, &back, &error));
}

TEST(WavFile, RiffSizeNearFourGigabytesIsRefusedNotWrapped) {
  sound::Wav w;
  w.data = sound::ToPcm({0.f, 0.5f}, 16);
  auto bytes = sound::WriteWav(w);
  // Adding the 8 bytes before the RIFF body would wrap these in 32 bits to 0 and 7, which would
  // seem to fit the file.
  for (uint32_t riffSize : {0xFFFFFFF8u, 0xFFFFFFFFu}) {
    for (int i = 0; i < 4; ++i) bytes[4 + i] = static_cast<uint8_t>(riffSize >> (8 * i));
    sound::Wav back;
    std::string error;
    EXPECT_FALSE(sound::ReadWav(bytes, &back, &error)) << riffSize;
    // The exact text makes sure the refusal comes from the size check and not from a later one.
    EXPECT_EQ(error, "RIFF size runs past the end of the file");
  }
}

}  // namespace
