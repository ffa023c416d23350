// The player options screen: its choices wrap, its fields take the typed text, and leaving
// saves them to "Setting.cfg" and hands them to the game and the chat console.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "frontend/chat_console.h"
#include "frontend/menu_system.h"
#include "frontend/settings_file.h"
#include "sound/sound_ids.h"
#include "tests/frontend/menu_fixture.h"

namespace {

// Drives the player options screen through Options, which runs one frame with a given pointer,
// click, key and erase flag and then clears them. The first test clicks the arrows and checks that
// choices wrap. The second edits the name and the taunts, leaves by BACK and then by Esc, and
// compares the saved file with what the game and the chat console hold. State carries over between
// frames and between passes, so the order of the steps matters in both.
constexpr char kEsc = 27;
constexpr POINT kNowhere{1, 1};
constexpr POINT kBack{870, 725};
constexpr POINT kMechDown{409, 271}, kMechUp{409, 286};
constexpr POINT kCrosshairDown{309, 536}, kCrosshairUp{309, 551};
constexpr POINT kEnvironmentDown{709, 656}, kEnvironmentUp{709, 671};

// Counts taunts from 1, with the buttons 100 px apart: taunt 2 is at y 145 + 100 + 10 = 255.
POINT Taunt(int k) { return POINT{570, 145 + 100 * (k - 1) + 10}; }

class PlayerOptions : public menu_test::MenuFixture {
protected:
  uint32_t Options(POINT at, bool click = true, char typed = 0, bool erase = false) {
    TheMenuSystem.cursor = at;
    TheMenuSystem.click = click ? 1 : 0;
    // The key goes into every slot, so the test need not know which slot belongs to the active
    // field. Only that field may take it.
    for (uint8_t& c : TheMenuSystem.typedChars) c = static_cast<uint8_t>(typed);
    for (uint32_t& e : TheMenuSystem.eraseFlags) e = erase ? 1 : 0;
    const uint32_t next = TheMenuSystem.PlayerOptionsScreen();
    TheMenuSystem.click = 0;
    for (uint8_t& c : TheMenuSystem.typedChars) c = 0;
    for (uint32_t& e : TheMenuSystem.eraseFlags) e = 0;
    return next;
  }
  void Type(const char* text) {
    // Uses one frame for each character, since a slot holds a single key per frame.
    for (const char* c = text; *c; ++c) Options(kNowhere, false, *c);
  }
  void Erase(int times) {
    for (int i = 0; i < times; ++i) Options(kNowhere, false, 0, true);
  }
};

TEST_F(PlayerOptions, ChoicesWrapBothWays) {
  struct Case {
    const char* name;
    POINT at;
    int clicks;
    int32_t mech, crosshair;
    uint8_t environment;
  };
  // Each case goes on from the one before, from the defaults 0, 0, Normal.
  const Case kCases[] = {
      {"mech below 0 wraps to DYAM", kMechDown, 1, 4, 0, 0},
      {"mech past DYAM wraps to Destroyer", kMechUp, 2, 1, 0, 0},
      {"crosshair below 0 wraps to 11", kCrosshairDown, 1, 1, 11, 0},
      {"crosshair past 11 wraps to 0", kCrosshairUp, 2, 1, 1, 0},
      {"environment below Normal wraps to Sunny Day", kEnvironmentDown, 1, 1, 1, 6},
      {"environment past Sunny Day wraps to Normal", kEnvironmentUp, 3, 1, 1, 2},
  };
  for (const Case& c : kCases) {
    // The clicks build on earlier rows: the mech model goes 0 to 4, then 4 to 0 to 1, and the
    // environment goes 0 to 6, then 6 to 0 to 1 to 2.
    for (int i = 0; i < c.clicks; ++i) Options(c.at);
    EXPECT_EQ(TheMenuSystem.mechModel, c.mech) << c.name;
    EXPECT_EQ(TheMenuSystem.crosshair, c.crosshair) << c.name;
    EXPECT_EQ(game->crosshair, c.crosshair) << c.name;  // at once
    EXPECT_EQ(TheMenuSystem.environment, c.environment) << c.name;
    EXPECT_EQ(sounds.back(), kSoundMenuArrowClick) << c.name;
  }
}

TEST_F(PlayerOptions, OneFieldTakesTheTypingAndLeavingSavesEverything) {
  // BACK comes first and Esc second, and the second pass goes on from the values the first one
  // left.
  for (bool esc : {false, true}) {
    // Without this the second pass could load the file saved by the first and pass even if Esc
    // saved nothing.
    std::filesystem::remove(kSettingsFileName);
    // More than the 13 characters a name can have, so the field ends up empty. Erasing an empty
    // field does nothing.
    Erase(20);
    Type(esc ? "Esc Player Name" : "Backer");  // the name keeps 13 characters
    // Clicking the round button makes taunt 2 the active field, so the erasing that follows no
    // longer reaches the name.
    Options(Taunt(2));
    EXPECT_EQ(sounds.back(), kSoundMenuRoundButtonOn);
    Erase(40);  // a taunt may be emptied
    Options(Taunt(4));
    Erase(40);
    Type("Come and get it");
    Options(kMechUp);
    Options(kCrosshairUp);
    Options(kEnvironmentUp);
    if (esc)
      Options(kNowhere, false, kEsc);
    else
      EXPECT_EQ(Options(kBack), kMenuMainMenu);
    SettingsRecord saved{};
    LoadSettingsFile(&saved);
    // "Esc Player Name" has 15 characters, and the last two are refused at the limit of 13.
    const char* name = esc ? "Esc Player Na" : "Backer";
    struct Field {
      const char* what;
      const char* text;
      const char* expected;
    };
    const Field kFields[] = {{"name", saved.playerName, name},
                             {"taunt 1", saved.taunts[0], "My House!"},
                             {"taunt 2", saved.taunts[1], ""},
                             {"taunt 3", saved.taunts[2], "Nice Catch!"},
                             {"taunt 4", saved.taunts[3], "Come and get it"},
                             {"game's name", game->playerName, name},
                             {"console's taunt 4", TheChatConsole.taunts[3], "Come and get it"}};
    for (const Field& f : kFields) EXPECT_STREQ(f.text, f.expected) << f.what << (esc ? " (Esc)" : " (BACK)");
    // Each pass clicks every up arrow once from the defaults of 0, which gives 1 after BACK and 2
    // after Esc.
    const int expectedModel = esc ? 2 : 1;
    EXPECT_EQ(saved.mechModel, expectedModel);
    EXPECT_EQ(saved.crosshair, expectedModel);
    EXPECT_EQ(saved.environment, expectedModel);
    EXPECT_EQ(game->mechModel, expectedModel);
    // Back on the screen the name field is the active one again.
    Type("!");
    // After BACK the name grows to "Backer!". After Esc it already has 13 characters and refuses
    // the key. Taunt 4, the last field edited, must not receive it in either case.
    EXPECT_EQ(std::string(TheMenuSystem.settings.playerName), std::string(name) + (esc ? "" : "!"));
    EXPECT_STREQ(TheMenuSystem.settings.taunts[3], "Come and get it");
  }
}

}  // namespace
