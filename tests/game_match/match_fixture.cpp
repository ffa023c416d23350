/*
 * Gives each match test a world of its own and puts the process back afterwards. Setup prepares a
 * working folder, a fixed desktop mode, a virtual clock and hand-pumped network peers; the test
 * then makes its game and starts a match with settings from the fixture. The helpers count what
 * the engine and the object list hold, or draw frames and read one back. Much of this state is
 * global to the process, so whatever setup or a test changes there has to be reset in teardown.
 */
#include "tests/game_match/match_fixture.h"

#include <cstdlib>
#include <filesystem>

#include "app/globals.h"
#include "app/screen_links.h"
#include "app/shell_state.h"
#include "base/quit_request.h"
#include "frontend/loading_screens.h"
#include "game/protocol/match_network.h"
#include "platform/capture.h"
#include "platform/display.h"
#include "platform/time.h"
#include "tests/fixtures/message_queue.h"

namespace fs = std::filesystem;

namespace {

std::string ContentDir() {
  const char* dir = std::getenv("HEXARM_CONTENT_DIR");
  return dir ? dir : "content";
}

constexpr uint32_t kFrameMs = 16;

}  // namespace

void MatchTest::SetUp() {
  folder = std::make_unique<WorkingFolder>();
  // Only the textures are linked here, which leaves the name "maps" free for a test to write its
  // own map files or link the content's.
  fs::create_directory_symlink(fs::path(ContentDir()) / "textures", fs::path(folder->Path()) / "textures");
  captureDir = folder->Path() + "/capture";
  plat::SetTestDesktopMode(1024, 768, 32);
  QuitRequested = false;
  // The loading screens animate for set times; under the virtual clock they pass at once.
  plat::VirtualClockEnable(kFrameMs);
  FatalErrorShown = false;
  // The peers a match starts bind any free port: these matches never reach another machine.
  // The main loop pumps them, as the program's start-up sets them to be.
  TheNetServer.SetPortsForTests(0, 0);
  TheNetClient.SetPortsForTests(0, 0);
  TheNetServer.SetMode(NetPumped);
  TheNetClient.SetMode(NetPumped);
}

// The match ends while its game still exists, and the peers stop before their ports and modes go
// back. The game is null when a test never made one.
void MatchTest::TearDown() {
  if (game) {
    HideLoadScreen(nullptr);
    game->EndMatch();
  }
  TheNetClient.Stop();
  TheNetServer.Stop();
  TheNetServer.SetPortsForTests(kNetPort, kNetPort);
  TheNetClient.SetPortsForTests(kNetPort, kNetPort);
  TheNetServer.SetMode(NetThreaded);
  TheNetClient.SetMode(NetThreaded);
  AttachMatchNetwork(nullptr, nullptr, nullptr);
  game.reset();
  AttachLoadScreens(nullptr, nullptr);
  plat::VirtualClockDisable();
  if (window && plat::IsWindow(window)) plat::DestroyWindow(window);
  message_queue::Drain();
  QuitRequested = false;
  LoadingPumpActive = 0;
  FatalErrorShown = false;
  plat::ClearTestDesktopMode();
  unsetenv("HEXARM_CAPTURE");
  plat::ResetCapture();
  folder.reset();
}

// Call this before MakeGame, whose scan fills the map list. It throws if the folder already has a
// "maps" entry.
void MatchTest::LinkContentMaps() {
  fs::create_directory_symlink(fs::path(ContentDir()) / "maps", fs::path(folder->Path()) / "maps");
}

// The game comes before the window because the window takes its pointer as the creation parameter.
// A failed ASSERT returns from here only, not from the calling test.
void MatchTest::MakeGame(WNDPROC proc) {
  game = std::make_unique<Game>();
  game->ScanMaps();
  LinkScreens(*game);
  plat::WindowDesc desc;
  desc.title = "Hexarm";
  desc.proc = proc;
  desc.createParam = game.get();
  desc.width = windowWidth;
  desc.height = windowHeight;
  window = plat::CreateWindow(desc);
  ASSERT_NE(window, nullptr);
  game->window = window;
  game->ActivateDisplay();
  ASSERT_TRUE(game->engine.IsDeviceActive());
}

MatchSettings MatchTest::Practice(const std::string& mapFile, uint32_t gameType) {
  MatchSettings s;
  s.role = kAppStatePractice;
  s.gameType = gameType;
  // A path longer than the field is cut to fit and still ends in a null.
  std::snprintf(s.mapFile, sizeof s.mapFile, "%s", mapFile.c_str());
  s.startFlag = 1;
  return s;
}

MatchTest::Counts MatchTest::EngineCounts() {
  return {game->engine.GetNumGroups(), game->engine.GetNumLayers(), ___VKSPRITE___::GetNumValidSprites()};
}

// Groups and sprites may exist before a match, so they are compared with the earlier counts; the
// rest must be empty, including the pool's free lists.
void MatchTest::ExpectNothingLeft(const Counts& before) {
  EXPECT_EQ(game->engine.GetNumGroups(), before.groups);
  EXPECT_EQ(game->engine.GetNumLayers(), 0);
  EXPECT_EQ(___VKSPRITE___::GetNumValidSprites(), before.sprites);
  EXPECT_EQ(game->objectList.Head(), nullptr);
  EXPECT_EQ(game->objectList.Count(), 0u);
  for (int list = 0; list < kPoolLists; ++list) EXPECT_EQ(game->objectPool.FreeCount(list), 0u) << list;
  EXPECT_EQ(game->sectors.Grid().Count(), 0);
  EXPECT_TRUE(game->mapTextureGroups.empty());
  EXPECT_TRUE(game->camera.layers.empty());
  EXPECT_EQ(game->navGrid.NodeCount(), 0u);
  EXPECT_EQ(game->navGrid.WaypointCount(), 0u);
  EXPECT_EQ(game->localMech, nullptr);
  EXPECT_EQ(game->spectating, 0);
}

std::vector<uint8_t> MatchTest::DrawFrames(int frames, int* width, int* height) {
  // Asks for the last frame alone: with frames = 3 the setting ends in ":3" and the file read back
  // is frame-000003.png. The reset makes numbering start again at 1.
  setenv("HEXARM_CAPTURE", (captureDir + ":" + std::to_string(frames)).c_str(), 1);
  plat::ResetCapture();
  for (int i = 0; i < frames; ++i) {
    game->Update();
    game->Draw();
  }
  char name[32];
  std::snprintf(name, sizeof name, "/frame-%06d.png", frames);
  std::vector<uint8_t> rgb;
  std::string error;
  if (!plat::ReadPng(captureDir + name, &rgb, width, height, &error)) ADD_FAILURE() << error;
  unsetenv("HEXARM_CAPTURE");
  plat::ResetCapture();
  return rgb;
}

// A negative subtype matches every subtype of the kind.
size_t CountObjects(const Game& game, uint32_t kind, int64_t subtype) {
  size_t n = 0;
  for (const GameObject* o = game.objectList.Head(); o != nullptr; o = o->list.next)
    if (o->kind == kind && (subtype < 0 || o->subtype == subtype)) ++n;
  return n;
}
