// A quit taken by the main loop's message pump while the map preview reads a texture: the menu
// is shut down, the read is waited for, and the engine then goes with nothing reading into it.
#include <cstdlib>
#include <filesystem>

#include "app/message_pumps.h"
#include "frontend/map_preview.h"
#include "game/texture_loader_thread.h"
#include "shell_fixture.h"
#include "tests/game_maps/working_folder.h"

namespace {

namespace fs = std::filesystem;

class PreviewQuit : public ShellTest {
protected:
  void SetUp() override {
    const char* content = std::getenv("HEXARM_CONTENT_DIR");
    ASSERT_NE(content, nullptr);
    for (const char* sub : {"textures", "maps"})
      fs::create_directory_symlink(fs::path(content) / sub, fs::path(folder.Path()) / sub);
    ShellTest::SetUp();
    game->AppState = kAppStateMenu;
    TheMenuSystem.Init(nullptr);
  }

  WorkingFolder folder;
};

TEST_F(PreviewQuit, TheQuitPathEndsTheStreamBeforeTheEngineGoes) {
  MapPreview::Open("maps//Tighten.hxm");
  ASSERT_FALSE(MapPreview::State().textureGroups.empty());
  MapPreview::StepTextureStream();
  EXPECT_EQ(RunningTextureLoaders(), 1u);
  plat::PostQuitMessage(0);
  EXPECT_TRUE(PumpMessages());
  EXPECT_FALSE(TheMenuSystem.built);
  EXPECT_EQ(RunningTextureLoaders(), 0u);
  EXPECT_FALSE(MapPreview::IsTextureReadRunning());
  EXPECT_TRUE(MapPreview::State().layerRecords.empty());
  game.reset();
  EXPECT_EQ(RunningTextureLoaders(), 0u);
}

}  // namespace
