// Reading texture files on the loader thread and installing them as groups.
#include <gtest/gtest.h>

#include <memory>

#include "game/texture_loader_thread.h"
#include "platform/time.h"
#include "tests/game_sprites/sprite_folder.h"

namespace {

class TextureLoader : public testing::Test {
protected:
  void SetUp() override {
    static char options[] = "Do not verify quality, Do not enumerate device";
    engine = std::make_unique<VELDRAKON>(options);
  }
  sprite_test::SpriteFolder folder;
  std::unique_ptr<VELDRAKON> engine;
};

TEST_F(TextureLoader, AFileBecomesTheGroupWithItsPalettes) {
  folder.Write("spawns", 3);
  const long group = engine->GetUniqueGroupID();
  ASSERT_TRUE(LoadTextureFileAsGroup(*engine, "textures\\spawns.tex", group, 14, nullptr));
  EXPECT_EQ(engine->GetNumTexturePalettes(group), 3);
  EXPECT_EQ(engine->GetNumTextures(group, 2), 2);
}

TEST_F(TextureLoader, AFileThatCannotBeReadLeavesNoGroup) {
  const long group = engine->GetUniqueGroupID();
  EXPECT_FALSE(LoadTextureFileAsGroup(*engine, "textures\\absent.tex", group, 14, nullptr));
  EXPECT_EQ(engine->IsValidGroupID(group), 0);
}

// The file reads, yet the engine refuses the group: that is no success, and the group that
// holds the id keeps what it had.
TEST_F(TextureLoader, AGroupIdInUseOrReservedIsRefused) {
  folder.Write("spawns", 3);
  folder.Write("misc", 4);
  const long group = engine->GetUniqueGroupID();
  ASSERT_TRUE(LoadTextureFileAsGroup(*engine, "textures\\misc.tex", group, 14, nullptr));
  for (const long taken : {group, kVkAllGroups}) {
    SCOPED_TRACE(taken);
    EXPECT_FALSE(LoadTextureFileAsGroup(*engine, "textures\\spawns.tex", taken, 14, nullptr));
    EXPECT_EQ(engine->GetNumTexturePalettes(group), 4);
  }
}

TEST_F(TextureLoader, ALoaderWithoutEngineOrFileIsDoneAtOnce) {
  TextureLoaderThread loader;
  EXPECT_EQ(loader.IsDone(), 1u);
  loader.Start(nullptr, "textures\\spawns.tex", 1);
  EXPECT_EQ(loader.IsDone(), 1u);
  EXPECT_EQ(loader.GetHTP(), nullptr);
  loader.Start(engine.get(), nullptr, 1);
  EXPECT_EQ(loader.IsDone(), 1u);
  loader.Finish();
  loader.Finish();  // twice is harmless
}

TEST_F(TextureLoader, TheHandleLastsUntilFinishAndALoaderCanBeUsedAgain) {
  folder.Write("mechs", 2);
  folder.Write("misc", 4);
  TextureLoaderThread loader;
  loader.SetGroupID(77);
  for (const char* file : {"textures\\mechs.tex", "textures\\misc.tex"}) {
    SCOPED_TRACE(file);
    loader.Start(engine.get(), file, 1);
    loader.Finish();  // waits for the read and releases what it read
    EXPECT_EQ(loader.GetHTP(), nullptr);
    loader.Start(engine.get(), file, 1);
    while (!loader.IsDone()) {
    }
    __HTEXPAL* handle = loader.GetHTP();
    ASSERT_NE(handle, nullptr);
    const long group = engine->GetUniqueGroupID();
    ASSERT_EQ(engine->LoadTexturePalettes(handle, group, 14), kVkOk);
    loader.Finish();
    EXPECT_GT(engine->GetNumTexturePalettes(group), 0);  // the group keeps what it installed
  }
  EXPECT_EQ(loader.GetGroupID(), 77);
}

// Loaders that run under the virtual clock, so that their minimum durations and boost delays
// pass in the test's own steps.
class TimedTextureLoader : public TextureLoader {
protected:
  void SetUp() override {
    TextureLoader::SetUp();
    plat::VirtualClockEnable(16);
    folder.Write("mechs", 2);
  }
  void TearDown() override { plat::VirtualClockDisable(); }
  static constexpr uint32_t kForeverMs = 1000000000;
};

TEST_F(TimedTextureLoader, AQuickReadIsDoneNoEarlierThanTheMinimumDuration) {
  for (const uint32_t minimumMs : {0u, 100u, 500u}) {
    SCOPED_TRACE(minimumMs);
    TextureLoaderThread loader;
    loader.SetMinDuration(minimumMs);
    const uint32_t start = plat::TickCount();
    loader.Start(engine.get(), "textures\\mechs.tex", 1);
    while (!loader.IsDone()) plat::Sleep(0);
    EXPECT_GE(plat::TickCount() - start, minimumMs);
    EXPECT_NE(loader.GetHTP(), nullptr);
    loader.Finish();
  }
}

// Finish does not wait out a minimum duration: the read is done and its handle released.
TEST_F(TimedTextureLoader, FinishCutsTheMinimumDurationShort) {
  TextureLoaderThread loader;
  loader.SetMinDuration(kForeverMs);
  loader.Start(engine.get(), "textures\\mechs.tex", 1);
  loader.Finish();
  EXPECT_EQ(loader.IsDone(), 1u);
  EXPECT_EQ(loader.GetHTP(), nullptr);
}

// Finishing the loaders of an engine that goes leaves them done with their handles released
// while it lived, so that they never call it again; another engine's loader reads on.
TEST_F(TimedTextureLoader, OnlyTheLoadersOfTheEngineThatGoesAreFinished) {
  static char options[] = "Do not verify quality, Do not enumerate device";
  auto other = std::make_unique<VELDRAKON>(options);
  TextureLoaderThread going, staying;
  going.SetMinDuration(kForeverMs);
  staying.SetMinDuration(kForeverMs);
  going.Start(engine.get(), "textures\\mechs.tex", 1);
  staying.Start(other.get(), "textures\\mechs.tex", 1);
  ASSERT_EQ(RunningTextureLoaders(), 2u);
  FinishTextureLoaders(engine.get());
  engine.reset();
  EXPECT_EQ(going.IsDone(), 1u);
  EXPECT_EQ(going.GetHTP(), nullptr);
  EXPECT_EQ(staying.IsDone(), 0u);
  EXPECT_EQ(RunningTextureLoaders(), 1u);
  staying.Finish();
  EXPECT_EQ(RunningTextureLoaders(), 0u);
}

TEST_F(TimedTextureLoader, ASlowReadIsBoostedOncePerRead) {
  TextureLoaderThread loader;
  loader.SetMinDuration(kForeverMs);
  loader.SetPriorityMode(3);
  for (int read = 0; read < 2; ++read) {
    SCOPED_TRACE(read);
    loader.SetBoostDelay(0);
    loader.Start(engine.get(), "textures\\mechs.tex", 1);
    plat::Sleep(50);
    EXPECT_EQ(loader.BoostIfSlow(), 0u) << "no boost delay";
    loader.SetBoostDelay(800);
    EXPECT_EQ(loader.BoostIfSlow(), 0u) << "not yet slow";
    plat::Sleep(900);
    EXPECT_EQ(loader.BoostIfSlow(), 1u);
    EXPECT_EQ(loader.BoostIfSlow(), 0u) << "already boosted";
    loader.Finish();
    EXPECT_EQ(loader.BoostIfSlow(), 0u) << "done";
  }
}

TEST_F(TextureLoader, OnlyTheThreePriorityModesAreTaken) {
  struct Case {
    uint32_t mode, kept;
  };
  const Case kCases[] = {{2, 2}, {0, 2}, {4, 2}, {3, 3}, {1, 1}, {0xFFFFFFFF, 1}};
  TextureLoaderThread loader;
  EXPECT_EQ(loader.GetPriorityMode(), 1u);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mode);
    EXPECT_EQ(loader.SetPriorityMode(c.mode), 0u);
    EXPECT_EQ(loader.GetPriorityMode(), c.kept);
  }
}

}  // namespace
