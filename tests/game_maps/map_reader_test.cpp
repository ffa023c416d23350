/*
 * Feeds ReadMapFile maps held in memory and checks its return code, its error text and the MapData
 * it fills. The altered inputs start from the fixture's small map, changed either in the structure
 * before maps::Write lays it out or in the finished bytes. A table of damaged maps drives a single
 * test of refusals, and the tests after it cover maps that must be accepted, where the code is 1.
 * The last test reads generated maps from disk and needs HEXARM_CONTENT_DIR to be set.
 */
#include "game/maps/map_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "formats/tilemap/tilemap_blob.h"
#include "tests/game_maps/map_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Stores v lowest byte first over four bytes that already exist: 47 becomes 2F 00 00 00. The index
// is unchecked and the vector is not grown, so b must hold at least at + 4 bytes.
void PutU32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

// Offsets inside the small map's bytes.
constexpr size_t kTextureAt = kMapHeaderBytes;
// Right after a single texture entry, so this offset and those built on it hold only while the
// small map has exactly one texture and one layer.
constexpr size_t kLayerAt = kTextureAt + kTextureEntryBytes;
size_t BlobBytes() { return SmallMap().layers[0].blob.size(); }
size_t CellsAt() { return kLayerAt + kLayerRecordBytes + BlobBytes(); }
// The grid takes one byte a cell, so block record 0 starts 14 * 14 = 196 bytes after the grid
// does.
size_t BlockAt() { return CellsAt() + 14 * 14; }
size_t ObjectAt() { return BlockAt() + kBlockRecordBytes; }

// Alters the structure and then writes it, which suits values that are wrong in themselves or
// disagree with each other.
Bytes WithMap(const std::function<void(maps::MapFile&)>& change) {
  maps::MapFile m = SmallMap();
  change(m);
  return maps::Write(m);
}
// Alters the finished bytes and leaves the length fields elsewhere as they were; cut-off files are
// made this way.
Bytes WithBytes(const std::function<void(Bytes&)>& change) {
  Bytes b = SmallMapBytes();
  change(b);
  return b;
}

// The layer's record and blob header say 4096 x 4096 tiles; the blob holds none of them.
void ClaimHugeLayer(maps::MapFile& m) {
  constexpr uint32_t kSide = 4096;
  maps::Layer& layer = m.layers[0];
  layer.record.width = layer.record.height = kSide;
  // Tiles start at byte 68 of the blob and take 32 bytes each, so this keeps the header and drops
  // all of them.
  layer.blob.resize(68);
  PutU32(layer.blob, 48, kSide);
  PutU32(layer.blob, 52, kSide);
  // The count has to equal width x height, 16777216, or the reader would stop at that mismatch
  // before comparing the blob's length. At 32 bytes a tile the claim comes to 512 MiB.
  PutU32(layer.blob, 64, kSide * kSide);
}

// One damaged map and the refusal expected for it. The bytes come from a function, so they are
// built when the case runs and not while the table is initialised.
struct CorruptCase {
  const char* what;
  std::function<Bytes()> make;
  // Expected return value: in this table -4 for sector counts, -3 for the version, -2 for the
  // magic and -1 for the rest.
  int code;
  const char* message;  // what follows "maps//Bad.hxm: "
};

// A case leaves what is read before its fault valid, so the message names that fault. Several
// limits are probed right beside the accepted range: block types 33 and 43 around 34-42, column 14
// where columns run 0-13, a right edge of 631 where 14 tiles of 45 pixels end at 630. The magic
// check covers byte 6 as well, although its message quotes six letters. NaN has its own case
// because ordered comparisons with it are false.
const CorruptCase kCorruptMaps[] = {
    {"sectors across 11", [] { return WithBytes([](Bytes& b) { b[50] = 11; }); }, -4,
     "header: sectors across 11 or down 1 outside 1-10"},
    {"sectors down 0", [] { return WithBytes([](Bytes& b) { b[51] = 0; }); }, -4,
     "header: sectors across 1 or down 0 outside 1-10"},
    {"wrong seventh magic byte", [] { return WithBytes([](Bytes& b) { b[6] = 'X'; }); }, -2,
     "header: magic is not \"HEXARM\""},
    {"version 3", [] { return WithBytes([](Bytes& b) { b[7] = 3; }); }, -3, "header: version 3 is not 2"},
    {"short header", [] { return WithBytes([](Bytes& b) { b.resize(20); }); }, -1, "header: short read"},
    {"file ends inside a texture entry", [] { return WithBytes([](Bytes& b) { b.resize(kTextureAt + 100); }); }, -1,
     "texture entry 0: short read"},
    {"texture name with a separator",
     [] { return WithMap([](maps::MapFile& m) { m.textures[0].file = "sub/Floor.tex"; }); }, -1,
     "texture entry 0: name \"sub/Floor.tex\" holds a separator or \"..\""},
    {"texture name with a backslash",
     [] { return WithMap([](maps::MapFile& m) { m.textures[0].file = "..\\x.tex"; }); }, -1,
     "texture entry 0: name \"..\\x.tex\" holds a separator or \"..\""},
    {"texture name climbing up", [] { return WithMap([](maps::MapFile& m) { m.textures[0].file = "..x.tex"; }); }, -1,
     "texture entry 0: name \"..x.tex\" holds a separator or \"..\""},
    {"empty texture name", [] { return WithMap([](maps::MapFile& m) { m.textures[0].file = ""; }); }, -1,
     "texture entry 0: name is empty"},
    {"blob length 47", [] { return WithBytes([](Bytes& b) { PutU32(b, kLayerAt + 64, 47); }); }, -1, nullptr},
    {"negative blob length", [] { return WithBytes([](Bytes& b) { PutU32(b, kLayerAt + 64, 0xFFFFFFF0u); }); }, -1,
     nullptr},
    {"blob length past the end", [] { return WithBytes([](Bytes& b) { PutU32(b, kLayerAt + 64, 1u << 30); }); }, -1,
     nullptr},
    {"layer width disagrees with its blob",
     [] { return WithMap([](maps::MapFile& m) { m.layers[0].record.width = 15; }); }, -1,
     "layer record 0: size disagrees with its blob header"},
    {"layer tile height disagrees with its blob",
     [] { return WithMap([](maps::MapFile& m) { m.layers[0].record.tileHeight = 46; }); }, -1,
     "layer record 0: size disagrees with its blob header"},
    {"layer of zero tiles",
     [] {
       // The blob is rebuilt with the same width of 0 as the record. Changing the record alone
       // would trip the check that the two agree, and the range check would not be reached.
       return WithMap([](maps::MapFile& m) {
         m.layers[0].record.width = 0;
         m.layers[0].blob = tilemap::Write(tilemap::MakeEmpty(0, 14, 45, 45));
       });
     },
     -1, "layer record 0: size 0x14 tiles of 45x45 out of range"},
    {"blob that is not a tile map", [] { return WithBytes([](Bytes& b) { b[kLayerAt + kLayerRecordBytes] = 'X'; }); },
     -1, "layer record 0: blob is not a tile map"},
    {"blob shorter than its header", [] { return WithMap([](maps::MapFile& m) { m.layers[0].blob.resize(60); }); }, -1,
     "layer record 0: blob shorter than its header"},
    {"blob tile count that is not width x height",
     [] { return WithMap([](maps::MapFile& m) { PutU32(m.layers[0].blob, 64, 14 * 14 - 1); }); }, -1,
     "layer record 0: blob tile count is not 14 x 14"},
    {"blob that ends inside its last tile",
     [] { return WithMap([](maps::MapFile& m) { m.layers[0].blob.resize(68 + 32 * 14 * 14 - 1); }); }, -1,
     "layer record 0: blob ends before its 196 tiles"},
    {"a few bytes claiming the largest layer", [] { return WithMap([](maps::MapFile& m) { ClaimHugeLayer(m); }); }, -1,
     "layer record 0: blob ends before its 16777216 tiles"},
    {"no main layer", [] { return WithMap([](maps::MapFile& m) { m.layers[0].record.mainLayer = 0; }); }, -1,
     "layer records: no main layer"},
    {"short cell grid", [] { return WithBytes([](Bytes& b) { b.resize(CellsAt() + 100); }); }, -1,
     "cell grid: short read"},
    {"block type 33", [] { return WithMap([](maps::MapFile& m) { m.blocks[0].type = 33; }); }, -1,
     "block record 0: type 33 outside 34-42"},
    {"block type 43", [] { return WithMap([](maps::MapFile& m) { m.blocks[0].type = 43; }); }, -1,
     "block record 0: type 43 outside 34-42"},
    {"block sector column outside the grid",
     [] { return WithMap([](maps::MapFile& m) { m.blocks[0].sectorColumn = 1; }); }, -1,
     "block record 0: sector column 1 or row 0 outside the grid"},
    {"block sector row far outside the grid",
     [] { return WithMap([](maps::MapFile& m) { m.blocks[0].sectorRow = 0xFFFFFFFFu; }); }, -1,
     "block record 0: sector column 0 or row 4294967295 outside the grid"},
    {"block box past its sector's right", [] { return WithMap([](maps::MapFile& m) { m.blocks[0].right = 631; }); }, -1,
     "block record 0: box lies outside its sector"},
    {"block box below the map", [] { return WithMap([](maps::MapFile& m) { m.blocks[0].bottom = -1; }); }, -1,
     "block record 0: box lies outside its sector"},
    {"block box upside down", [] { return WithMap([](maps::MapFile& m) { m.blocks[0].top = 10; }); }, -1,
     "block record 0: box lies outside its sector"},
    {"block box not a number", [] { return WithMap([](maps::MapFile& m) { m.blocks[0].left = std::nanf(""); }); }, -1,
     "block record 0: box is not a number"},
    {"short block record", [] { return WithBytes([](Bytes& b) { b.resize(BlockAt() + 30); }); }, -1,
     "block record 0: short read"},
    {"object cell column outside the map", [] { return WithMap([](maps::MapFile& m) { m.objects[0].column = 14; }); },
     -1, "object record 0: cell 14,4 outside the map"},
    {"object cell row outside the map",
     [] { return WithMap([](maps::MapFile& m) { m.objects[0].row = 0x80000000u; }); }, -1,
     "object record 0: cell 3,2147483648 outside the map"},
    {"short object record", [] { return WithBytes([](Bytes& b) { b.resize(ObjectAt() + 15); }); }, -1,
     "object record 0: short read"},
};

TEST(ReadMapFile, CorruptMapsAreRefusedNamingFileAndField) {
  for (const auto& c : kCorruptMaps) {
    SCOPED_TRACE(c.what);
    MapData map;
    map.header.name = "untouched";
    std::string error;
    EXPECT_EQ(ReadMapFile("maps//Bad.hxm", c.make(), &map, &error), c.code);
    if (c.message) {
      EXPECT_EQ(error, std::string("maps//Bad.hxm: ") + c.message);
    } else {
      EXPECT_EQ(error.rfind("maps//Bad.hxm: layer record 0: blob length ", 0), 0u) << error;
    }
    EXPECT_EQ(map.header.name, "untouched");  // a refused map leaves nothing behind
  }
}

TEST(ReadMapFile, ReadsEveryRecord) {
  MapData map;
  std::string error;
  ASSERT_EQ(ReadMapFile("maps//Small.hxm", SmallMapBytes(), &map, &error), 1) << error;
  ASSERT_EQ(map.textures.size(), 1u);
  EXPECT_EQ(map.textures[0].file, "Floor.tex");
  EXPECT_EQ(map.textures[0].group, 100);
  ASSERT_EQ(map.layers.size(), 1u);
  EXPECT_EQ(map.mainLayer, 0);
  EXPECT_EQ(map.layers[0].blob, SmallMap().layers[0].blob);
  ASSERT_EQ(map.blocks.size(), 1u);
  EXPECT_EQ(map.blocks[0].type, 38u);
  EXPECT_FLOAT_EQ(map.blocks[0].top, 90);
  EXPECT_FLOAT_EQ(map.blocks[0].centreY, 67.5f);
  ASSERT_EQ(map.objects.size(), 1u);
  EXPECT_EQ(map.objects[0].type, 3u);
  EXPECT_EQ(map.objects[0].column, 3u);
  EXPECT_EQ(map.objects[0].row, 4u);
}

TEST(ReadMapFile, MainLayerIsTheLastFlagged) {
  maps::MapFile m = SmallMap();
  m.layers.push_back(m.layers[0]);
  m.layers.push_back(m.layers[0]);
  // The flags are now 1, 1, 0, so the expected index 1 is neither the first flagged layer nor the
  // last layer in the file.
  m.layers[2].record.mainLayer = 0;
  MapData map;
  std::string error;
  ASSERT_EQ(ReadMapFile("m", maps::Write(m), &map, &error), 1) << error;
  EXPECT_EQ(map.mainLayer, 1);
}

TEST(ReadMapFile, UnterminatedTextureNameEndsInsideItsField) {
  Bytes b = SmallMapBytes();
  // Fills the whole name field and leaves no zero byte to end it. The name must stop at 251
  // characters instead of running on into the bytes behind the field.
  for (size_t i = 0; i < kTextureNameBytes; ++i) b[kTextureAt + i] = 'a';
  MapData map;
  std::string error;
  ASSERT_EQ(ReadMapFile("m", b, &map, &error), 1) << error;
  EXPECT_EQ(map.textures[0].file, std::string(251, 'a'));
}

TEST(ReadMapFile, CellValuesFrom34AreWalls) {
  maps::MapFile m = SmallMap();
  // Fills the grid with 60 to 255, all wall values, before the cases overwrite their own cells.
  // Were the rows copied as one packed run into the wider buffer, cell 14,0 would receive row 1's
  // first value, 74, and read as a wall.
  for (int v = 0; v < 196; ++v) m.cells[static_cast<size_t>(v)] = static_cast<uint8_t>(v + 60);
  struct Cell {
    int column, row;
    uint8_t stored, read;
  };
  // 33 and 34 sit on either side of the limit: up to 33 the stored value comes back unchanged,
  // from 34 up to 255 it reads as 24.
  const Cell kCells[] = {
      {0, 0, 0, 0},   {1, 0, 24, 24},  {2, 0, 31, 31},  {3, 0, 33, 33},   {4, 0, 34, 24},
      {5, 0, 42, 24}, {6, 0, 128, 24}, {7, 0, 255, 24}, {13, 13, 35, 24}, {12, 13, 23, 23},
  };
  for (const auto& c : kCells) m.cells[static_cast<size_t>(c.row * 14 + c.column)] = c.stored;
  MapData map;
  std::string error;
  ASSERT_EQ(ReadMapFile("m", maps::Write(m), &map, &error), 1) << error;
  for (const auto& c : kCells) EXPECT_EQ(map.Cell(c.column, c.row), c.read) << int(c.stored);
  EXPECT_EQ(map.cells.size(), 150u * 150u);
  EXPECT_EQ(map.Cell(14, 0), 0);  // outside the map the buffer stays open floor
}

TEST(ReadMapFile, GeneratedMapsAreRead) {
  const char* dir = std::getenv("HEXARM_CONTENT_DIR");
  ASSERT_NE(dir, nullptr);
  int maps = 0;
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(dir) / "maps")) {
    if (e.path().extension() != ".hxm") continue;
    SCOPED_TRACE(e.path().string());
    std::ifstream in(e.path(), std::ios::binary);
    Bytes bytes{std::istreambuf_iterator<char>(in), {}};
    MapData map;
    std::string error;
    EXPECT_EQ(ReadMapFile(e.path().filename().string(), bytes, &map, &error), 1) << error;
    EXPECT_GE(map.mainLayer, 0);
    ++maps;
  }
  // Without this count a folder holding no .hxm files would pass with nothing read.
  EXPECT_GT(maps, 0);
}

}  // namespace
