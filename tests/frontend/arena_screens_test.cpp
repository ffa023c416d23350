// The host and practice screens clicked at their buttons: the counters and limits they keep in
// the settings, the maps the host offers, Begin Game's match, and the orb code.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "frontend/host_server_info.h"
#include "frontend/menu_system.h"
#include "frontend/settings_file.h"
#include "sound/sound_ids.h"
#include "tests/frontend/menu_fixture.h"

namespace {

// Copied as a block into panelPositions. PlacePanels then replaces the fifth value, so the 620
// here serves only as a default.
constexpr float kPanelsInPlace[5] = {312, 50, 600, 232, 620};
constexpr POINT kBack{870, 725};
constexpr POINT kNowhere{1, 1};

// Builds a list entry from a path and a name. Each copy stops one byte short of its array, and
// strncpy fills the rest of that count with zeros when the text is shorter.
MapListEntry Map(const std::string& path, const char* name) {
  MapListEntry entry;
  std::strncpy(entry.path, path.c_str(), sizeof entry.path - 1);
  std::strncpy(entry.name, name, sizeof entry.name - 1);
  return entry;
}

class ArenaScreens : public menu_test::MenuFixture {
protected:
  void SetUp() override {
    MenuFixture::SetUp();
    // The first path has 6 + 30 + 4 = 40 characters. It stands first on purpose: the host screen
    // has to pass over it to Alpha, while the practice screen offers it, so the two screens can be
    // told apart by the map they show.
    game->mapList = {Map("maps//" + std::string(30, 'L') + ".hxm", "Too Long"), Map("maps//Alpha.hxm", "Alpha"),
                     Map("maps//Beta.hxm", "Beta")};
    PlacePanels(620);
  }

  // Puts the panels where they stand once they have slid in, because the buttons are clicked at
  // fixed places. The Begin Game clicks lie 15 below beginY: 635 with 620 on the host screen, 675
  // with 660 on the practice screen.
  void PlacePanels(float beginY) {
    std::memcpy(TheMenuSystem.panelPositions, kPanelsInPlace, sizeof kPanelsInPlace);
    TheMenuSystem.panelPositions[4] = beginY;
  }

  uint32_t Host(POINT at, bool click = true) { return Run(at, click, &MenuSystem::HostGameScreen); }
  uint32_t Practice(POINT at, bool click = true) { return Run(at, click, &MenuSystem::PracticeScreen); }

  // Runs one screen method once, as a single frame with the given cursor and click, and returns
  // the screen it asks for next. The click and the first typed character are cleared afterwards,
  // so no input leaks into the next call. A test that wants a key must set typedChars[0] before
  // each call.
  uint32_t Run(POINT at, bool click, uint32_t (MenuSystem::*screen)()) {
    TheMenuSystem.cursor = at;
    TheMenuSystem.click = click ? 1 : 0;
    const uint32_t next = (TheMenuSystem.*screen)();
    TheMenuSystem.click = 0;
    TheMenuSystem.typedChars[0] = 0;
    return next;
  }
};

// Bots stay between 0 and players - 1, so a change of the player count can change the bots too.
// From 4 players and 3 bots, three clicks on fewer players give 3 and 2, then 2 and 1, then the
// wrap to 12 players, which leaves the 1 bot alone.
TEST_F(ArenaScreens, HostCountersClickedAtTheirArrows) {
  struct Case {
    const char* name;
    POINT at;
    int clicks;
    uint8_t players, bots, skill;
    int32_t lastSound;
  };
  // From 2 players, 0 bots, Too Easy; each case goes on from the one before.
  const Case kCases[] = {
      {"more players", {189, 546}, 3, 5, 0, 0, kSoundMenuArrowClick},
      {"more bots, up to maximum - 1", {509, 511}, 4, 5, 4, 0, kSoundMenuArrowClick},
      {"more bots wraps to 0", {509, 511}, 1, 5, 0, 0, kSoundMenuArrowClick},
      {"fewer bots wraps to maximum - 1", {509, 526}, 1, 5, 4, 0, kSoundMenuArrowClick},
      {"fewer players cuts the bots", {189, 561}, 1, 4, 3, 0, kSoundMenuArrowClick},
      {"2 players wrap to 12", {189, 561}, 3, 12, 1, 0, kSoundMenuArrowClick},
      {"12 players wrap to 2, no bots", {189, 546}, 1, 2, 0, 0, kSoundMenuArrowClick},
      {"higher skill to Insane plays its sound", {919, 561}, 4, 2, 0, 4, kSoundMenuBotSkillLevel},
      {"skill stops at Mixed", {919, 561}, 3, 2, 0, 5, kSoundMenuArrowClick},
      {"lower skill", {919, 546}, 2, 2, 0, 3, kSoundMenuArrowClick},
  };
  for (const Case& c : kCases) {
    // Every pass is a separate click. Settings are not reset between cases, so reordering or
    // removing a row changes the values expected in the rows after it.
    for (int i = 0; i < c.clicks; ++i) Host(c.at);
    EXPECT_EQ(TheMenuSystem.settings.hostMaxPlayers, c.players) << c.name;
    EXPECT_EQ(TheMenuSystem.settings.hostBots, c.bots) << c.name;
    EXPECT_EQ(TheMenuSystem.settings.hostBotSkill, c.skill) << c.name;
    // Calling back() on an empty list is undefined, so the test stops here if no click made a
    // sound.
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.back(), c.lastSound) << c.name;
  }
}

TEST_F(ArenaScreens, HostBeginGameHandsOverAHostedMatchOnAMapThatFits) {
  // One run that presses no button is enough to settle the offered map on Alpha, the first whose
  // path fits.
  Host(kNowhere);
  EXPECT_STREQ(game->mapList[TheMenuSystem.hostMapIndex].path, "maps//Alpha.hxm");
  Host({60, 200});   // Last Man Standing
  Host({939, 331});  // next map
  Host({189, 546});  // 3 players
  Host({509, 511});  // 1 bot
  // Set directly, not by a click. The Begin Game click is the only screen run between this and the
  // colour check, so that run must turn environment 4 into the 1.7 expected below.
  TheMenuSystem.settings.environment = 4;
  // With the old file gone, its existence after the click proves that Begin Game saved the
  // settings.
  std::filesystem::remove(kSettingsFileName);
  // The screen asks to stay where it is. The match is handed over through matchSettings and its
  // startFlag, not through the returned screen.
  EXPECT_EQ(Host({512, 635}), kMenuHostGame);
  const MatchSettings& m = TheMenuSystem.matchSettings;
  EXPECT_EQ(m.startFlag, 1u);
  EXPECT_EQ(m.role, kAppStateHost);
  EXPECT_EQ(m.gameType, 1u);
  EXPECT_STREQ(m.mapFile, "maps//Beta.hxm");
  EXPECT_EQ(m.maximumPlayers, 3);
  EXPECT_EQ(m.bots, 1);
  EXPECT_FLOAT_EQ(game->environmentColour[0], 1.7f);
  EXPECT_EQ(sounds.back(), kSoundMenuBeginGame);
  EXPECT_TRUE(std::filesystem::exists(kSettingsFileName));
  // The map arrows stop at the first map that fits.
  Host({939, 316});
  // The first click goes from Beta to Alpha; this one must stay on Alpha and not step to the
  // 40-character entry before it.
  Host({939, 316});
  EXPECT_STREQ(game->mapList[TheMenuSystem.hostMapIndex].path, "maps//Alpha.hxm");
}

// The shorter path has 6 + 26 = 32 characters, one more than the 31 that HostServerInfo keeps of a
// long path. With nothing to offer, the Begin Game click neither sets startFlag nor plays a sound.
TEST_F(ArenaScreens, HostWithoutAMapThatFitsDoesNotBegin) {
  game->mapList = {Map("maps//" + std::string(26, 'x'), "Long"), Map("maps//" + std::string(35, 'y'), "Longer")};
  Host(kNowhere);
  Host({512, 635});
  EXPECT_EQ(TheMenuSystem.matchSettings.startFlag, 0u);
  EXPECT_TRUE(sounds.empty());
}

// The path of 6 + 35 = 41 characters is cut to 31 in the server's answer, and the player count is
// the 3 bots plus one, 4 in all.
TEST(HostServerInfo, CarriesTheMatchAndCutsTheMapPath) {
  MatchSettings m;
  m.SetMapFile("maps//" + std::string(35, 'z'));
  m.gameType = 1;
  m.bots = 3;
  m.maximumPlayers = 8;
  const LanServerInfo info = HostServerInfo("My Server", m, 4019);
  EXPECT_STREQ(info.serverName, "My Server");
  EXPECT_EQ(std::strlen(info.mapPath), 31u);
  EXPECT_EQ(info.gameType, 1);
  EXPECT_EQ(info.playerCount, 4);
  EXPECT_EQ(info.maxPlayers, 8);
  EXPECT_EQ(info.flagA, 1);
  EXPECT_EQ(info.flagB, 1);
  EXPECT_EQ(info.netVersion, 4019);
}

// Each limit is set digit by digit without a carry: tens down from 3 minutes gives 93. Choosing
// Last Man Standing raises a frag limit of 0 to 1 and clears the time limit, and from then on the
// units arrows skip 0 while the tens digit is 0.
TEST_F(ArenaScreens, PracticeLimitsKeepLastManStandingPlayable) {
  struct Case {
    const char* name;
    POINT at;
    int clicks;
    int16_t frag, time;
  };
  // Each case goes on from the one before; the practice starts with no limits.
  const Case kCases[] = {
      {"time units up", {964, 591}, 3, 0, 3},
      {"time tens down wraps", {874, 606}, 1, 0, 93},
      {"Last Man Standing needs a frag and no time limit", {60, 200}, 1, 1, 0},
      {"time arrows do nothing with Last Man Standing", {964, 591}, 2, 1, 0},
      {"units down from 1 skip 0", {434, 606}, 1, 9, 0},
      {"units up from 9 skip 0", {434, 591}, 1, 1, 0},
      {"tens up", {344, 591}, 1, 11, 0},
      {"from 10 up the units take 0", {434, 606}, 1, 10, 0},
      {"the tens still reach 0", {344, 606}, 1, 0, 0},
      {"Deathmatch frees the time digits", {60, 150}, 1, 0, 0},
      {"time units down wraps", {964, 606}, 1, 0, 9},
  };
  for (const Case& c : kCases) {
    for (int i = 0; i < c.clicks; ++i) Practice(c.at);
    EXPECT_EQ(TheMenuSystem.settings.practiceFragLimit, c.frag) << c.name;
    EXPECT_EQ(TheMenuSystem.settings.practiceTimeLimitMinutes, c.time) << c.name;
  }
}

TEST_F(ArenaScreens, PracticeBeginGameStartsOnTheChosenMapWithItsBots) {
  PlacePanels(660);
  Practice({939, 331});  // the first map is offered here
  // Two clicks up and three down take the bots through 1, 2, 1, 0 and 11, so both arrows and the
  // wrap are covered.
  Practice({249, 531});
  Practice({249, 531});
  Practice({249, 546});
  Practice({249, 546});
  Practice({249, 546});  // 0 wraps to 11
  Practice({110, 335});  // spectator on
  EXPECT_EQ(game->spectatorRequest, 1);
  EXPECT_EQ(sounds.back(), kSoundMenuRoundButtonOn);
  Practice({110, 335});
  EXPECT_EQ(game->spectatorRequest, 0);
  EXPECT_EQ(sounds.back(), kSoundMenuRoundButtonOff);
  Practice({512, 675});
  const MatchSettings& m = TheMenuSystem.matchSettings;
  EXPECT_EQ(m.startFlag, 1u);
  EXPECT_EQ(m.role, kAppStatePractice);
  EXPECT_STREQ(m.mapFile, "maps//Alpha.hxm");
  EXPECT_EQ(m.bots, 11);
  EXPECT_EQ(m.botSkill, 2);  // Normal
}

TEST_F(ArenaScreens, TheOrbCodeStartsCaptureTheOrbOnThePracticeScreenAlone) {
  OrbCodeTyped = 1;
  TheMenuSystem.screen = kMenuHostGame;
  // A whole frame on the host screen must use up the code without starting a match; otherwise it
  // would still be waiting when the practice screen opens.
  TheMenuSystem.Frame();
  EXPECT_EQ(OrbCodeTyped, 0u);
  EXPECT_EQ(TheMenuSystem.matchSettings.startFlag, 0u);
  OrbCodeTyped = 1;
  // No click is given, so only the typed code can have started this match.
  Practice(kNowhere, false);
  EXPECT_EQ(OrbCodeTyped, 0u);
  EXPECT_EQ(TheMenuSystem.matchSettings.startFlag, 1u);
  EXPECT_EQ(TheMenuSystem.matchSettings.gameType, kGameTypeCaptureTheOrb);
  EXPECT_EQ(sounds.back(), kSoundMenuBeginGame);
}

TEST_F(ArenaScreens, BackAndEscSaveAndPutThePanelsBack) {
  for (bool esc : {false, true}) {
    std::filesystem::remove(kSettingsFileName);
    // Leaving the screen moves the last panel to 900, so the second pass has to place the panels
    // again.
    PlacePanels(620);
    if (esc) TheMenuSystem.typedChars[0] = 27;
    // In the Esc pass the cursor is away from the buttons and nothing is clicked, so the key alone
    // must cause the return to the main menu.
    EXPECT_EQ(Host(esc ? kNowhere : kBack, !esc), kMenuMainMenu);
    EXPECT_TRUE(std::filesystem::exists(kSettingsFileName));
    EXPECT_EQ(TheMenuSystem.panelPositions[4], 900);
    EXPECT_EQ(TheMenuSystem.hostReady, 0u);
  }
}

}  // namespace
