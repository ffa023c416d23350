// The menu object over a game whose engine has no display: building it from the settings file,
// the main menu's hit tests, sounds and results, the popup, the credits and the screens' BACK.
#include "frontend/menu_system.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "base/frame_clock.h"
#include "frontend/chat_console.h"
#include "frontend/settings_file.h"
#include "game/game.h"
#include "platform/time.h"
#include "sound/sound_ids.h"
#include "tests/frontend/menu_fixture.h"
#include "tests/game_maps/working_folder.h"

namespace {

// Drives the menu object one call at a time: a test sets the pointer, the click and the typed
// characters by hand, calls a screen or a whole frame, then checks the returned screen, the
// recorded sounds and the state left behind. The main menu tests depend on the global item
// positions, which a selection moves back off screen, so they have to be placed again before the
// next hit. The last tests go through the settings file instead, either saving on the way back to
// the main menu or building the menu again from a file written by the test.
constexpr char kEsc = 27;

// Main menu items at their places: (x centre, y centre) of each item's button.
struct ItemPoint {
  const char* name;
  long x, y;
  uint32_t result;
};
// The y values are the items' placed tops plus 15, half of the 30 px button height: Join Game at
// 234 gives 249 and Quit at 504 gives 519.
constexpr ItemPoint kItems[] = {
    {"Join Game", 512, 249, kMenuJoinGame},        {"Host Game", 512, 294, kMenuHostGame},
    {"Practice Session", 512, 339, kMenuPractice}, {"Player Options", 512, 384, kMenuPlayerOptions},
    {"Credits", 512, 474, kMenuCredits},           {"Quit", 512, 519, kMenuQuit}};

class Menu : public menu_test::MenuFixture {
protected:
  void SetUp() override {
    MenuFixture::SetUp();
    // The items start off screen; put them in their places.
    const float kPlaced[kMainMenuItems] = {234, 279, 192, 232, 272, 459, 504};
    // The array mixes axes. The first two and last two values are tops of items that slide
    // vertically, while 192, 232 and 272 are left edges of items that slide sideways.
    std::memcpy(MainMenuItemPos, kPlaced, sizeof kPlaced);
  }

  // Runs one frame of the main menu and returns the next screen, where kMenuMainMenu means nothing
  // was chosen. The click is cleared afterwards so that it cannot act again in a later call.
  uint32_t MainMenuAt(long x, long y, bool click) {
    TheMenuSystem.cursor = POINT{x, y};
    TheMenuSystem.click = click ? 1 : 0;
    const uint32_t next = TheMenuSystem.MainMenuScreen();
    TheMenuSystem.click = 0;
    return next;
  }
};

TEST_F(Menu, ItemsAreHitOnlyStrictlyInside) {
  struct Case {
    long x, y;
    uint32_t result;
  };
  // "Practice Session" spans x 192-832 and y 324-354.
  const Case kCases[] = {{192, 339, kMenuMainMenu}, {193, 339, kMenuPractice}, {831, 339, kMenuPractice},
                         {832, 339, kMenuMainMenu}, {512, 324, kMenuMainMenu}, {512, 325, kMenuPractice},
                         {512, 354, kMenuMainMenu}, {512, 353, kMenuPractice}};
  for (const Case& c : kCases) {
    EXPECT_EQ(MainMenuAt(c.x, c.y, true), c.result) << c.x << ", " << c.y;
    // A hit selects the item and sends the positions back to their starts. Without placing them
    // again, the case at x 831 would be tried against items that the hit at 193 had moved away.
    const float kPlaced[kMainMenuItems] = {234, 279, 192, 232, 272, 459, 504};
    std::memcpy(MainMenuItemPos, kPlaced, sizeof kPlaced);
  }
}

TEST_F(Menu, EachItemOpensItsScreenWithTheSelectionSound) {
  for (const ItemPoint& item : kItems) {
    sounds.clear();
    MainMenuAt(1, 1, false);  // away from every item, so the next hover is a new one
    EXPECT_EQ(MainMenuAt(item.x, item.y, true), item.result) << item.name;
    std::vector<int32_t> expected = {kSoundMenuHighlight};
    // Quit gives the highlight sound alone. For the other rows the selection sound must come
    // second, because the vectors are compared in order.
    if (item.result != kMenuQuit) expected.push_back(kSoundMenuMainSelection);
    EXPECT_EQ(sounds, expected) << item.name;
    // A selection sends every item back to its start.
    EXPECT_EQ(MainMenuItemPos[0], 768) << item.name;
    const float kPlaced[kMainMenuItems] = {234, 279, 192, 232, 272, 459, 504};
    std::memcpy(MainMenuItemPos, kPlaced, sizeof kPlaced);
  }
}

TEST_F(Menu, TheHighlightSoundPlaysOncePerItemEntered) {
  // Six frames give three sounds: entering Join Game, entering Host Game, and entering Host Game
  // again after leaving it for (1, 1). Moving or resting inside an item is silent.
  const struct { long x, y; } kPath[] = {{512, 249}, {520, 250}, {512, 294}, {512, 294}, {1, 1}, {512, 294}};
  for (const auto& p : kPath) MainMenuAt(p.x, p.y, false);
  EXPECT_EQ(sounds, (std::vector<int32_t>{kSoundMenuHighlight, kSoundMenuHighlight, kSoundMenuHighlight}));
  // The path ends on Host Game, index 1, so its flag stays set while the one of Join Game, left
  // earlier, is cleared.
  EXPECT_EQ(MainMenuHovered[1], 1u);
  EXPECT_EQ(MainMenuHovered[0], 0u);
}

TEST_F(Menu, ThePopupTakesThePointerUntilOk) {
  TheMenuSystem.lostConnectionPopup = 1;
  // The pointer is on Practice Session, yet the click neither opens it nor plays a sound, and the
  // popup stays up.
  EXPECT_EQ(MainMenuAt(512, 339, true), kMenuMainMenu);
  EXPECT_TRUE(sounds.empty());
  EXPECT_EQ(TheMenuSystem.lostConnectionPopup, 1u);
  // This point also lies within the Credits item, which is placed at the same top of 459. Getting
  // kMenuMainMenu back shows that the click on OK does not fall through to the item behind it.
  EXPECT_EQ(MainMenuAt(440, 470, true), kMenuMainMenu);  // inside " OK " at (432, 459)
  EXPECT_EQ(TheMenuSystem.lostConnectionPopup, 0u);
}

TEST_F(Menu, EscLeavesForTheSettingsDialog) {
  // Set to the menu state first, so that the change to pregame below can only come from the Esc
  // key.
  game->AppState = kAppStateMenu;
  TheMenuSystem.typedChars[0] = kEsc;
  EXPECT_EQ(TheMenuSystem.MainMenuScreen(), kMenuGameOptions);
  EXPECT_EQ(game->AppState, kAppStatePregame);
  EXPECT_FALSE(TheMenuSystem.built);
  EXPECT_TRUE(sounds.empty());
}

TEST_F(Menu, TheCreditsEndByThemselves) {
  TheMenuSystem.cursor = POINT{1, 1};
  // Time is counted in frames, 1 / FrameRate for each call that stays on the credits. The limit of
  // 120 seconds keeps a scroll that never ends from hanging the test.
  double seconds = 0;
  while (TheMenuSystem.CreditsScreen() == kMenuCredits && seconds < 120) seconds += 1 / FrameRate;
  EXPECT_NEAR(seconds, 56.9, 0.05);
  EXPECT_EQ(CreditsScroll, 0);
}

TEST_F(Menu, TheCreditsEndOnBackOrEsc) {
  struct Case {
    const char* name;
    POINT cursor;
    uint32_t click;
    uint8_t typed;
  };
  // The Esc case keeps the pointer off BACK and the click at 0, so the key alone has to end the
  // screen.
  const Case kCases[] = {{"BACK", {900, 725}, 1, 0}, {"Esc", {1, 1}, 0, kEsc}};
  for (const Case& c : kCases) {
    // Starts part of the way through, so that the return to 0 on leaving can be seen.
    CreditsScroll = 500;
    TheMenuSystem.cursor = c.cursor;
    TheMenuSystem.click = c.click;
    TheMenuSystem.typedChars[0] = c.typed;
    EXPECT_EQ(TheMenuSystem.CreditsScreen(), kMenuMainMenu) << c.name;
    EXPECT_EQ(CreditsScroll, 0) << c.name;
  }
  // With both inputs cleared the screen must stay open, which shows that an earlier exit does not
  // carry over into the next visit.
  TheMenuSystem.click = 0;
  TheMenuSystem.typedChars[0] = 0;
  EXPECT_EQ(TheMenuSystem.CreditsScreen(), kMenuCredits);
}

TEST_F(Menu, ScreensThatChangeTheSettingsSaveThemOnTheWayBack) {
  struct Case {
    uint32_t screen;
    bool saves;
  };
  const Case kCases[] = {
      {kMenuJoinGame, false}, {kMenuHostGame, true}, {kMenuPractice, true}, {kMenuPlayerOptions, true}};
  for (const Case& c : kCases) {
    // Removed for each case, so a file found at the end was written by this visit and not by the
    // one before.
    std::remove(kSettingsFileName);
    TheMenuSystem.screen = c.screen;
    // The first frame runs with the pointer away from the buttons, so that the screen is seen to
    // stay open before BACK is tried.
    TheMenuSystem.cursor = POINT{1, 1};
    TheMenuSystem.Frame();
    EXPECT_EQ(TheMenuSystem.screen, c.screen);
    TheMenuSystem.cursor = POINT{870, 725};  // on BACK at (834, 710)
    TheMenuSystem.click = 1;
    TheMenuSystem.Frame();
    EXPECT_EQ(TheMenuSystem.screen, kMenuMainMenu) << c.screen;
    EXPECT_EQ(std::filesystem::exists(kSettingsFileName), c.saves) << c.screen;
  }
}

TEST_F(Menu, BuildingCopiesTheSettingsWithinTheirBounds) {
  // The fixture has already built the menu. It must be shut down and built again after the file is
  // written, because building is what reads the settings.
  TheMenuSystem.Shutdown();
  SettingsRecord r;
  std::memset(&r, 'A', sizeof r);  // texts without terminators
  r.mechModel = 9;
  r.crosshair = 200;
  r.environment = 7;
  uint8_t bytes[kSettingsRecordBytes];
  WriteSettingsRecord(r, bytes);
  folder.Write(kSettingsFileName, std::vector<uint8_t>(bytes, bytes + sizeof bytes));
  TheMenuSystem.Init(nullptr);
  EXPECT_EQ(std::strlen(game->playerName), 13u);
  EXPECT_EQ(std::strlen(TheMenuSystem.serverName), 15u);
  for (const auto& taunt : TheChatConsole.taunts) EXPECT_EQ(strnlen(taunt, sizeof taunt), 30u);
  // Numbers above their range are brought down to the top of it: model 9 to 4, crosshair 200 to 11
  // and environment 7 to 6.
  EXPECT_EQ(game->mechModel, 4);
  EXPECT_EQ(game->crosshair, 11);
  EXPECT_EQ(TheMenuSystem.mechModel, 4);
  EXPECT_EQ(TheMenuSystem.crosshair, 11);
  EXPECT_EQ(TheMenuSystem.environment, 6);
  EXPECT_EQ(TheMenuSystem.settings.mechModel, 9);  // the record keeps the file's bytes
}

TEST_F(Menu, BuildingWithoutAFileGivesTheDefaults) {
  EXPECT_STREQ(game->playerName, "Hexarm");
  EXPECT_STREQ(TheMenuSystem.serverName, "Server");
  EXPECT_STREQ(TheChatConsole.taunts[0], "My House!");
  EXPECT_STREQ(TheChatConsole.taunts[3], "This Is Fun!");
  EXPECT_EQ(SettingsNumber(TheMenuSystem.settings, SettingsField::HostMaxPlayers), 2);
  EXPECT_EQ(SettingsNumber(TheMenuSystem.settings, SettingsField::PracticeBotSkill), 2);
  // Building only reads. The defaults live in memory until something saves them.
  EXPECT_FALSE(std::filesystem::exists(kSettingsFileName));
  EXPECT_EQ(TheMenuSystem.screen, kMenuMainMenu);
  EXPECT_EQ(TheMenuSystem.slideOutOffset, 0);
}

}  // namespace
