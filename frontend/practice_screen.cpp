// The practice screen: a match against bots on this machine, with its game type, arena, bots,
// skill, frag and time limits and the spectator switch; also where the orb code takes effect.
#include <string>

#include "base/frame_clock.h"
#include "frontend/key_sequence.h"
#include "frontend/menu_font.h"
#include "frontend/menu_layout.h"
#include "frontend/menu_system.h"
#include "game/app_state.h"
#include "game/game.h"
#include "sound/sound_ids.h"

namespace {

constexpr char kEscapeChar = 27;
constexpr size_t kPracticeList = 3;
// Arrow pairs take their slot and the next, so time units uses 16 and 17, right below
// kBeginGameSlot at 18. The spectator switch has 21, the last of list 3's 22 slots.
constexpr size_t kDeathmatchSlot = 0, kLastManStandingSlot = 1, kBotsSlot = 6, kSkillSlot = 8, kFragTensSlot = 10,
                 kFragUnitsSlot = 12, kTimeTensSlot = 14, kTimeUnitsSlot = 16, kSpectatorSlot = 21;
constexpr float kBeginGameY = 660;
constexpr double kFirstVisitLeadSeconds = 5;
constexpr float kSkillNameX[] = {620, 670, 650, 670, 650, 660};
constexpr unsigned short kRadioOff = 0, kRadioOn = 1;

void DrawNumber(int value, float x, float y) { DrawMenuText(std::to_string(value).c_str(), x, y, kMenuTextMedium, 0); }

}  // namespace

uint32_t MenuSystem::PracticeScreen() {
  PracticeScreenState& s = practiceScreen;
  // Left-hand items subtract this offset and right-hand ones add it, so the panel parts in the
  // middle: at 100, the bots label moves from x 100 to 0 and the skill label from 600 to 700.
  const float so = slideOutOffset;
  if (!s.visited) {
    s.visited = true;
    // The record fills the screen's state on the first visit; later visits keep the state, and the
    // click handlers write changes to both.
    s.bots = static_cast<int8_t>(SettingsNumber(settings, SettingsField::PracticeBots));
    s.botSkill = static_cast<int8_t>(SettingsNumber(settings, SettingsField::PracticeBotSkill));
    s.limits = SplitPracticeLimits(static_cast<int16_t>(SettingsNumber(settings, SettingsField::PracticeFragLimit)),
                                   static_cast<int16_t>(SettingsNumber(settings, SettingsField::PracticeTimeLimit)));
    s.map.reloadTime = s.map.hintBlinkTime = GameTime - kFirstVisitLeadSeconds;
  }
  matchSettings.role = kAppStatePractice;
  if (typedChars[0] == kEscapeChar) {
    LeaveArenaScreen(practiceReady);
    return kMenuMainMenu;
  }
  const bool back = DrawArenaHeader({"PRACTICE SESSION", 1800, kPracticeList, s.deathmatch, s.lastManStanding});

  // The MAP label leaves to the left when the menu slides out.
  float& mapLabelX = panelPositions[2];
  mapLabelX = SlideToward(600, mapLabelX, 1000, kSlideFromLeft);
  DrawMenuText("MAP", mapLabelX - so, 90, kMenuTextLarge, 0);
  // The ready flag is copied here, before DrawBeginGame can set it, so on the frame Begin Game
  // arrives MapPanelClicks still sees the old value. The map index is a reference and follows
  // changes at once.
  const MapPanel panel{s.map, practiceMapIndex, practicePreviewCamera, practiceReady, kPracticeList, so, MapOffer::All};
  DrawMapPanel(panel);

  DrawArenaSettingsLabel();
  DrawMenuText("Number of Bots", 100 - so, 490, kMenuTextMedium, 0);
  // A two-digit count starts 20 px further left, the same spacing as between the limit digits
  // below at 370 and 390.
  DrawNumber(s.bots, s.bots <= 9 ? 200 - so : 180 - so, 530);
  // The rectangle is in whole pixels and the sprite is not: with an offset of 10.5 they go to 229
  // and 229.5.
  ArrowPair(POINT{static_cast<long>(240 - so), 525}, 240 - so, 525, kPracticeList, kBotsSlot, s.botArrows);
  DrawMenuText("Bot Skill Level", 600 + so, 490, kMenuTextMedium, 0);
  // Falls back to 0 for drawing alone, which keeps the kSkillNameX lookup in bounds.
  const int8_t skill = s.botSkill >= 0 && s.botSkill <= kMostBotSkill ? s.botSkill : 0;
  DrawMenuText(BotSkillName(skill), kSkillNameX[skill] + so, 530, kMenuTextMedium, 0);
  ArrowPair(POINT{static_cast<long>(840 + so), 525}, 840 + so, 525, kPracticeList, kSkillSlot, s.skill);

  DrawMenuText("Frag Limit", 50 - so, 590, kMenuTextMedium, 0);
  DrawNumber(s.limits.fragTens, 370 - so, 590);
  ArrowPair(POINT{static_cast<long>(335 - so), 585}, 335 - so, 585, kPracticeList, kFragTensSlot, s.fragTens);
  DrawNumber(s.limits.fragUnits, 390 - so, 590);
  ArrowPair(POINT{static_cast<long>(425 - so), 585}, 425 - so, 585, kPracticeList, kFragUnitsSlot, s.fragUnits);
  DrawMenuText("Time Limit", 580 + so, 590, kMenuTextMedium, 0);
  DrawNumber(s.limits.timeTens, 900 + so, 590);
  DrawNumber(s.limits.timeUnits, 920 + so, 590);
  if (!s.lastManStanding) {
    ArrowPair(POINT{static_cast<long>(865 + so), 585}, 865 + so, 585, kPracticeList, kTimeTensSlot, s.timeTens);
    ArrowPair(POINT{static_cast<long>(955 + so), 585}, 955 + so, 585, kPracticeList, kTimeUnitsSlot, s.timeUnits);
  }

  DrawMenuText("Play As Spectator", 137 - so, 325, kMenuTextMedium, 0);
  SetTextButtonRect("Play As Spectator", 100 - so, 325, kMenuTextMedium, kPracticeList, kSpectatorSlot);
  if (buttonSprite) buttonSprite->Blt(100 - so, 320.f, s.spectator ? kRadioOn : kRadioOff);

  DrawBeginGame(kPracticeList, kBeginGameY, practiceReady, OrbCodeTyped != 0);

  PracticeClicks();
  MapPanelClicks(panel);
  if (Clicked(kPracticeList, kBeginGameSlot)) {
    PlayMenuSound(kSoundMenuBeginGame);
    PracticeBeginGame(matchSettings.gameType);
  }
  // The typed code starts a capture the orb match without a click on Begin Game, whichever game
  // type is chosen. Clearing the flag keeps the next frame from starting it again.
  if (OrbCodeTyped) {
    PlayMenuSound(kSoundMenuBeginGame);
    PracticeBeginGame(kGameTypeCaptureTheOrb);
    OrbCodeTyped = 0;
  }
  if (back) {
    LeaveArenaScreen(practiceReady);
    MatchKeySequence(nullptr);
    return kMenuMainMenu;
  }
  return kMenuPractice;
}

void MenuSystem::PracticeClicks() {
  PracticeScreenState& s = practiceScreen;
  // Taken before the radio buttons are handled, so the digit arrows below follow the mode this
  // frame was drawn in.
  const bool lastManStanding = s.lastManStanding != 0;
  if (Clicked(kPracticeList, kDeathmatchSlot)) {
    PlayMenuSound(kSoundMenuRoundButtonOn);
    s.deathmatch = 1;
    s.lastManStanding = 0;
    matchSettings.gameType = 0;
  }
  if (Clicked(kPracticeList, kLastManStandingSlot)) {
    PlayMenuSound(kSoundMenuRoundButtonOn);
    s.deathmatch = 0;
    s.lastManStanding = 1;
    // Must run before FragLimit is read, so that the record gets the limit as it stands for this
    // mode.
    ChooseLastManStanding(s.limits);
    settings.practiceFragLimit = s.limits.FragLimit();
    settings.practiceTimeLimitMinutes = 0;
    matchSettings.gameType = 1;
  }
  if (const int a = ArrowClick(kPracticeList, kBotsSlot, s.botArrows)) {
    PlayMenuSound(kSoundMenuArrowClick);
    // ArrowClick gives -1 for the up arrow, so the sign is turned round to make up mean one more
    // bot.
    s.bots = StepPracticeBots(s.bots, -a);
    settings.practiceBots = static_cast<uint8_t>(s.bots);
  }
  if (const int a = ArrowClick(kPracticeList, kSkillSlot, s.skill)) {
    ClickBotSkill(s.botSkill, a);
    settings.practiceBotSkill = static_cast<uint8_t>(s.botSkill);
  }
  struct DigitArrows {
    size_t slot;
    ArrowHover& hover;
    LimitDigit digit;
  };
  const DigitArrows frags[] = {{kFragTensSlot, s.fragTens, LimitDigit::FragTens},
                               {kFragUnitsSlot, s.fragUnits, LimitDigit::FragUnits}};
  for (const DigitArrows& d : frags)
    if (const int a = ArrowClick(kPracticeList, d.slot, d.hover)) {
      PlayMenuSound(kSoundMenuArrowClick);
      StepLimitDigit(s.limits, d.digit, -a, lastManStanding);
      settings.practiceFragLimit = s.limits.FragLimit();
    }
  const DigitArrows times[] = {{kTimeTensSlot, s.timeTens, LimitDigit::TimeTens},
                               {kTimeUnitsSlot, s.timeUnits, LimitDigit::TimeUnits}};
  for (const DigitArrows& d : times)
    if (const int a = ArrowClick(kPracticeList, d.slot, d.hover)) {
      // The time arrows are not drawn in last man standing, but a rectangle set earlier can still
      // be hit. Such a click makes no sound, and StepLimitDigit is told the mode.
      if (!lastManStanding) PlayMenuSound(kSoundMenuArrowClick);
      StepLimitDigit(s.limits, d.digit, -a, lastManStanding);
      settings.practiceTimeLimitMinutes = s.limits.TimeLimit();
    }
  if (Clicked(kPracticeList, kSpectatorSlot)) {
    // The sound follows the new state and the game is told at once; unlike the bots and limits,
    // this choice is not written to the settings record here.
    s.spectator = s.spectator ? 0 : 1;
    PlayMenuSound(s.spectator ? kSoundMenuRoundButtonOn : kSoundMenuRoundButtonOff);
    if (Game* game = MenuGame()) game->spectatorRequest = static_cast<uint8_t>(s.spectator);
  }
}

// Reads the settings record, not practiceScreen, so a choice counts only once its click handler
// has stored it there. The match settings must be complete before BeginArenaMatch raises the start
// flag.
void MenuSystem::PracticeBeginGame(uint32_t gameType) {
  matchSettings.botSkill = static_cast<uint8_t>(SettingsNumber(settings, SettingsField::PracticeBotSkill));
  matchSettings.bots = static_cast<uint8_t>(SettingsNumber(settings, SettingsField::PracticeBots));
  matchSettings.scoreLimit = static_cast<uint8_t>(SettingsNumber(settings, SettingsField::PracticeFragLimit));
  matchSettings.timeLimit = static_cast<uint8_t>(SettingsNumber(settings, SettingsField::PracticeTimeLimit));
  matchSettings.gameType = gameType;
  // Begin Game has to slide into place again before the screen counts as ready.
  practiceReady = 0;
  BeginArenaMatch(practiceMapIndex);
}
