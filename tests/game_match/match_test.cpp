#include <cstring>
#include <set>
#include <tuple>

#include "base/quit_request.h"
#include "frontend/loading_screens.h"
#include "game/maps/map_reader.h"
#include "game/objects/moving_object.h"
#include "platform/files.h"
#include "tests/game_match/match_fixture.h"

namespace {

MapData ReadMap(const std::string& path) {
  std::vector<uint8_t> bytes;
  MapData map;
  std::string error;
  EXPECT_TRUE(plat::ReadWholeFile(path, &bytes, &error)) << error;
  EXPECT_EQ(ReadMapFile(path, bytes, &map, &error), 1) << error;
  return map;
}

size_t PixelsUnlike(const std::vector<uint8_t>& rgb, const uint8_t colour[3]) {
  size_t n = 0;
  for (size_t i = 0; i + 2 < rgb.size(); i += 3)
    if (rgb[i] != colour[0] || rgb[i + 1] != colour[1] || rgb[i + 2] != colour[2]) ++n;
  return n;
}

// Every generated map, started as a spectator's practice match, shows its layers for 120
// frames and leaves nothing behind once the match ends.
TEST_F(MatchTest, EveryMapPlaysHeadlessAndIsReleasedWhenItEnds) {
  LinkContentMaps();
  MakeGame();
  std::set<std::string> listed;
  for (const MapListEntry& e : game->mapList) listed.insert(e.path);
  for (const std::string& name : plat::ListFiles("maps", "*.hxm")) {
    if (name == "pregame.hxm") continue;
    EXPECT_EQ(listed.count("maps//" + name), 1u) << name;
  }
  ASSERT_GE(game->mapList.size(), 2u);

  const Counts before = EngineCounts();
  for (const MapListEntry& entry : game->mapList) {
    SCOPED_TRACE(entry.path);
    const MapData map = ReadMap(entry.path);
    MatchSettings settings = Practice(entry.path);
    game->spectatorRequest = 1;
    ASSERT_TRUE(game->StartMatch(settings, nullptr));
    EXPECT_EQ(game->AppState, uint32_t{kAppStatePractice});
    EXPECT_GT(game->engine.GetNumGroups(), before.groups);
    EXPECT_GE(game->engine.GetNumLayers(), static_cast<long>(map.layers.size()));
    EXPECT_EQ(game->mainLayer, map.mainLayer);
    EXPECT_EQ(game->mapWidth, map.header.sectorsAcross * 630.0f);
    EXPECT_EQ(game->mapHeight, map.header.sectorsDown * 630.0f);
    EXPECT_EQ(CountObjects(*game, kKindBlock), map.blocks.size());
    EXPECT_EQ(game->objectPool.FreeCount(ObjectPool::ListOf(kKindMech, 0)), 16u);

    int width = 0, height = 0;
    // Before the first frame the engine shows nothing but its clear colour.
    const std::vector<uint8_t> frame = DrawFrames(120, &width, &height);
    ASSERT_EQ(frame.size(), static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    const uint8_t black[3] = {0, 0, 0};
    EXPECT_GT(PixelsUnlike(frame, black), frame.size() / 3 / 2) << "the map's layers are not drawn";

    game->EndMatch();
    ExpectNothingLeft(before);
  }
}

TEST_F(MatchTest, SpectatorPracticeHasNoMechAndLooksAtTheMapCentre) {
  LinkContentMaps();
  MakeGame();
  const std::string path = game->mapList.front().path;
  MatchSettings settings = Practice(path);
  game->spectatorRequest = 1;
  ASSERT_TRUE(game->StartMatch(settings, nullptr));
  EXPECT_EQ(game->localMech, nullptr);
  EXPECT_EQ(game->spectating, 1);
  const float cx = game->mapWidth / 2, cy = game->mapHeight / 2;
  EXPECT_EQ(game->viewCentre.x, cx);
  EXPECT_EQ(game->viewCentre.y, cy);
  EXPECT_EQ(game->camera.position.x, cx);
  EXPECT_EQ(game->camera.position.y, cy);
  game->Draw();
  float x = 0, y = 0;
  game->engine.GetCameraPos(game->mainLayer, &x, &y);
  EXPECT_EQ(x, cx - 512);
  EXPECT_EQ(y, cy - 384);
}

// Capture The Orb always plays on Tighten, with both orbs and their bases; the other game
// types leave the orb bases out.
TEST_F(MatchTest, CaptureTheOrbAlwaysLoadsTighten) {
  LinkContentMaps();
  MakeGame();
  struct Case {
    uint32_t gameType;
    const char* chosen;
    const char* loaded;
    size_t orbs;
  };
  const Case kCases[] = {
      {2, "maps//Crucible.hxm", "maps//Tighten.hxm", 2},
      {2, "", "maps//Tighten.hxm", 2},
      {0, "maps//Tighten.hxm", "maps//Tighten.hxm", 0},
      {1, "maps//Tighten.hxm", "maps//Tighten.hxm", 0},
  };
  const MapData tighten = ReadMap("maps//Tighten.hxm");
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.gameType << " " << c.chosen);
    MatchSettings settings = Practice(c.chosen, c.gameType);
    game->spectatorRequest = 1;
    ASSERT_TRUE(game->StartMatch(settings, nullptr));
    EXPECT_STREQ(game->matchSettings.mapFile, c.loaded);
    EXPECT_EQ(game->mapWidth, tighten.header.sectorsAcross * 630.0f);
    EXPECT_EQ(CountObjects(*game, kKindUnit, 1), c.orbs);
    EXPECT_EQ(CountObjects(*game, kKindMapFeature, 28) + CountObjects(*game, kKindMapFeature, 29), c.orbs);
    EXPECT_EQ(game->mapCounts.team2OrbBases, c.orbs / 2);
    game->EndMatch();
  }
}

TEST_F(MatchTest, EndingAMatchTwiceOrWithoutOneIsHarmless) {
  LinkContentMaps();
  MakeGame();
  const Counts before = EngineCounts();
  game->EndMatch();
  ExpectNothingLeft(before);
  MatchSettings settings = Practice(game->mapList.front().path);
  game->spectatorRequest = 1;
  ASSERT_TRUE(game->StartMatch(settings, nullptr));
  game->EndMatch();
  game->EndMatch();
  ExpectNothingLeft(before);
}

// A client loads its map only when the host's welcome arrives; leaving before that frees
// nothing of a map.
TEST_F(MatchTest, AClientWithoutAWelcomeHasNoMapLoaded) {
  LinkContentMaps();
  MakeGame();
  const Counts before = EngineCounts();
  MatchSettings settings = Practice(game->mapList.front().path);
  settings.role = kAppStateClient;
  ASSERT_TRUE(game->StartMatch(settings, nullptr));
  EXPECT_EQ(game->AppState, uint32_t{kAppStateClient});
  EXPECT_EQ(IsConnectScreenShown(), 1u);
  EXPECT_TRUE(game->mapTextureGroups.empty());
  EXPECT_EQ(game->objectList.Head(), nullptr);
  EXPECT_EQ(HideLoadScreen(nullptr), 0u);
  EXPECT_EQ(EngineCounts(), before);
  game->EndMatch();
  ExpectNothingLeft(before);
}

TEST_F(MatchTest, SelectNextMapWrapsToTheFirst) {
  LinkContentMaps();
  MakeGame();
  const auto& maps = game->mapList;
  ASSERT_GE(maps.size(), 2u);
  const std::tuple<std::string, std::string> kCases[] = {
      {maps.back().path, maps.front().path},
      {maps.front().path, maps[1].path},
      {"maps//Gone.hxm", maps.front().path},
      {"", maps.front().path},
  };
  for (const auto& [current, next] : kCases) {
    std::snprintf(game->matchSettings.mapFile, sizeof game->matchSettings.mapFile, "%s", current.c_str());
    game->SelectNextMap();
    EXPECT_STREQ(game->matchSettings.mapFile, next.c_str()) << current;
  }
}

// A path longer than the field keeps its terminator; a shorter one after it leaves nothing of
// the longer one behind.
TEST(MatchSettingsMapFile, IsCutToFitAndZeroFilled) {
  MatchSettings s;
  s.SetMapFile("maps//" + std::string(200, 'x'));
  EXPECT_EQ(std::string(s.mapFile), "maps//" + std::string(sizeof s.mapFile - 7, 'x'));
  s.SetMapFile("maps//A.hxm");
  EXPECT_STREQ(s.mapFile, "maps//A.hxm");
  for (size_t i = std::strlen(s.mapFile); i < sizeof s.mapFile; ++i) EXPECT_EQ(s.mapFile[i], 0) << i;
}

// A restart from the last map of the list plays the first one.
TEST_F(MatchTest, RestartAfterTheLastMapContinuesWithTheFirst) {
  LinkContentMaps();
  MakeGame();
  const Counts before = EngineCounts();
  MatchSettings settings = Practice(game->mapList.back().path);
  game->spectatorRequest = 1;
  ASSERT_TRUE(game->StartMatch(settings, nullptr));
  game->EndMatch();
  game->RestartMatch();
  EXPECT_STREQ(game->matchSettings.mapFile, game->mapList.front().path);
  EXPECT_EQ(game->AppState, uint32_t{kAppStatePractice});
  const MapData first = ReadMap(game->mapList.front().path);
  EXPECT_EQ(CountObjects(*game, kKindBlock), first.blocks.size());
  game->EndMatch();
  ExpectNothingLeft(before);
}

TEST_F(MatchTest, AnEmptyMapsFolderIsFatal) {
  folder->Write("maps/readme.txt", {});
  testing::internal::CaptureStderr();
  MakeGame();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("ERROR: No maps found in Map directory"), std::string::npos) << said;
  EXPECT_TRUE(QuitRequested.load());
  EXPECT_TRUE(game->mapList.empty());
}

}  // namespace

namespace {

// The game may go while a match runs (the program's exit): its objects, sectors, sprite
// tables, engine and pool go in an order that never touches what has gone.
TEST_F(MatchTest, DestroyingTheGameDuringAMatchIsSafe) {
  LinkContentMaps();
  MakeGame();
  MatchSettings settings = Practice("maps//Tighten.hxm", 2);
  game->spectatorRequest = 1;
  ASSERT_TRUE(game->StartMatch(settings, nullptr));
  game->Draw();
  game.reset();
  EXPECT_EQ(CurrentObjectWorld(), nullptr);
}

}  // namespace

namespace {

// The match keeps its own copy of the menu's record: the menu's start flag is cleared, the
// time limit is held in seconds, and the radar starts off screen.
TEST_F(MatchTest, StartingAMatchTakesTheMenusRecord) {
  LinkContentMaps();
  MakeGame();
  struct Case {
    uint8_t minutes;
    uint32_t seconds;
  };
  const Case kCases[] = {{10, 600}, {0, 0}, {255, 15300}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(int{c.minutes});
    MatchSettings settings = Practice(game->mapList.front().path);
    settings.timeLimit = c.minutes;
    settings.scoreLimit = 3;
    game->ReturnToMenu = 1;
    game->spectatorRequest = 1;
    ASSERT_TRUE(game->StartMatch(settings, nullptr));
    EXPECT_EQ(settings.startFlag, 0u);
    EXPECT_EQ(game->matchSettings.startFlag, 0u);
    EXPECT_EQ(game->matchSettings.scoreLimit, 3);
    EXPECT_EQ(game->timeLimitSeconds, c.seconds);
    EXPECT_EQ(game->ReturnToMenu, 0);
    EXPECT_EQ(game->radarOffset[0], -500);
    EXPECT_EQ(game->radarOffset[1], 0);
    game->EndMatch();
  }
}

}  // namespace
