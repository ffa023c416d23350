#include "platform/time.h"
#include "shell_fixture.h"

namespace {

using SoundCache = ShellTest;

TEST_F(SoundCache, RunsOnceAndPublishesReady) {
  SoundsReady = 0;
  ASSERT_TRUE(game->StartSoundCacheThread());
  game->StopSoundCacheThread();  // joins; the cancel is only seen between two sounds
  uint32_t firstRun = SoundsReady.load();
  if (!firstRun) {
    ASSERT_TRUE(game->StartSoundCacheThread());
    while (!SoundsReady.load(std::memory_order_acquire)) plat::Sleep(1);
    game->StopSoundCacheThread();
  }
  EXPECT_EQ(SoundsReady.load(), 1u);
  EXPECT_EQ(game->soundStarted, 1u);
  // Once ready, a new thread returns at once and changes nothing.
  ASSERT_TRUE(game->StartSoundCacheThread());
  game->StopSoundCacheThread();
  EXPECT_EQ(SoundsReady.load(), 1u);
  SoundsReady = 0;
}

// Destroying the game while the thread caches must wait for it, never pull the sound engine
// away under it (the sanitizer build sees any use after free).
TEST_F(SoundCache, DestroyingTheGameJoinsTheThread) {
  SoundsReady = 0;
  ASSERT_TRUE(game->StartSoundCacheThread());
  game.reset();
  SoundsReady = 0;
  game = std::make_unique<Game>();
}

}  // namespace
