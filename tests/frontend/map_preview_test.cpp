// The map preview inside a built menu (its fixed texture groups loaded from the generated
// content) on an engine without a display: the layers it reads, the box it clips them to, the
// texture stream on the loader thread, and what it leaves out or behind.
#include "frontend/map_preview.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/frame_clock.h"
#include "frontend/menu_system.h"
#include "game/game.h"
#include "game/texture_loader_thread.h"
#include "platform/time.h"
#include "tests/fixtures/vk_engine_access.h"
#include "tests/game_maps/map_fixture.h"

namespace {

namespace fs = std::filesystem;

// A generated arena and its three texture groups, in its entries' order.
constexpr char kArena[] = "maps//Tighten.hxm";
const std::vector<long> kArenaGroups = {45001, 45002, 45003};
constexpr char kOtherArena[] = "maps//Crucible.hxm";
const std::vector<long> kOtherArenaGroups = {40001, 40002, 40003};
constexpr long kMenuLayers = 2;

// The menu's fixed groups, each loaded by Init.
const long kMenuGroups[] = {2, 4201, 4, 1, 5, 42069, 4512, 32423, 1277622};

class Preview : public testing::Test {
protected:
  void SetUp() override {
    FrameRate = 100;
    plat::VirtualClockEnable(16);
    const char* content = std::getenv("HEXARM_CONTENT_DIR");
    ASSERT_NE(content, nullptr);
    for (const char* sub : {"textures", "maps"})
      fs::create_directory_symlink(fs::path(content) / sub, fs::path(folder.Path()) / sub);
    game = std::make_unique<Game>();
    game->AppState = kAppStateMenu;
    VkEngineAccess::SetGeometry(game->engine, 1024, 768, 1024, 768, 0, 0);
    AttachMenu(game.get(), nullptr, [](int32_t) {});
    TheMenuSystem = MenuSystem{};
    TheMenuSystem.Init(nullptr);
    for (long group : kMenuGroups) ASSERT_TRUE(engine().IsValidGroupID(group)) << group;
  }
  void TearDown() override {
    TheMenuSystem.Shutdown();
    TheMenuSystem = MenuSystem{};
    AttachMenu(nullptr, nullptr);
    game.reset();
    FrameRate = savedRate_;
    plat::VirtualClockDisable();
  }

  VELDRAKON& engine() { return game->engine; }

  bool SpriteOnLayer(long layer, ___VKSPRITE___* sprite) {
    const VkLayer& l = VkEngineAccess::Layer(engine(), layer);
    for (___VKSPRITE___* s = l.sprites ? l.sprites->its_Next() : nullptr; s; s = s->its_Next())
      if (s == sprite) return true;
    return false;
  }

  // A small valid map with the given texture entries, written as test_maps/<name>.
  std::string WriteMap(const std::string& name, const std::vector<MapTexture>& textures,
                       const std::function<void(maps::MapFile&)>& change = nullptr) {
    maps::MapFile m = SmallMap();
    m.textures = textures;
    if (change) change(m);
    const std::string path = "test_maps/" + name + ".hxm";
    folder.Write(path, maps::Write(m));
    return path;
  }

  // Polls until the stream's read has ended; false when it never does.
  static bool ReadEnds() {
    constexpr int kMostPolls = 20000;
    for (int i = 0; i < kMostPolls && MapPreview::IsTextureReadRunning(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return !MapPreview::IsTextureReadRunning();
  }

  // Steps the stream until nothing is left to read or install.
  static void StreamAll() {
    constexpr int kMostSteps = 100;
    for (int i = 0; i < kMostSteps; ++i) {
      MapPreview::StepTextureStream();
      if (!ReadEnds()) return;
      if (RunningTextureLoaders() == 0) return;
    }
  }

  std::vector<long> ValidGroups(const std::vector<long>& groups) {
    std::vector<long> valid;
    for (long g : groups)
      if (engine().IsValidGroupID(g)) valid.push_back(g);
    return valid;
  }

  WorkingFolder folder;
  std::unique_ptr<Game> game;

private:
  double savedRate_ = FrameRate;
};

TEST_F(Preview, TheMapsLayersGoBetweenTheBackgroundAndTheSpritesUntilUnloaded) {
  MapPreview::Open(kArena);
  const MapPreviewState& s = MapPreview::State();
  ASSERT_EQ(s.layerRecords.size(), 3u);
  EXPECT_EQ(engine().GetNumLayers(), kMenuLayers + 3);
  EXPECT_EQ(s.firstLayer, 1);
  EXPECT_EQ(s.lastLayer, 3);
  EXPECT_EQ(s.textureGroups, kArenaGroups);
  const MapLayerRecord& last = s.layerRecords.back();
  EXPECT_EQ(s.mapWidth, last.width * last.tileWidth);
  EXPECT_EQ(s.mapHeight, last.height * last.tileHeight);
  // The menu's sprites still draw on the top layer, above the preview.
  EXPECT_TRUE(SpriteOnLayer(engine().GetNumLayers() - 1, TheMenuSystem.cursorSprite));

  StreamAll();
  EXPECT_EQ(ValidGroups(kArenaGroups), kArenaGroups);
  MapPreview::Unload();
  EXPECT_EQ(engine().GetNumLayers(), kMenuLayers);
  EXPECT_TRUE(ValidGroups(kArenaGroups).empty());
  for (long group : kMenuGroups) EXPECT_TRUE(engine().IsValidGroupID(group)) << group;
  EXPECT_TRUE(MapPreview::State().layerRecords.empty());
  EXPECT_TRUE(MapPreview::State().textureGroups.empty());
}

// The host and practice screens pass x = 600 + slide-out offset and y = 125 with their camera.
TEST_F(Preview, TheViewportFollowsTheSlideOutAndTheScreensCamera) {
  MapPreview::Open(kArena);
  struct Case {
    const char* screen;
    long slideOut, cameraX, cameraY;
    float left, right;  // the box's edges on the ideal screen (top 125, bottom 293)
  };
  const Case kCases[] = {
      {"host", 0, -600, -475, 600, 954},    {"practice", 0, -600, -600, 600, 954}, {"host", 100, -410, -300, 700, 1024},
      {"practice", 300, 12, 40, 900, 1024}, {"host", 0, 1200, 800, 600, 954},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.screen << " slide-out " << c.slideOut);
    SetPreviewViewport(600 + c.slideOut, 125, c.cameraX, c.cameraY);
    for (long layer = 1; layer <= 3; ++layer) {
      const VkLayer& l = VkEngineAccess::Layer(engine(), layer);
      EXPECT_EQ(l.insetTop, 125);
      EXPECT_EQ(768 - l.insetBottom, 293);
      EXPECT_EQ(l.insetLeft, c.left);
      EXPECT_EQ(1024 - l.insetRight, c.right);
      EXPECT_EQ(l.cameraX, c.cameraX);
      EXPECT_EQ(l.cameraY, c.cameraY);
    }
    for (long menuLayer : {0L, engine().GetNumLayers() - 1}) {
      const VkLayer& l = VkEngineAccess::Layer(engine(), menuLayer);
      EXPECT_EQ(l.insetLeft + l.insetTop + l.insetRight + l.insetBottom, 0) << "menu layer " << menuLayer;
    }
  }
}

TEST_F(Preview, EachTextureShowsTheFrameAfterItsReadEndedWithOneReadAtATime) {
  MapPreview::Open(kArena);
  EXPECT_EQ(RunningTextureLoaders(), 0u);  // nothing reads before the first menu frame
  MapPreview::StepTextureStream();
  for (size_t k = 0; k < kArenaGroups.size(); ++k) {
    const long group = kArenaGroups[k];
    SCOPED_TRACE(group);
    ASSERT_TRUE(ReadEnds());
    EXPECT_EQ(RunningTextureLoaders(), 1u);
    EXPECT_FALSE(engine().IsValidGroupID(group)) << "installed before the frame after its read";
    MapPreview::StepTextureStream();
    EXPECT_TRUE(engine().IsValidGroupID(group));
    double x = 0, y = 0;
    engine().GetTexScalers(&x, &y, group, 0);
    EXPECT_NEAR(x, 1.0 / 3, 1e-9);
    EXPECT_NEAR(y, 1.0 / 3, 1e-9);
    // The step that installed this texture started the next read, and only that one.
    EXPECT_EQ(RunningTextureLoaders(), k + 1 < kArenaGroups.size() ? 1u : 0u);
    const std::vector<long> later(kArenaGroups.begin() + static_cast<long>(k) + 1, kArenaGroups.end());
    EXPECT_TRUE(ValidGroups(later).empty());
  }
}

// Records packed back to back once marked their end with a zero byte that the next record's
// group id overwrote; ids whose first byte is zero stream like any other.
TEST_F(Preview, TheStreamEndsAfterItsLastEntryWhateverTheGroupIdBytes) {
  const std::vector<long> groups = {0x100, 0xB000, 0x10000, 0x7};
  const std::string path = WriteMap(
      "zero_bytes",
      {{"bg_city.tex", 0x100}, {"tiles_docks.tex", 0xB000}, {"detail_steam.tex", 0x10000}, {"bg_pit.tex", 0x7}});
  MapPreview::Open(path.c_str());
  StreamAll();
  EXPECT_EQ(ValidGroups(groups), groups);
  EXPECT_EQ(RunningTextureLoaders(), 0u);
}

TEST_F(Preview, AMapTextureUnderAMenuGroupIsLeftOutWithALogLine) {
  std::vector<long> reserved(std::begin(kMenuGroups), std::end(kMenuGroups));
  reserved.push_back(kVkAllGroups);
  for (long group : reserved) {
    SCOPED_TRACE(group);
    const long fontWidth = engine().GetTexWidth(2, 0);
    const std::string path =
        WriteMap("reserved", {{"bg_city.tex", static_cast<int32_t>(group)}, {"bg_pit.tex", 46001}});
    testing::internal::CaptureStderr();
    MapPreview::Open(path.c_str());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(
        log.find("texture group " + std::to_string(group) + " is the menu's; textures\\bg_city.tex is not previewed"),
        std::string::npos)
        << log;
    EXPECT_EQ(MapPreview::State().textureGroups, std::vector<long>{46001});
    StreamAll();
    EXPECT_TRUE(engine().IsValidGroupID(46001));
    MapPreview::Unload();
    for (long g : kMenuGroups) EXPECT_TRUE(engine().IsValidGroupID(g)) << g;
    EXPECT_EQ(engine().GetTexWidth(2, 0), fontWidth) << "the menu font was replaced";
    EXPECT_FALSE(engine().IsValidGroupID(46001));
  }
}

// A reload while a read of the old map runs, with the screens' Unload first and without it.
TEST_F(Preview, AReloadNeverInstallsTheOldMapsGroups) {
  for (bool unloadFirst : {true, false}) {
    SCOPED_TRACE(unloadFirst ? "unload, open" : "open over");
    MapPreview::Open(kArena);
    MapPreview::StepTextureStream();  // the first read starts
    if (unloadFirst) MapPreview::Unload();
    MapPreview::Open(kOtherArena);
    EXPECT_EQ(RunningTextureLoaders(), 0u) << "the old read was not waited for";
    StreamAll();
    EXPECT_TRUE(ValidGroups(kArenaGroups).empty());
    EXPECT_EQ(ValidGroups(kOtherArenaGroups), kOtherArenaGroups);
    MapPreview::Unload();
    EXPECT_EQ(engine().GetNumLayers(), kMenuLayers);
  }
}

TEST_F(Preview, MapsThatCannotBeShown) {
  struct Case {
    const char* name;
    std::string path;
  };
  const Case kCases[] = {
      {"a missing file", "maps//Missing.hxm"},
      {"a path out of the folder", "../outside.hxm"},
      {"an object outside the map, after the layers",
       WriteMap("bad_object", {{"bg_city.tex", 46001}}, [](maps::MapFile& m) { m.objects[0].column = 99; })},
      {"a texture name with a separator", WriteMap("bad_name", {{"..\\..\\etc.tex", 46001}})},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    MapPreview::Open(c.path.c_str());
    MapPreview::StepTextureStream();
    EXPECT_EQ(engine().GetNumLayers(), kMenuLayers);
    EXPECT_EQ(RunningTextureLoaders(), 0u);
    EXPECT_TRUE(MapPreview::State().layerRecords.empty());
    EXPECT_FALSE(engine().IsValidGroupID(46001));
  }
}

TEST_F(Preview, AMapWithoutTexturesShowsItsLayersAndReadsNothing) {
  const std::string path = WriteMap("bare", {});
  MapPreview::Open(path.c_str());
  MapPreview::StepTextureStream();
  EXPECT_EQ(engine().GetNumLayers(), kMenuLayers + 1);
  EXPECT_EQ(RunningTextureLoaders(), 0u);
  EXPECT_EQ(MapPreview::State().mapWidth, 14 * 45);
}

// The quit path shuts the menu down while a read may still run in the engine.
TEST_F(Preview, MenuShutdownEndsTheStreamAndForgetsThePreview) {
  MapPreview::Open(kArena);
  MapPreview::StepTextureStream();
  TheMenuSystem.Shutdown();
  EXPECT_EQ(RunningTextureLoaders(), 0u);
  EXPECT_FALSE(MapPreview::IsTextureReadRunning());
  EXPECT_TRUE(MapPreview::State().layerRecords.empty());
  EXPECT_TRUE(MapPreview::State().textureGroups.empty());
  EXPECT_EQ(engine().GetNumLayers(), 0);
  // Nothing is left to stream into the next menu.
  TheMenuSystem.Init(nullptr);
  StreamAll();
  EXPECT_TRUE(ValidGroups(kArenaGroups).empty());
}

}  // namespace
