// A quit or a close asked for while a match's texture files are read on loader threads: the
// loading pump keeps the screen alive and drops both, the reads finish and are joined, and
// only a quit ends the program at the next main-loop pass.
#include <string>
#include <vector>

#include "app/game_window.h"
#include "app/main_loop.h"
#include "app/message_pumps.h"
#include "frontend/splash.h"
#include "game/texture_loader_thread.h"
#include "platform/input_script.h"
#include "tests/game_match/match_fixture.h"

namespace {

// What the pump feeds in at its first call while a loader reads.
std::vector<std::string> pendingInput;
bool fedWhileReading = false;

void PumpFeedingInputWhileReading() {
  if (!pendingInput.empty() && RunningTextureLoaders() > 0) {
    for (const std::string& line : pendingInput) EXPECT_TRUE(plat::InjectInputLine(line)) << line;
    pendingInput.clear();
    fedWhileReading = true;
  }
  PumpMessagesWithLoadScreen();
}

TEST_F(MatchTest, AQuitOrACloseDuringATextureReadWaitsForTheReadsAndOnlyTheQuitEnds) {
  struct Case {
    const char* name;
    std::vector<std::string> input;
    bool ends;
  };
  const Case kCases[] = {
      {"F12", {"key down F12", "key up F12"}, true},
      {"close", {"close"}, false},
  };
  LinkContentMaps();
  MakeGame(GameWindowProc);
  ASSERT_TRUE(game->InitClock());
  const Counts before = EngineCounts();
  Splash splash(game->engine);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    pendingInput = c.input;
    fedWhileReading = false;
    game->spectatorRequest = 1;
    MatchSettings settings = Practice(game->mapList.front().path);
    ASSERT_TRUE(game->StartMatch(settings, PumpFeedingInputWhileReading));
    EXPECT_TRUE(fedWhileReading);
    EXPECT_EQ(RunningTextureLoaders(), 0u);
    EXPECT_TRUE(plat::IsWindow(window));
    EXPECT_EQ(QuitRequested.load(), c.ends);
    EXPECT_EQ(RunMainLoopPass(*game, splash, nullptr), !c.ends);
    game->EndMatch();
    ExpectNothingLeft(before);
    QuitRequested = false;
  }
}

// The game finishes a loader still reading into its engine before the engine goes, whoever
// owns the loader.
TEST_F(MatchTest, AGameFinishesTheLoadersReadingIntoItsEngineBeforeItGoes) {
  LinkContentMaps();
  MakeGame();
  TextureLoaderThread loader;
  loader.SetMinDuration(1000000000);
  loader.Start(&game->engine, "textures\\mechs.tex", 1);
  ASSERT_EQ(loader.IsDone(), 0u);
  ASSERT_EQ(RunningTextureLoaders(), 1u);
  game.reset();
  EXPECT_EQ(loader.IsDone(), 1u);
  EXPECT_EQ(loader.GetHTP(), nullptr);
  EXPECT_EQ(RunningTextureLoaders(), 0u);
}

}  // namespace
