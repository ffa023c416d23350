/*
 * Checks ReadTextMap on maps that begin with text lines, namely a marker, a texture count, the
 * textures and a layer count, and go on with binary layer records. Damaged inputs are pieced
 * together from hand-written text and, where the layer matters, the bytes that LayerBytes cuts out
 * of a well-formed map. The tests compare the error's wording with the field at fault, then check
 * an accepted map and the generated one, which needs HEXARM_CONTENT_DIR.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "game/maps/text_map_reader.h"
#include "tests/game_maps/map_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }
Bytes Join(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// The binary part of the small text map: its layer record and blob.
Bytes LayerBytes() {
  Bytes all = maps::WriteText(SmallTextMap());
  // Must equal, byte for byte, what WriteText puts ahead of the first layer record. Just its
  // length, 23 bytes, is used, so a different texture in the fixture could shift the cut without
  // any error here.
  const std::string head = "HXMC\n1\nFloor.tex 100\n1\n";
  return Bytes(all.begin() + static_cast<std::ptrdiff_t>(head.size()), all.end());
}

struct TextCase {
  const char* what;
  std::function<Bytes()> make;
  const char* message;  // nullptr: accepted
};

// 256 is the first count past the limit of 255. A texture count of 0 is accepted and the reader
// moves on to the layer count, which is why the last cases need no texture line.
const TextCase kTextCases[] = {
    {"valid", [] { return maps::WriteText(SmallTextMap()); }, nullptr},
    {"wrong marker", [] { return Join(Text("HXMD\n1\nFloor.tex 100\n1\n"), LayerBytes()); }, "marker: not \"HXMC\""},
    {"no line end at all", [] { return Text("HXMC"); }, "marker: not \"HXMC\""},
    {"endless line", [] { return Text("HXMC\n1\n" + std::string(5000, 'a')); },
     "texture line 0: not \"<name> <group id>\""},
    {"texture count not a number", [] { return Text("HXMC\nmany\n"); }, "texture count: not a number in 0-255"},
    {"texture count negative", [] { return Text("HXMC\n-1\n"); }, "texture count: not a number in 0-255"},
    {"texture count too large", [] { return Text("HXMC\n99999999999\n"); }, "texture count: not a number in 0-255"},
    {"texture line without id", [] { return Text("HXMC\n1\nFloor.tex\n"); },
     "texture line 0: not \"<name> <group id>\""},
    {"texture id with trailing text", [] { return Text("HXMC\n1\nFloor.tex 10x\n"); },
     "texture line 0: not \"<name> <group id>\""},
    {"texture path climbing up", [] { return Join(Text("HXMC\n1\n../Floor.tex 100\n1\n"), LayerBytes()); },
     "texture line 0: name \"../Floor.tex\" holds a separator or \"..\""},
    {"fewer texture lines than counted", [] { return Text("HXMC\n2\nFloor.tex 100\n"); },
     "texture line 1: not \"<name> <group id>\""},
    {"layer count missing", [] { return Text("HXMC\n0\n"); }, "layer count: not a number in 0-255"},
    {"layer count too large", [] { return Text("HXMC\n0\n256\n"); }, "layer count: not a number in 0-255"},
    {"short layer record", [] { return Text("HXMC\n0\n1\n" + std::string(100, '\0')); }, "layer record 0: short read"},
};

TEST(ReadTextMap, CorruptSampleMapsAreRefusedNamingTheField) {
  for (const auto& c : kTextCases) {
    SCOPED_TRACE(c.what);
    TextMapData map;
    std::string error;
    bool ok = ReadTextMap("pregame.hxm", c.make(), &map, &error);
    EXPECT_EQ(ok, c.message == nullptr);
    if (c.message) {
      EXPECT_EQ(error, std::string("pregame.hxm: ") + c.message);
    }
  }
}

TEST(ReadTextMap, RecordsStartRightAfterTheLayerCountLine) {
  TextMapData map;
  std::string error;
  // A "\r\n" line end shifts the records by one byte, which must not be skipped over.
  EXPECT_FALSE(ReadTextMap("pregame.hxm", Join(Text("HXMC\n1\nFloor.tex 100\n1\n\r"), LayerBytes()), &map, &error));
  // Which check trips depends on the shifted bytes, so the record's name is all that is looked
  // for.
  EXPECT_NE(error.find("layer record 0"), std::string::npos) << error;
}

TEST(ReadTextMap, BlobLengthAndSizeAreChecked) {
  struct Case {
    size_t at;
    uint32_t value;
    const char* message;
  };
  // Offsets count from the start of the layer record: the blob's length is at 112 and the blob
  // itself at 116, so 116 + 64 is its tile count, set to 197 instead of 196. The length messages
  // stop at the lower bound of 48 and leave the upper one open.
  const Case kCases[] = {
      {112, 47, "layer record 0: blob length 47 outside 48-"},
      {112, 0x7FFFFFFF, "layer record 0: blob length 2147483647 outside 48-"},
      {92, 13, "layer record 0: size disagrees with its blob header"},
      {116 + 64, 14 * 14 + 1, "layer record 0: blob tile count is not 14 x 14"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.message);
    Bytes layer = LayerBytes();
    for (int i = 0; i < 4; ++i) layer[c.at + static_cast<size_t>(i)] = static_cast<uint8_t>(c.value >> (8 * i));
    TextMapData map;
    std::string error;
    EXPECT_FALSE(ReadTextMap("pregame.hxm", Join(Text("HXMC\n1\nFloor.tex 100\n1\n"), layer), &map, &error));
    EXPECT_EQ(error.rfind(std::string("pregame.hxm: ") + c.message, 0), 0u) << error;
  }
}

TEST(ReadTextMap, ReadsTexturesAndLayers) {
  TextMapData map;
  std::string error;
  ASSERT_TRUE(ReadTextMap("pregame.hxm", maps::WriteText(SmallTextMap()), &map, &error)) << error;
  ASSERT_EQ(map.textures.size(), 1u);
  EXPECT_EQ(map.textures[0].file, "Floor.tex");
  EXPECT_EQ(map.textures[0].group, 100);
  ASSERT_EQ(map.layers.size(), 1u);
  EXPECT_EQ(map.layers[0].record.width, 14);
  // The text map must deliver the same blob as the binary one, neither shifted nor altered by the
  // text lines ahead of it.
  EXPECT_EQ(map.layers[0].blob, SmallMap().layers[0].blob);
}

TEST(ReadTextMap, GeneratedSampleMapIsRead) {
  const char* dir = std::getenv("HEXARM_CONTENT_DIR");
  ASSERT_NE(dir, nullptr);
  std::ifstream in(std::filesystem::path(dir) / kPregameMapFile, std::ios::binary);
  ASSERT_TRUE(in) << "no generated pregame.hxm";
  Bytes bytes{std::istreambuf_iterator<char>(in), {}};
  TextMapData map;
  std::string error;
  EXPECT_TRUE(ReadTextMap(kPregameMapFile, bytes, &map, &error)) << error;
  EXPECT_FALSE(map.layers.empty());
}

}  // namespace
