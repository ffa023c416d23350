// The console's wrap at the render sizes players pick: a line holds as many glyphs as the
// message window is wide, whatever the size, since the glyphs keep their size on screen while
// the window scales with the render size.
#include <string>

#include "base/frame_clock.h"
#include "engine/veldrakon.h"
#include "frontend/chat_console.h"
#include "frontend/game_font.h"
#include "platform/window.h"
#include "tests/game_match/match_fixture.h"

namespace {

class ConsoleSizes : public MatchTest {
protected:
  void SetUp() override {
    MatchTest::SetUp();
    LinkContentMaps();
  }
  void TearDown() override {
    TheChatConsole.Clear();
    MatchTest::TearDown();
  }

  // A practice match at the window's size, one frame drawn so the fonts stand as the screen
  // shows them.
  void PlayAt(int width, int height) {
    windowWidth = width;
    windowHeight = height;
    MakeGame();
    ASSERT_TRUE(game->InitClock());
    MatchSettings settings = Practice(game->mapList.front().path);
    ASSERT_TRUE(game->StartMatch(settings, nullptr));
    game->Update();
    game->Draw();
  }
  void EndPlay() {
    game->EndMatch();
    game.reset();
    plat::DestroyWindow(window);
    window = nullptr;
  }
};

TEST_F(ConsoleSizes, ALongLineWrapsAtTheWidthOfTheMessageWindow) {
  struct Case {
    int width, height;
    size_t glyphs;  // of 10 device pixels each in a window 282 ideal pixels wide
  } cases[] = {{640, 480, 17}, {800, 600, 21}, {1024, 768, 28}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    PlayAt(c.width, c.height);
    ASSERT_EQ(game->engine.GetRenderWidth(), c.width);
    const int before = TheChatConsole.LineCount();
    TheChatConsole.AddText(std::string(60, 'A').c_str(), ConsoleScreen::kAppendTextMode);
    ASSERT_GT(TheChatConsole.LineCount(), before);
    // The line after its opening colour code.
    EXPECT_EQ(std::string(TheChatConsole.Line(before).text).size() - 2, c.glyphs);
    // Drawn with the advance the game font draws with, the line fills the window and no more.
    const long advance = TheChatConsole.linesFont->GetWidth(game_font::kAdvanceFrame);
    EXPECT_LE(static_cast<long>(c.glyphs) * advance, ChatConsole::kInputWidthPixels);
    EXPECT_GT(static_cast<long>(c.glyphs + 1) * advance, ChatConsole::kInputWidthPixels);
    EndPlay();
  }
}

}  // namespace
