// The content formats' writers and readers on small hand-made cases.
#include <gtest/gtest.h>

#include "formats/bmp/bmp.h"
#include "formats/bytes/file_bytes.h"
#include "formats/map/map_file.h"
#include "formats/texpal/palettes.h"
#include "formats/tilemap/tilemap_blob.h"
#include "tools/maps/map_blocks.h"
#include "tools/sound/wav.h"

namespace {

texpal::Palette OnePixel(uint32_t px) { return texpal::MakeStrip(1, 1, {{px}}); }

TEST(TexturePaletteFile, OnePixelFileIs96BytesAndACutCopyIsRefused) {
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(texpal::WriteFile({OnePixel(0x123456)}, &bytes, &error)) << error;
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
    p.ForceSharp();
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
    EXPECT_EQ(blockLength, 16u + 4u * 2 * 6);
}

TEST(TexturePaletteFile, WriterRefusesPalettesTheEngineWouldMisread) {
    texpal::Palette wide = texpal::MakeStrip(2, 1, {{1, 2}});
    wide.frameWidth = 1;  // two frames side by side instead of a strip
    texpal::Palette ragged = texpal::MakeStrip(1, 2, {{1, 2}});
    ragged.imageHeight = 3;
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
    const Case kCases[] = {
        {0, 'X', "magic"}, {40, 0, "count"}, {40, 2, "past the end"}, {44 + 28, 200, "past the end"},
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

TEST(TileMapBlob, TwoByOneMapWithAnimatedTileIs156Bytes) {
    tilemap::Blob b = tilemap::MakeEmpty(2, 1, 45, 45);
    b.At(0, 0).first = {40000, 1, 3};
    b.At(0, 0).timed = 1;
    b.At(0, 0).frameTimeMs = 120;
    b.At(0, 0).more = {{40000, 1, 4}, {40000, 1, 5}};
    auto bytes = tilemap::Write(b);
    EXPECT_EQ(bytes.size(), 156u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data())), tilemap::kMagic);
    tilemap::Blob back;
    std::string error;
    ASSERT_TRUE(tilemap::Read(bytes, &back, &error)) << error;
    EXPECT_EQ(back.tiles, b.tiles);
    EXPECT_EQ(back.At(1, 0).first.palette, -1);
}

TEST(TileMapBlob, ReaderRefusesBadCountsAndShortRecords) {
    tilemap::Blob b = tilemap::MakeEmpty(3, 2, 45, 45);
    auto bytes = tilemap::Write(b);
    std::string error;
    tilemap::Blob back;
    auto wrongCount = bytes;
    wrongCount[64] = 5;
    EXPECT_FALSE(tilemap::Read(wrongCount, &back, &error));
    EXPECT_NE(error.find("width x height"), std::string::npos);
    auto cut = bytes;
    cut.resize(cut.size() - 1);
    EXPECT_FALSE(tilemap::Read(cut, &back, &error));
    auto hugeFrames = bytes;
    hugeFrames[68 + 28] = 0xFF;
    hugeFrames[68 + 29] = 0xFF;
    EXPECT_FALSE(tilemap::Read(hugeFrames, &back, &error));
}

maps::MapFile SmallMap() {
    maps::MapFile m;
    m.header.name = "Test Yard";
    m.header.sectorsAcross = 2;
    m.header.sectorsDown = 1;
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
    for (int c = 10; c < 20; ++c) m.cells[static_cast<size_t>(2 * 28 + c)] = 38;
    m.blocks = maps::DeriveBlocks(m);
    auto bytes = maps::Write(m);
    ASSERT_GE(bytes.size(), 56u);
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
    const Case kCases[] = {{6, 'X', "magic"}, {7, 1, "version"}, {7, 3, "version"}, {49, 200, "layer"}, {54, 40, "object"}};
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
    m.cells.assign(28 * 28, 0);
    // A 3-wide pillar from row 10 to row 17 in column 12-14, across both sector edges.
    for (int r = 10; r <= 17; ++r)
        for (int c = 12; c <= 14; ++c) m.cells[static_cast<size_t>(r * 28 + c)] = 38;
    auto blocks = maps::DeriveBlocks(m);
    ASSERT_EQ(blocks.size(), 4u);
    for (const auto& b : blocks) {
        int c0 = static_cast<int>(b.left) / 45, c1 = static_cast<int>(b.right) / 45 - 1;
        int r0 = static_cast<int>(b.bottom) / 45, r1 = static_cast<int>(b.top) / 45 - 1;
        EXPECT_EQ(c0 / 14, c1 / 14);
        EXPECT_EQ(r0 / 14, r1 / 14);
        EXPECT_EQ(b.sectorColumn, static_cast<uint32_t>(c0 / 14));
        EXPECT_EQ(b.sectorRow, static_cast<uint32_t>(r0 / 14));
        EXPECT_EQ(b.type, 38u);
    }
}

TEST(TextMapFormat, HeaderLinesThenRecordsRoundTrip) {
    maps::TextMap t;
    t.textures = {{"bg_pit.tex", 46001}, {"tiles_foundry.tex", 46002}};
    maps::Layer layer;
    layer.record.width = 2;
    layer.record.height = 1;
    layer.record.tileWidth = layer.record.tileHeight = 45;
    layer.blob = tilemap::Write(tilemap::MakeEmpty(2, 1, 45, 45));
    t.layers = {layer};
    auto bytes = maps::WriteText(t);
    std::string head(bytes.begin(), bytes.begin() + 50);
    EXPECT_EQ(head.rfind("HXMC\n2\nbg_pit.tex 46001\ntiles_foundry.tex 46002\n1\n", 0), 0u);
    maps::TextMap back;
    std::string error;
    ASSERT_TRUE(maps::ReadText(bytes, &back, &error)) << error;
    ASSERT_EQ(back.layers.size(), 1u);
    EXPECT_EQ(back.layers[0].record.width, 2);
    EXPECT_EQ(back.layers[0].blob, layer.blob);
    bytes.resize(bytes.size() - 1);
    EXPECT_FALSE(maps::ReadText(bytes, &back, &error));
}

TEST(WavFile, PcmRoundTripAndChunksBeyondTheFileAreRefused) {
    sound::Wav w;
    w.channels = 2;
    w.bitsPerSample = 8;
    w.sampleRate = 11025;
    w.factChunk = true;
    w.data = sound::ToPcm({0.f, 1.f, -1.f, 0.5f}, 8);
    EXPECT_EQ(w.data, (std::vector<uint8_t>{128, 255, 1, 192}));
    auto bytes = sound::WriteWav(w);
    EXPECT_EQ(bytes.size(), 12u + 24u + 12u + 8u + 4u);
    sound::Wav back;
    std::string error;
    ASSERT_TRUE(sound::ReadWav(bytes, &back, &error)) << error;
    EXPECT_EQ(back.channels, 2);
    EXPECT_EQ(back.Frames(), 2u);
    EXPECT_TRUE(back.factChunk);
    auto bad = bytes;
    bad[bad.size() - 8] = 0x7F;  // data chunk size far beyond the file
    EXPECT_FALSE(sound::ReadWav(bad, &back, &error));
}

TEST(WavFile, RiffSizeNearFourGigabytesIsRefusedNotWrapped) {
    sound::Wav w;
    w.data = sound::ToPcm({0.f, 0.5f}, 16);
    auto bytes = sound::WriteWav(w);
    for (uint32_t riffSize : {0xFFFFFFF8u, 0xFFFFFFFFu}) {
        for (int i = 0; i < 4; ++i) bytes[4 + i] = static_cast<uint8_t>(riffSize >> (8 * i));
        sound::Wav back;
        std::string error;
        EXPECT_FALSE(sound::ReadWav(bytes, &back, &error)) << riffSize;
        EXPECT_EQ(error, "RIFF size runs past the end of the file");
    }
}

// A full disk refuses the bytes only when the stream's buffer is flushed; the writers must see that.
TEST(ContentWriters, WriteThatTheDiskRefusesIsReportedAsFailure) {
    const std::string full = "/dev/full";
    std::string error;
    EXPECT_FALSE(formats::WriteFileBytes(full, {1, 2, 3}, &error));
    EXPECT_EQ(error, full + ": cannot write");
    error.clear();
    EXPECT_FALSE(texpal::WriteFileTo(full, {OnePixel(0x123456)}, &error));
    EXPECT_EQ(error, full + ": cannot write");
}

TEST(BmpFile, RowsArePaddedAndStoredBottomUp) {
    bmp::Image img{3, 2, {0x010203, 0x040506, 0x070809, 0x0A0B0C, 0x0D0E0F, 0x101112}};
    auto bytes = bmp::Write24(img);
    EXPECT_EQ(bytes.size(), 54u + 2 * 12);
    EXPECT_EQ(bytes[54], 0x0C);  // the bottom row comes first, blue first
    bmp::Image back;
    std::string error;
    ASSERT_TRUE(bmp::Read24(bytes, &back, &error)) << error;
    EXPECT_EQ(back.pixels, img.pixels);
    bytes.resize(bytes.size() - 1);
    EXPECT_FALSE(bmp::Read24(bytes, &back, &error));
}

// A width whose three bytes per pixel pass 2^32 must not wrap the row length into a few bytes
// that the file seems to hold, leaving the pixel loop to read far past the end.
TEST(BmpFile, WidthWhoseRowLengthWouldWrapIsRefused) {
    bmp::Image one{1, 1, {0x010203}};
    auto bytes = bmp::Write24(one);
    const uint32_t width = 0x55555556;  // 3 * width = 2^32 + 2
    for (int i = 0; i < 4; ++i) bytes[18 + i] = static_cast<uint8_t>(width >> (8 * i));
    bmp::Image back;
    std::string error;
    EXPECT_FALSE(bmp::Read24(bytes, &back, &error));
    EXPECT_EQ(error, "the pixel rows run past the end of the file");
}

}  // namespace
