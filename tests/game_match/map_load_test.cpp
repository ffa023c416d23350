#include <functional>
#include <string>

#include "base/registry_settings.h"
#include "formats/tilemap/tilemap_blob.h"
#include "game/maps/compiled_map_load.h"
#include "game/maps/map_objects.h"
#include "platform/files.h"
#include "tests/game_match/match_fixture.h"

namespace {

std::vector<uint8_t> Spoilt(const std::function<void(maps::MapFile&)>& spoil) {
  maps::MapFile m = SmallMap();
  spoil(m);
  return maps::Write(m);
}

// A map refused at match start names its file and the field, and leaves nothing behind even
// before the match is ended.
TEST_F(MatchTest, BadMapsAreRefusedNamingFileAndFieldAndLeaveNothing) {
  folder->Write("maps/Good.hxm", SmallMapBytes());
  struct Case {
    const char* field;
    std::vector<uint8_t> bytes;
  };
  std::vector<uint8_t> wide = SmallMapBytes();
  wide[50] = 11;
  std::vector<uint8_t> longBlob = SmallMapBytes();
  longBlob[56 + 256 + 64 + 3] = 0x7F;  // the first layer record's blob length, far too long
  std::vector<uint8_t> cut = SmallMapBytes();
  cut.resize(cut.size() - (16 + 60 + 100));  // ends inside the cell grid
  const Case kCases[] = {
      {"header: sectors across 11", wide},
      {"layer record 0: blob length", longBlob},
      {"texture entry 0: name", Spoilt([](maps::MapFile& m) { m.textures[0].file = "..\\..\\etc.tex"; })},
      {"layer records: no main layer", Spoilt([](maps::MapFile& m) { m.layers[0].record.mainLayer = 0; })},
      {"block record 0: sector column", Spoilt([](maps::MapFile& m) { m.blocks[0].sectorColumn = 1; })},
      {"object record 0: type 27", Spoilt([](maps::MapFile& m) { m.objects[0].type = 27; })},
      {"object record 0: cell", Spoilt([](maps::MapFile& m) { m.objects[0].column = 14; })},
      {"cell grid: short read", cut},
  };
  MakeGame();
  const Counts before = EngineCounts();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.field);
    folder->Write("maps/Bad.hxm", c.bytes);
    MatchSettings settings = Practice("maps//Bad.hxm");
    game->spectatorRequest = 1;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(game->StartMatch(settings, nullptr));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(std::string("maps//Bad.hxm: ") + c.field), std::string::npos) << said;
    ExpectNothingLeft(before);
    game->EndMatch();
  }
  MatchSettings good = Practice("maps//Good.hxm");
  game->spectatorRequest = 1;
  EXPECT_TRUE(game->StartMatch(good, nullptr));  // a missing texture file leaves its group empty
  EXPECT_EQ(CountObjects(*game, kKindBlock), 1u);
  EXPECT_EQ(CountObjects(*game, kKindMapFeature, 3), 1u);
}

// Object types without a feature leave the map playable, and the log says which were left
// out; types that are no map object fail the load where the game type keeps them.
TEST_F(MatchTest, ObjectTypesWithoutAFeatureAreLeftOutByGameType) {
  struct Case {
    uint32_t type, gameType;
    bool loads;
    const char* said;  // in the log; null for nothing
    size_t freeSpawns;
  };
  const Case kCases[] = {
      {11, kGameDeathmatch, true, "maps//Odd.hxm: object record 1: type 11 has no feature and is left out", 1},
      {0, kGameDeathmatch, true, "maps//Odd.hxm: object record 1: type 0 has no feature and is left out", 1},
      {21, kGameDeathmatch, true, "maps//Odd.hxm: object record 1: type 21 has no feature and is left out", 1},
      {0, kGameLastManStanding, true, nullptr, 2},  // a free spawn point there
      {27, kGameLastManStanding, true, nullptr, 1},
      {26, kGameDeathmatch, false, "maps//Odd.hxm: object record 1: type 26 is not a map object", 0},
  };
  MakeGame();
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.type) + " in " + std::to_string(c.gameType));
    folder->Write("maps/Odd.hxm", Spoilt([&](maps::MapFile& m) { m.objects.push_back({c.type, 5, 5}); }));
    MatchSettings settings = Practice("maps//Odd.hxm", c.gameType);
    game->spectatorRequest = 1;
    testing::internal::CaptureStderr();
    EXPECT_EQ(game->StartMatch(settings, nullptr), c.loads);
    const std::string said = testing::internal::GetCapturedStderr();
    if (c.said != nullptr) {
      EXPECT_NE(said.find(c.said), std::string::npos) << said;
    } else {
      EXPECT_EQ(said.find("object record"), std::string::npos) << said;
    }
    EXPECT_EQ(CountObjects(*game, kKindMapFeature, 3), c.freeSpawns);
    game->EndMatch();
  }
}

// A map path that could leave the working folder is refused before any file is opened.
TEST_F(MatchTest, MapPathsOutsideTheFolderAreRefused) {
  folder->Write("maps/Good.hxm", SmallMapBytes());
  MakeGame();
  for (const char* path : {"/etc/passwd", "maps//../maps/Good.hxm", "", "maps//Missing.hxm"}) {
    MatchSettings settings = Practice(path);
    game->spectatorRequest = 1;
    EXPECT_FALSE(game->StartMatch(settings, nullptr)) << path;
    EXPECT_EQ(game->engine.GetNumLayers(), 0) << path;
  }
}

// The map's cell grid reaches the navigation grid with block cells as walls.
TEST_F(MatchTest, BlockCellsReachTheNavigationGridAsWalls) {
  maps::MapFile m = SmallMap();
  for (int v = 0; v < 14 * 14; ++v) m.cells[static_cast<size_t>(v)] = static_cast<uint8_t>(v + 30);
  folder->Write("maps/Cells.hxm", maps::Write(m));
  MakeGame();
  MatchSettings settings = Practice("maps//Cells.hxm");
  game->spectatorRequest = 1;
  ASSERT_TRUE(game->StartMatch(settings, nullptr));
  EXPECT_EQ(game->cellsAcross, 14u);
  EXPECT_EQ(game->cellsDown, 14u);
  ASSERT_EQ(game->navGrid.Width(), 14);
  ASSERT_EQ(game->navGrid.Height(), 14);
  for (int v = 0; v < 14 * 14; ++v) {
    const uint8_t stored = m.cells[static_cast<size_t>(v)];
    const uint8_t want = stored >= 34 ? 24 : stored;
    EXPECT_EQ(game->navGrid.Cell({v % 14, v / 14}), want) << v;
  }
}

// The waypoint search snaps its ends only to waypoints it sees past the map's blocks: the
// small map's block over cell (0, 1) hides the waypoint at (0, 2) from cell (0, 0).
TEST_F(MatchTest, TheNavigationGridSeesThroughTheMapsBlocksOnly) {
  maps::MapFile m = SmallMap();
  m.cells[2 * 14 + 0] = 33;
  m.cells[0 * 14 + 3] = 33;
  folder->Write("maps/Waypoints.hxm", maps::Write(m));
  MakeGame();
  MatchSettings settings = Practice("maps//Waypoints.hxm");
  game->spectatorRequest = 1;
  ASSERT_TRUE(game->StartMatch(settings, nullptr));
  ASSERT_EQ(game->navGrid.WaypointCount(), 2u);
  EXPECT_TRUE(game->navGrid.FindWaypointPath({0, 0}, {3, 0}, 1));
  EXPECT_EQ(game->navGrid.StartCell(), (NavCell{3, 0}));
  EXPECT_TRUE(game->navGrid.FindWaypointPath({1, 3}, {0, 2}, 1));
  EXPECT_EQ(game->navGrid.StartCell(), (NavCell{0, 2}));
}

TEST_F(MatchTest, SampleMapLoadsIntoEngineLayers) {
  folder->Write("maps/Good.hxm", SmallMapBytes());
  MakeGame();
  const std::string content = std::getenv("HEXARM_CONTENT_DIR");
  std::vector<uint8_t> sample;
  ASSERT_TRUE(plat::ReadWholeFile(content + "/pregame.hxm", &sample));
  folder->Write("pregame.hxm", sample);
  const long groups = game->engine.GetNumGroups();
  EXPECT_TRUE(LoadCompiledMap(game->engine, "pregame.hxm"));
  EXPECT_GT(game->engine.GetNumLayers(), 0);
  EXPECT_GT(game->engine.GetNumGroups(), groups);
  game->EndMatch();

  std::vector<uint8_t> spoilt = sample;
  spoilt[0] = 'X';
  folder->Write("pregame.hxm", spoilt);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(LoadCompiledMap(game->engine, "pregame.hxm"));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("pregame.hxm: marker"), std::string::npos);
  EXPECT_EQ(game->engine.GetNumLayers(), 0);
  EXPECT_FALSE(LoadCompiledMap(game->engine, "missing.hxm"));
}

// A map texture that names a group id the engine refuses (one another group holds, or the id
// of all groups) is left out: the map still plays, and the map's filter and gamma never reach
// the group that holds the id.
TEST_F(MatchTest, MapTexturesIntoARefusedGroupLeaveOtherGroupsAlone) {
  MakeGame();
  const uint32_t saved = FILTERMETHOD;
  FILTERMETHOD = 1;
  for (const long id : {100L, kVkAllGroups}) {
    SCOPED_TRACE(id);
    const long other = 100;
    ASSERT_EQ(game->engine.LoadTexturePalettes("textures\\tiles_foundry.tex", other, TexLoadPriority::Auto, 1), kVkOk);
    ASSERT_GE(game->engine.SetTexFilterMethod(TexFilterMethod::Bicubic2, 0, other, kVkAllPalettes), 0);
    folder->Write("maps/Taken.hxm", Spoilt([&](maps::MapFile& m) {
                    m.textures[0] = {"tiles_docks.tex", static_cast<int32_t>(id)};
                  }));
    game->environmentColour[0] = 0.5f;
    MatchSettings settings = Practice("maps//Taken.hxm");
    game->spectatorRequest = 1;
    ASSERT_TRUE(game->StartMatch(settings, nullptr));
    EXPECT_TRUE(game->mapTextureGroups.empty());
    unsigned long filter = 0;
    int locked = 0;
    game->engine.GetTexFilterMethod(&filter, &locked, other, 0);
    EXPECT_EQ(filter, TexFilterMethod::Bicubic2);
    double red = 0, green = 0, blue = 0;
    game->engine.GetTexGamma(&red, &green, &blue, other, 0);
    EXPECT_EQ(red, 1.0);
    game->EndMatch();
  }
  FILTERMETHOD = saved;
}

}  // namespace

namespace {

// The configured filter reaches every map texture group as it loads; a value outside 0-3
// leaves the palettes' own filter.
TEST_F(MatchTest, MapTexturesTakeTheConfiguredFilter) {
  LinkContentMaps();
  MakeGame();
  const uint32_t saved = FILTERMETHOD;
  const std::string path = game->mapList.front().path;
  auto filterAfterLoad = [&](uint32_t setting) {
    FILTERMETHOD = setting;
    MatchSettings settings = Practice(path);
    game->spectatorRequest = 1;
    EXPECT_TRUE(game->StartMatch(settings, nullptr));
    unsigned long filter = 0;
    int locked = 0;
    EXPECT_FALSE(game->mapTextureGroups.empty());
    game->engine.GetTexFilterMethod(&filter, &locked, game->mapTextureGroups.front(), 0);
    game->EndMatch();
    return filter;
  };
  const unsigned long own = filterAfterLoad(4);
  const std::pair<uint32_t, unsigned long> kCases[] = {{0, TexFilterMethod::None},
                                                       {1, TexFilterMethod::Bilinear},
                                                       {2, TexFilterMethod::Bicubic},
                                                       {3, TexFilterMethod::Bicubic2},
                                                       {9, own}};
  for (const auto& [setting, filter] : kCases) EXPECT_EQ(filterAfterLoad(setting), filter) << setting;
  FILTERMETHOD = saved;
}

// While a match loads, the main loading screen's groups are live: a map texture entry with one of
// their ids (or any other taken id) is not installed over it, and the log names the map and the id.
TEST_F(MatchTest, MapTexturesIntoALoadingScreensGroupAreLoggedAndLeftOut) {
  MakeGame();
  for (const long id : {731L, 732L, 733L}) {
    SCOPED_TRACE(id);
    folder->Write("maps/Taken.hxm", Spoilt([&](maps::MapFile& m) {
                    m.textures[0] = {"tiles_docks.tex", static_cast<int32_t>(id)};
                  }));
    MatchSettings settings = Practice("maps//Taken.hxm");
    game->spectatorRequest = 1;
    testing::internal::CaptureStderr();
    const bool started = game->StartMatch(settings, nullptr);
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(started);
    EXPECT_NE(log.find("Map maps//Taken.hxm: texture group " + std::to_string(id) + " is taken"), std::string::npos)
        << log;
    EXPECT_TRUE(game->mapTextureGroups.empty());
    EXPECT_EQ(game->engine.IsValidGroupID(id), 0) << "the loading screen took its group with it";
    game->EndMatch();
  }
}

}  // namespace
