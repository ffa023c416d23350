// The match's overlays in a practice match against a bot: the heads-up display, the radar and
// its blips, the console's kill texts, chat and taunts, the scoreboard and the leave dialog, in
// the sprites' queues and in captured frames.
#include <cmath>
#include <cstring>
#include <set>

#include "app/game_keys.h"
#include "app/main_loop.h"
#include "app/shell_state.h"
#include "base/frame_clock.h"
#include "engine/veldrakon.h"
#include "frontend/chat_console.h"
#include "frontend/game_font.h"
#include "frontend/match_panels.h"
#include "frontend/menu_system.h"
#include "frontend/splash.h"
#include "game/input/command_bits.h"
#include "game/kill_texts.h"
#include "game/mechs/mech.h"
#include "platform/messages.h"
#include "tests/game_match/match_fixture.h"

namespace {

// Runs a practice match by hand: a test moves GameTime, calls an overlay's draw function and looks
// at what landed in the sprites' queues. Queued entries stay until they are emptied, so Take reads
// and empties in one go, and RadarFrame builds on it to return the other blips of a single radar
// frame. The last test compares captured RGB frames through Difference instead, and Shown reads
// the console as plain text. The console, the radar sweep and the health bar are globals that
// outlive a game, so TearDown sets them back for the next test.
constexpr double kFrameSeconds = 1.0 / 60;

class MatchOverlays : public MatchTest {
protected:
  // The maps are linked before MakeGame because the game is built on what the folder holds at that
  // moment. Each ASSERT leaves SetUp early, and TearDown still runs after that.
  void SetUp() override {
    MatchTest::SetUp();
    LinkContentMaps();
    MakeGame();
    ASSERT_TRUE(game->InitClock());
    MatchSettings settings = Practice(game->mapList.front().path);
    settings.bots = 1;
    ASSERT_TRUE(game->StartMatch(settings, nullptr));
    // Stops at the first object that is not a mech, so it relies on the mechs standing at the head
    // of the list.
    for (GameObject* o = game->objectList.Head(); o != nullptr && o->kind == kKindMech; o = o->list.next)
      if (static_cast<Mech*>(o)->IsBot()) bot = static_cast<Mech*>(o);
    ASSERT_NE(bot, nullptr);
    ASSERT_NE(game->localMech, nullptr);
    // Both mechs are put into play at once instead of waiting for their respawn times on the game
    // clock.
    game->localMech->SpawnIn();
    bot->SpawnIn();
    // StartMatch leaves the radar's offset at -500, off screen, so it is moved in before a test
    // draws it.
    game->SetRadarOffset(-1, 0);
  }
  void TearDown() override {
    // The game is null when SetUp failed before MakeGame.
    if (game) game->EndMatch();
    TheChatConsole.Clear();
    TheRadarSweep = {};
    DashboxHealthBar = {};
    MatchTest::TearDown();
  }

  Mech& Local() { return *game->localMech; }
  Radar& TheRadar() { return TheMatchPanels.radar; }

  // The frames queued on a sprite since its queue was last emptied, and empties it.
  static std::vector<___VKSPRITE___::Entry> Take(___VKSPRITE___* sprite) {
    std::vector<___VKSPRITE___::Entry> entries;
    // A null sprite reads as an empty queue, so a test notices a missing sprite only where it
    // expects an entry.
    if (sprite == nullptr) return entries;
    for (long i = 0; i < sprite->its_Queued(); ++i) entries.push_back(sprite->its_Entry(i));
    sprite->its_EmptyQueue();
    return entries;
  }

  // One radar frame at the next 60th of a second; the blips queued apart from the own blip.
  std::vector<___VKSPRITE___::Entry> RadarFrame() {
    // The clock moves before the draw because the sweep steps by GameTime; a second draw at the
    // same time would not move it.
    GameTime += kFrameSeconds;
    TheRadar().DrawSweep(*game);
    std::vector<___VKSPRITE___::Entry> others;
    // The own blip is told apart by its place alone, so a blip at exactly that place would be
    // dropped with it. A NaN compares unequal, so a blip drawn at one would still be returned.
    for (const auto& e : Take(TheRadar().blips))
      if (e.x != static_cast<float>(TheRadar().ownX) || e.y != static_cast<float>(TheRadar().ownY)) others.push_back(e);
    // The line queues are not read, only emptied, so that they do not grow over hundreds of
    // frames.
    Take(TheRadar().horizontalLines);
    Take(TheRadar().verticalLines);
    return others;
  }

  // The mean difference of two captured frames over an ideal-screen box.
  static double Difference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int width, int height,
                           int left, int top, int right, int bottom) {
    // Scales from the 1024 by 768 ideal screen to the captured size, rounding down: at a width of
    // 320, x 990 becomes 309. The right and bottom edges are exclusive.
    const auto sx = [&](int x) { return x * width / 1024; };
    const auto sy = [&](int y) { return y * height / 768; };
    double sum = 0;
    long n = 0;
    for (int y = sy(top); y < sy(bottom); ++y)
      for (int x = sx(left); x < sx(right); ++x)
        for (int c = 0; c < 3; ++c, ++n) {
          // Rows are packed with three bytes a pixel, so both captures must have the given width
          // and height.
          const size_t i = (static_cast<size_t>(y) * width + x) * 3 + c;
          sum += std::abs(int{a[i]} - int{b[i]});
        }
    // A box that scales to no pixels gives 0 rather than a NaN, and the tests' lower bounds then
    // fail on it.
    return n > 0 ? sum / static_cast<double>(n) : 0;
  }

  // What the console's lines from the first show, colour codes left out: the wrap cuts a
  // text by the font's glyph width, which the render size sets.
  static std::string Shown(int first) {
    // Lines are joined with nothing between them, so a text the wrap cut in two reads whole again
    // and two messages run together.
    std::string text;
    for (int i = first; i < TheChatConsole.LineCount(); ++i)
      for (const char* s = TheChatConsole.Line(i).text; *s != '\0'; ++s) {
        // A colour code is two characters long: this step and the loop's own pass over both.
        if (game_font::ColourBase(s) != 0)
          ++s;
        else
          text.push_back(*s);
      }
    return text;
  }

  // Found in SetUp and owned by the match, so it must not be used after EndMatch.
  Mech* bot = nullptr;
};

// The health bar closes on its value over time, so the first half draws a second of frames and
// notes when the inset first comes near 50. The second half checks a single draw, which works
// because the loop emptied the icon and gauge queues on each frame.
TEST_F(MatchOverlays, TheHudShowsTheTargetHealthTheCurrentWeaponAndItsGauges) {
  Local().health = 45;
  Dashbox& hud = *TheMatchPanels.hud;
  ASSERT_EQ(hud.loaded, 1u);
  float healthInset = -1;
  int firstNear = -1;
  for (int frame = 0; frame < 60; ++frame) {
    GameTime += kFrameSeconds;
    TheMatchPanels.DrawHud();
    // The bars share one sprite; frame 0 is the health bar, and its left clip is the inset.
    for (const auto& e : Take(hud.bars))
      if (e.frame == 0) healthInset = e.clipLeft;
    Take(hud.panel);
    Take(hud.barFrames);
    Take(hud.slotIcons);
    Take(hud.slotGauge);
    // At 100 a second a frame adds about 1.67, so the 29th step stands at 48.3, the first within 2
    // of 50. The tolerance on firstNear covers that early arrival.
    if (firstNear < 0 && std::abs(healthInset - 50) < 2) firstNear = frame;
  }
  // From 0 at 100 a second: half a second to 50 (30 frames), then it holds.
  EXPECT_NEAR(firstNear, 30, 2);
  EXPECT_NEAR(healthInset, 50, 2);
  const int current = Local().currentWeapon;
  Weapon& weapon = *Local().CurrentWeapon();
  weapon.ammo = static_cast<int8_t>(weapon.maxAmmo / 2);
  TheMatchPanels.DrawHud();
  const auto icons = Take(hud.slotIcons);
  const auto gauges = Take(hud.slotGauge);
  std::set<unsigned short> frames;
  for (const auto& e : icons) frames.insert(e.frame);
  // Three icon frames belong to each weapon, and this one marks the current weapon: for weapon 2
  // it is 7 + 6 = 13.
  EXPECT_TRUE(frames.count(static_cast<unsigned short>(7 + 3 * current)));
  bool halfGauge = false;
  // Slots lie 50 apart from y 238, so weapon 2 has its gauge at 338. Half the ammunition must clip
  // exactly 25 off its top.
  for (const auto& e : gauges) halfGauge |= e.y == 238 + 50.0f * current && e.clipTop == 25;
  EXPECT_TRUE(halfGauge);
  Take(hud.bars);
  Take(hud.panel);
  Take(hud.barFrames);
}

// A 60th of a second is longer than 5 milliseconds, so the index moves on each frame of the first
// loop, which makes the do-while safe to compare with the start only after a draw.
TEST_F(MatchOverlays, TheSweepTakes138FramesAt60FramesASecondAndStepsOncePer5Milliseconds) {
  Take(TheRadar().blips);
  const uint32_t start = TheRadarSweep.index;
  int frames = 0;
  do {
    RadarFrame();
    // The bound ends the loop if the index never comes back to its start; the count of 1000 then
    // fails the check.
    ++frames;
  } while (TheRadarSweep.index != start && frames < 1000);
  EXPECT_EQ(frames, 138);
  int steps = 0;
  for (int i = 0; i < 30; ++i) {
    // Draws come 2 milliseconds apart, so the 5 are first passed on the third draw, at 6. The
    // extra millisecond is not carried over: 30 draws give 10 steps, not the 12 that 60 / 5 would
    // suggest.
    GameTime += 0.002;
    const uint32_t before = TheRadarSweep.index;
    TheRadar().DrawSweep(*game);
    steps += TheRadarSweep.index != before;
  }
  EXPECT_EQ(steps, 10);
}

// The own blip is at (921, 95) and 2048 world units make 65 pixels, with y turned over. For
// (-1000, 500) that is 921 - 31.7 and 95 - 15.9, cut to (889, 79). The band rises as health falls,
// and health 40 in band 5 gives frame 5 * 32 + 22 = 182.
TEST_F(MatchOverlays, ABlipLightsWhereTheSweepCrossesItAndFadesOver75Frames) {
  struct Case {
    float dx, dy;
    int16_t health;
    float x, y;
    int band;
  } cases[] = {{2048, 0, 85, 986, 95, 0}, {0, 2048, 40, 921, 30, 5}, {-1000, 500, 20, 889, 79, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dx);
    // Drops the mark the case before left, so the wait below ends on a fresh lighting.
    bot->radarMarker = {};
    bot->x = Local().x + c.dx;
    bot->y = Local().y + c.dy;
    bot->health = c.health;
    // A full round takes 138 frames, so 200 are enough for the sweep to reach the bot wherever it
    // stands.
    int frames = 0;
    std::vector<___VKSPRITE___::Entry> blips;
    while (blips.empty() && frames++ < 200) blips = RadarFrame();
    ASSERT_EQ(blips.size(), 1u);
    EXPECT_EQ(blips[0].x, std::trunc(c.x));
    EXPECT_EQ(blips[0].y, std::trunc(c.y));
    // Lit at 7 and drawn at 6.92 in the same frame: frame band * 32 + 6 + 16.
    EXPECT_EQ(blips[0].frame, c.band * 32 + 6 + 16);
    // The blip checked above counts as the first drawn frame.
    int drawn = 1;
    bot->x = Local().x + 100000;  // the sweep no longer crosses it
    bot->y = Local().y + 100000;
    while (!RadarFrame().empty() && drawn < 200) ++drawn;
    // 7 - 75 * 0.08 comes to 1, so float rounding decides whether the 75th frame still shows. The
    // count is therefore found by repeated float subtraction and then pinned to 75.
    float brightness = 7;
    int expected = 0;
    while ((brightness -= 0.08f) >= 1) ++expected;
    EXPECT_EQ(expected, 75);
    EXPECT_EQ(drawn, expected);
  }
}

TEST_F(MatchOverlays, ABlipWithoutAFinitePlaceIsNotDrawn) {
  bot->x = std::nanf("");
  // 300 frames are more than two rounds of 138, so the sweep passes each direction at least twice.
  for (int i = 0; i < 300; ++i) EXPECT_TRUE(RadarFrame().empty());
  // x is made finite again so that the second loop tests y alone.
  bot->x = Local().x;
  bot->y = std::numeric_limits<float>::infinity();
  for (int i = 0; i < 300; ++i) EXPECT_TRUE(RadarFrame().empty());
}

TEST_F(MatchOverlays, ASecondTauntWithin5SecondsIsIgnored) {
  std::snprintf(TheChatConsole.taunts[0], sizeof TheChatConsole.taunts[0], "My House!");
  std::snprintf(TheChatConsole.taunts[1], sizeof TheChatConsole.taunts[1], "Again");
  // Past the time before which a taunt is refused, so the first one goes through. The second comes
  // 4.9 seconds later and is dropped, the third at 5.1 and is shown.
  GameTime = TheChatConsole.nextTauntTime + 1;
  const int before = TheChatConsole.LineCount();
  // Taunts are numbered from 1: this sends taunts[0].
  TheChatConsole.SendTaunt(1);
  const std::string name = game->playerName;
  EXPECT_EQ(Shown(before), name + ": My House!");
  GameTime += 4.9;
  TheChatConsole.SendTaunt(2);
  EXPECT_EQ(Shown(before), name + ": My House!");
  GameTime += 0.2;
  TheChatConsole.SendTaunt(2);
  EXPECT_EQ(Shown(before), name + ": My House!" + name + ": Again");
}

TEST_F(MatchOverlays, TypedChatGoesToTheConsoleOnEnter) {
  TheChatConsole.ToggleChatInput();
  TheChatConsole.inputHide = 0;
  // Letters are stored as capitals, whatever case was typed.
  for (char c : std::string("hi there")) HandleGameChar(*game, c);
  EXPECT_STREQ(TheChatConsole.inputText, "HI THERE");
  // The key only leaves a request and HandleChatInput sends the line, so the line count can still
  // be taken in between.
  HandleGameKeyDown(*game, VK_RETURN);
  const int before = TheChatConsole.LineCount();
  TheChatConsole.HandleChatInput();
  EXPECT_EQ(Shown(before), std::string(game->playerName) + ": HI THERE");
  EXPECT_FALSE(TheChatConsole.IsChatInputOpen());
  EXPECT_EQ(TheChatConsole.inputLength, 0);
}

// An Enter pressed while the input was shut is not a send request once it opens.
TEST_F(MatchOverlays, AnEarlierEnterDoesNotCloseTheInputAsItOpens) {
  HandleGameKeyDown(*game, VK_RETURN);
  // Must use up the Enter while the input is shut; otherwise the call after the toggle would find
  // it and close the input.
  TheChatConsole.HandleChatInput();
  TheChatConsole.ToggleChatInput();
  TheChatConsole.HandleChatInput();
  EXPECT_TRUE(TheChatConsole.IsChatInputOpen());
}

TEST_F(MatchOverlays, NoClosesTheLeaveDialogAndStaysInTheMatch) {
  HandleGameKeyDown(*game, VK_ESCAPE);
  ASSERT_EQ(TheChatConsole.returnToMenuDialog, 1u);
  game->Update();
  // (640, 430) lies on the dialog's no; its yes is at x 350 on the same height. Primary fire is
  // the click, and the Draw that follows acts on it.
  game->input.SetCursor(640, 430);
  Local().commands |= CommandBits::kPrimaryFire;
  game->Draw();
  EXPECT_EQ(TheChatConsole.returnToMenuDialog, 0u);
  EXPECT_EQ(game->ReturnToMenu, 0);
}

TEST_F(MatchOverlays, ScoresAreDrawnGreenBlueAndRedAndNameTagsAskOnlyForGlyphsTheFontHas) {
  struct Case {
    int16_t score;
    unsigned short base;
  } cases[] = {{19, game_font::kGreenBase}, {20, game_font::kBlueBase}, {30, game_font::kRedBase}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    bot->score = c.score;
    // Differs from each case's score, so the digits found are not the local player's.
    Local().score = -1;
    Take(TheChatConsole.overlayFont);
    TheChatConsole.DrawScoreboard();
    // The font begins at character 33, so for 19 the frames are base + 16 and base + 24, queued
    // one after the other.
    const unsigned short tens = static_cast<unsigned short>(c.base + ('0' + c.score / 10) - 33);
    const unsigned short ones = static_cast<unsigned short>(c.base + ('0' + c.score % 10) - 33);
    bool found = false;
    const auto entries = Take(TheChatConsole.overlayFont);
    for (size_t i = 0; i + 1 < entries.size(); ++i) found |= entries[i].frame == tens && entries[i + 1].frame == ones;
    EXPECT_TRUE(found);
  }
  Take(TheChatConsole.dialogSprite);
  Take(TheChatConsole.nameTagFont);
  TheChatConsole.DrawCentredText("ab\\Rc{ \x01\xE9~", 500, 300, 8);
  std::vector<unsigned short> frames;
  for (const auto& e : Take(TheChatConsole.nameTagFont)) frames.push_back(e.frame);
  // The colour code queues no frame. Small letters use the capitals' frames, a as 65 - 33 = 32,
  // and what follows z moves down by 26, so { is 123 - 26 - 33 = 64. The space and the two
  // characters the font lacks share frame 68.
  const std::vector<unsigned short> expected = {32, 33, 34, 64, 68, 68, 68, 67};
  EXPECT_EQ(frames, expected);
}

// What a player sees: the HUD and radar at the right, a kill text in the message window, the
// scoreboard on Tab and the leave dialog on Esc, whose yes goes back to the menu.
TEST_F(MatchOverlays, CapturedFramesShowTheOverlaysAndTheDialogLeavesForTheMenu) {
  int w = 0, h = 0;
  MatchPanels* panels = game->screens.panels;
  // Unhooked for one capture to get the scene without panels, then put back for the rest of the
  // test.
  game->screens.panels = nullptr;
  const auto bare = DrawFrames(2, &w, &h);
  game->screens.panels = panels;
  const auto withPanels = DrawFrames(2, &w, &h);
  EXPECT_GT(Difference(bare, withPanels, w, h, 990, 0, 1024, 768), 10) << "status panel";
  EXPECT_GT(Difference(bare, withPanels, w, h, 860, 30, 985, 160), 10) << "radar";

  bot->x = Local().x + 2048;
  bot->y = Local().y;
  bot->active = 1;
  // Taken after the bot was moved, so the move itself does not count as a difference.
  const auto beforeKill = DrawFrames(2, &w, &h);
  game->KillMech(*bot, Local().playerId, 1);
  EXPECT_GE(TheChatConsole.LineCount(), 1);
  const auto afterKill = DrawFrames(40, &w, &h);
  EXPECT_GT(Difference(beforeKill, afterKill, w, h, 66, 66, 350, 200), 5) << "kill text";

  HandleGameKeyDown(*game, VK_TAB);
  EXPECT_TRUE(TheChatConsole.IsScoreboardShown());
  const auto board = DrawFrames(2, &w, &h);
  EXPECT_GT(Difference(afterKill, board, w, h, 100, 330, 920, 430), 10) << "scoreboard";
  // Closed again because the dialog's capture is also compared with afterKill, which has no
  // scoreboard in it.
  HandleGameKeyDown(*game, VK_TAB);
  EXPECT_FALSE(TheChatConsole.IsScoreboardShown());

  HandleGameKeyDown(*game, VK_ESCAPE);
  EXPECT_EQ(TheChatConsole.returnToMenuDialog, 1u);
  const auto dialog = DrawFrames(2, &w, &h);
  EXPECT_GT(Difference(afterKill, dialog, w, h, 240, 250, 780, 520), 10) << "leave dialog";

  game->Update();
  game->input.SetCursor(350, 430);
  Local().commands |= CommandBits::kPrimaryFire;
  game->Draw();
  // The click only asks for the menu; the main loop pass below changes the state.
  EXPECT_EQ(game->ReturnToMenu, 1);
  Splash splash(game->engine);
  ASSERT_TRUE(RunMainLoopPass(*game, splash, nullptr));
  EXPECT_EQ(game->AppState, uint32_t{kAppStateMenu});
  // The menu system is a global, so it is shut down while the game still stands and then replaced
  // by a fresh one for later tests.
  TheMenuSystem.Shutdown();
  TheMenuSystem = MenuSystem{};
}

}  // namespace
