// The mosaic code on a loaded map: every real tile takes a second, timed frame, in a match only.
#include <string>

#include "engine/veldrakon.h"
#include "tests/game_match/match_fixture.h"

namespace {

void Type(Game& game, const std::string& code) {
  for (char c : code) game.HandleTypedCode(c);
}

// Looks for the first tile that is not empty, row by row, then types the code in three states and
// follows that one tile. The frame count carries over from case to case, because the map is not
// reloaded between them.
TEST_F(MatchTest, TheMosaicCodeGivesEveryTileATimedSecondFrameInAMatch) {
  LinkContentMaps();
  MakeGame();
  MatchSettings settings = Practice(game->mapList.front().path);
  game->spectatorRequest = 1;
  ASSERT_TRUE(game->StartMatch(settings, nullptr));
  VELDRAKON& engine = game->engine;
  const long layer = game->mainLayer;
  long x = -1, y = -1;
  tag_TILEDESC before{};
  for (long row = 0; row < engine.GetTileMapHeight(layer) && x < 0; ++row)
    for (long column = 0; column < engine.GetTileMapWidth(layer) && x < 0; ++column)
      if (engine.GetTile(layer, column, row, &before, 0) == 0 && before.empty == 0) x = column, y = row;
  ASSERT_GE(x, 0) << "the map has no tile";

  struct Case {
    uint32_t state;
    int framesAdded;
  };
  // With one frame at the start, the expected counts are 1, 2 and 3: the menu adds none, and
  // typing the code again in the match adds another.
  const Case kCases[] = {{kAppStateMenu, 0}, {kAppStatePractice, 1}, {kAppStatePractice, 1}};
  int frames = before.numFrames;
  for (const Case& c : kCases) {
    game->AppState = c.state;
    Type(*game, "MADMOSAICS");
    tag_TILEDESC after{};
    ASSERT_EQ(engine.GetTile(layer, x, y, &after, 0), 0);
    frames += c.framesAdded;
    EXPECT_EQ(after.numFrames, frames) << c.state;
    // The tile must be timed exactly when it has more than one frame.
    EXPECT_EQ(after.timed != 0, frames > 1) << c.state;
  }
  game->AppState = kAppStatePractice;
}

}  // namespace
