// The map compiler on small descriptions: what it builds, and what it refuses with the line
// and column of the fault.
#include "tools/maps/map_compiler.h"

#include <gtest/gtest.h>

#include <functional>

#include "formats/tilemap/tilemap_blob.h"

namespace {

// The texture shapes are handed over as plain data, so these tests need no texture files. Tiles
// refer to the shapes of a texture by index, so their order matters.
maps::TextureShapes Shapes() {
  maps::PaletteShape cell{45, 45, 16};
  return {{"tiles.tex", {{45, 45, 6}, cell, cell, {45, 45, 4}}}, {"bg.tex", {{128, 128, 4}}}};
}

// A good one-sector arena; cases change one thing in it.
struct Draft {
  // The order counts: an entry's place gives its line number in the text, and the background layer
  // before the main one makes them layers 0 and 1 of the compiled map.
  std::vector<std::string> header = {
      "name: Test Arena",
      "file: Test.hxm",
      "players: 2 4",
      "games: deathmatch lms",
      "texture: bg.tex 40001",
      "texture: tiles.tex 40002",
      "layer: background group=40001 drift=1,0",
      "layer: main group=40002",
      "sectors: 1 1",
  };
  std::vector<std::string> rows;

  // One sector is 14 x 14 cells. Walls run all round, and rows 2 and 11 hold two spawn points
  // each, so the unchanged draft meets the rule of at least one.
  Draft() {
    rows.assign(14, "#............#");
    rows.front() = rows.back() = std::string(14, '#');
    rows[2] = "#S..+..+..+.S#";
    rows[11] = "#S..+..+..+.S#";
  }
  // Writes one entry per line with the grid marker between header and rows; HeaderLine and RowLine
  // rely on this layout.
  std::string Text() const {
    std::string t;
    for (const auto& h : header) t += h + "\n";
    t += "grid:\n";
    for (const auto& r : rows) t += r + "\n";
    return t;
  }
  // Gives the 1-based line of the first header entry that starts with the prefix, or 0 if there is
  // none. Both layer entries start alike, so callers add the layer's kind to tell them apart.
  int HeaderLine(const std::string& prefix) const {
    for (size_t i = 0; i < header.size(); ++i)
      if (header[i].rfind(prefix, 0) == 0) return static_cast<int>(i) + 1;
    return 0;
  }
  int RowLine(int row) const { return static_cast<int>(header.size()) + 2 + row; }
  // Replaces the whole entry in place, so the other lines keep their numbers. The prefix must
  // match an entry, since its line number becomes the index.
  void Set(const std::string& prefix, const std::string& line) {
    header[static_cast<size_t>(HeaderLine(prefix) - 1)] = line;
  }
};

bool CompileDraft(const Draft& d, maps::Compiled* out, std::vector<std::string>* messages) {
  return maps::CompileText(d.Text(), "test.map", Shapes(), out, messages);
}

TEST(MapCompiler, BuildsHeaderCellsBlocksObjectsAndLayers) {
  Draft d;
  d.rows[6] = "#.....##.....#";
  maps::Compiled c;
  std::vector<std::string> messages;
  ASSERT_TRUE(CompileDraft(d, &c, &messages)) << (messages.empty() ? "" : messages[0]);
  const maps::MapFile& m = c.map;
  EXPECT_EQ(c.fileName, "Test.hxm");
  EXPECT_EQ(m.header.name, "Test Arena");
  EXPECT_EQ(m.header.maxPlayers, 4);
  EXPECT_EQ(m.objects.size(), 4u);
  // Grid line 2 of 14 is cell row 11: the top line is the top of the map.
  EXPECT_EQ(m.objects[0].row, 11u);
  EXPECT_EQ(m.objects[0].column, 1u);
  EXPECT_EQ(m.objects[0].type, maps::kSpawnFree);
  EXPECT_EQ(m.Cell(4, 11), maps::kCellWaypoint);
  EXPECT_EQ(m.Cell(6, 7), 38);
  // Top and bottom walls, the two side walls between them and the pillar.
  EXPECT_EQ(m.blocks.size(), 5u);
  ASSERT_EQ(m.layers.size(), 2u);
  EXPECT_EQ(m.layers[1].record.mainLayer, 1u);
  EXPECT_EQ(m.layers[1].record.width, 14);
  tilemap::Blob main;
  std::string error;
  ASSERT_TRUE(tilemap::Read(m.layers[1].blob, &main, &error));
  EXPECT_EQ(main.At(6, 7).first.palette, 1);  // a wall tile
  EXPECT_EQ(main.At(3, 3).first.palette == 0 || main.At(3, 3).first.palette == 4, true);
  EXPECT_EQ(m.layers[0].record.wrap, 1);
}

TEST(MapCompiler, VoidCellsAreWallsWithoutATile) {
  Draft d;
  d.rows[7] = "#.....  .....#";
  maps::Compiled c;
  std::vector<std::string> messages;
  ASSERT_TRUE(CompileDraft(d, &c, &messages));
  EXPECT_EQ(c.map.Cell(6, 6), 38);
  tilemap::Blob main;
  std::string error;
  ASSERT_TRUE(tilemap::Read(c.map.layers[1].blob, &main, &error));
  EXPECT_EQ(main.At(6, 6).first.palette, -1);
}

// One way to spoil the draft and the complaint it must raise. The line is a function because it is
// worked out from the changed draft, whose header may have grown or been reworded. Columns count
// from 1, and the message is only a fragment of the full text.
struct RefusalCase {
  const char* name;
  std::function<void(Draft&)> change;
  std::function<int(const Draft&)> line;
  int column;
  const char* message;
};

// Faults that belong to the map as a whole, such as a missing spawn point or a bad file name, are
// reported at this line.
int SectorsLine(const Draft& d) { return d.HeaderLine("sectors"); }

// Column 1 stands for a fault of the whole line; the others point at the spot. A row of 6 cells is
// faulted at column 7, the first one missing, and the '@' at index 9 is column 10. The missing row
// is reported on the line just after the last row present.
const RefusalCase kRefusals[] = {
    {"too many sectors", [](Draft& d) { d.Set("sectors", "sectors: 11 1"); }, SectorsLine, 1, "1-10 sectors"},
    {"no sectors", [](Draft& d) { d.Set("sectors", "sectors: 0 1"); }, SectorsLine, 1, "1-10 sectors"},
    {"short row", [](Draft& d) { d.rows[3] = "#....#"; }, [](const Draft& d) { return d.RowLine(3); }, 7,
     "the row has 6 cells; 1 sectors across need 14"},
    {"missing row", [](Draft& d) { d.rows.pop_back(); }, [](const Draft& d) { return d.RowLine(13); }, 1, "need 14"},
    {"unknown cell", [](Draft& d) { d.rows[5][9] = '@'; }, [](const Draft& d) { return d.RowLine(5); }, 10,
     "unknown cell character '@'"},
    {"main layer off the grid", [](Draft& d) { d.Set("layer: main", "layer: main group=40002 size=13x14"); },
     [](const Draft& d) { return d.HeaderLine("layer: main"); }, 1, "585x630 pixels but the sector grid is 630x630"},
    {"main tiles not cells", [](Draft& d) { d.Set("layer: main", "layer: main group=40002 tile=90x90"); },
     [](const Draft& d) { return d.HeaderLine("layer: main"); }, 1, "must be 45x45"},
    {"two main layers", [](Draft& d) { d.header.push_back("layer: main group=40002"); }, SectorsLine, 1,
     "exactly one main layer"},
    {"duplicate group", [](Draft& d) { d.Set("texture: tiles", "texture: tiles.tex 40001"); },
     [](const Draft& d) { return d.HeaderLine("texture: tiles"); }, 1, "used twice"},
    {"front-end group", [](Draft& d) { d.Set("texture: bg", "texture: bg.tex 4201"); },
     [](const Draft& d) { return d.HeaderLine("texture: bg"); }, 1, "reserved"},
    {"board group", [](Draft& d) { d.Set("texture: bg", "texture: bg.tex 42069"); },
     [](const Draft& d) { return d.HeaderLine("texture: bg"); }, 1, "reserved"},
    {"low group", [](Draft& d) { d.Set("texture: bg", "texture: bg.tex 1000"); },
     [](const Draft& d) { return d.HeaderLine("texture: bg"); }, 1, "reserved"},
    {"long texture name", [](Draft& d) { d.Set("texture: bg", "texture: a_very_long_texture_name.tex 40001"); },
     [](const Draft& d) { return d.HeaderLine("texture: a_very"); }, 1, "longer than 25"},
    {"long file name", [](Draft& d) { d.Set("file", "file: AnArenaWithAVeryLongName.hxm"); }, SectorsLine, 1,
     "longer than 25"},
    {"file name climbing out", [](Draft& d) { d.Set("file", "file: ../../evil.hxm"); }, SectorsLine, 1,
     "must be a plain file name"},
    {"file name into a folder", [](Draft& d) { d.Set("file", "file: sub/Arena.hxm"); }, SectorsLine, 1,
     "must be a plain file name"},
    {"file name with backslash", [](Draft& d) { d.Set("file", "file: ..\\Arena.hxm"); }, SectorsLine, 1,
     "must be a plain file name"},
    {"file name of the parent", [](Draft& d) { d.Set("file", "file: .."); }, SectorsLine, 1,
     "must be a plain file name"},
    {"layer of no texture", [](Draft& d) { d.Set("layer: background", "layer: background group=40009"); },
     [](const Draft& d) { return d.HeaderLine("layer: background"); }, 1, "not one of the map's textures"},
    {"no spawn point", [](Draft& d) { d.rows[2] = d.rows[11] = "#...+..+..+..#"; }, SectorsLine, 1,
     "at least one spawn point"},
    {"orb game without team spawns",
     [](Draft& d) {
       // Both bases are there, one X and one Y, but the draft's spawn points are all S, which
       // belong to neither team.
       d.Set("games", "games: cto");
       d.rows[5] = "#.X........Y.#";
     },
     SectorsLine, 1, "spawn points of both teams"},
    {"orb game with two bases",
     [](Draft& d) {
       // R and B in row 2 supply the team spawns that the case before lacks, which leaves the
       // second X as the fault.
       d.Set("games", "games: cto");
       d.rows[2] = "#R..+..+..+.B#";
       d.rows[5] = "#.X...X....Y.#";
     },
     SectorsLine, 1, "exactly one orb base per team"},
    {"no game type", [](Draft& d) { d.Set("games", "games:"); }, SectorsLine, 1, "no game type"},
    {"unknown game", [](Draft& d) { d.Set("games", "games: football"); },
     [](const Draft& d) { return d.HeaderLine("games"); }, 8, "unknown game type"},
    {"players reversed", [](Draft& d) { d.Set("players", "players: 5 3"); }, SectorsLine, 1, "minimum <= maximum"},
    {"long name", [](Draft& d) { d.Set("name", "name: " + std::string(32, 'N')); }, SectorsLine, 1, "1-31"},
    {"unknown header", [](Draft& d) { d.header.insert(d.header.begin(), "colour: red"); },
     [](const Draft&) { return 1; }, 9, "unknown header line"},
    {"huge parallax layer",
     [](Draft& d) { d.Set("layer: background", "layer: background group=40001 size=1000x1000"); },
     [](const Draft& d) { return d.HeaderLine("layer: background"); }, 1, "at most 250000"},
    {"bad number", [](Draft& d) { d.Set("players", "players: two 4"); },
     [](const Draft& d) { return d.HeaderLine("players"); }, 10, "not a whole number"},
};

TEST(MapCompiler, RefusesWhatTheGameWouldChokeOnWithLineAndColumn) {
  for (const auto& c : kRefusals) {
    SCOPED_TRACE(c.name);
    Draft d;
    // The change must come before the line is looked up: a case that renames a texture finds its
    // line by the new name.
    c.change(d);
    maps::Compiled out;
    std::vector<std::string> messages;
    EXPECT_FALSE(CompileDraft(d, &out, &messages));
    std::string where = "test.map:" + std::to_string(c.line(d)) + ":" + std::to_string(c.column) + ": ";
    bool found = false;
    // Position and text must match in the same message, but it may be any of them, since one
    // change can raise several complaints.
    for (const auto& m : messages) found = found || (m.rfind(where, 0) == 0 && m.find(c.message) != std::string::npos);
    EXPECT_TRUE(found) << "wanted " << where << c.message << "; got " << (messages.empty() ? "nothing" : messages[0]);
  }
}

TEST(MapCompiler, RefusesTheObjectBeyond255OfAType) {
  Draft d;
  d.Set("sectors", "sectors: 2 2");
  // Two by two sectors need 28 rows of 28 cells. Each inner row starts out as 26 pickups between
  // two walls.
  d.rows.assign(28, "#" + std::string(26, '0') + "#");
  d.rows.front() = d.rows.back() = std::string(28, '#');
  // Gives the map its spawn point, so that the number of pickups is what gets refused first. It
  // also moves the first pickups down to row 2.
  d.rows[1] = "#S" + std::string(25, '.') + "#";
  maps::Compiled out;
  std::vector<std::string> messages;
  EXPECT_FALSE(CompileDraft(d, &out, &messages));
  // Row 2 onward holds 26 pickups a line: the 256th is the 22nd of the tenth such line.
  std::string where = "test.map:" + std::to_string(d.RowLine(11)) + ":23: ";
  // Nine full lines hold 234 pickups, so the 256th is 22 further on, in row 11. The wall in front
  // of it makes that column 23.
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages[0].rfind(where, 0), 0u) << messages[0];
  EXPECT_NE(messages[0].find("more than 255 objects of type 4"), std::string::npos);
}

TEST(MapCompiler, ReservedGroupIdsAreTheFrontEndsAndAllBelow32768) {
  // 32767 is the last id of the reserved low range. The two larger ids show that single ids above
  // it are reserved as well.
  for (long long id : {1LL, 2LL, 4LL, 5LL, 731LL, 735LL, 4201LL, 4512LL, 32423LL, 32767LL, 42069LL, 1277622LL})
    EXPECT_TRUE(maps::IsReservedGroupId(id)) << id;
  // The first id past the low range and the one right after 1277622 are free, which pins both
  // edges.
  for (long long id : {32768LL, 40001LL, 1277623LL}) EXPECT_FALSE(maps::IsReservedGroupId(id)) << id;
}

TEST(MapCompiler, TextFormMapKeepsOnlyTexturesAndLayers) {
  Draft d;
  // This header names no players, games or background layer, and the text form compiles without
  // them. The draft's grid stays as it was and still fits one sector.
  d.header = {
      "name: Sample", "file: pregame.hxm", "format: text", "texture: tiles.tex 40002", "layer: main group=40002",
      "sectors: 1 1"};
  maps::Compiled c;
  std::vector<std::string> messages;
  ASSERT_TRUE(CompileDraft(d, &c, &messages)) << (messages.empty() ? "" : messages[0]);
  // For this form the result is read from the text member, not from the map member the other tests
  // use.
  EXPECT_TRUE(c.textMap);
  EXPECT_EQ(c.text.layers.size(), 1u);
  EXPECT_EQ(c.text.textures.size(), 1u);
}

}  // namespace
