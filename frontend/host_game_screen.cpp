// The host game screen: game type, arena, players, bots and their skill, the server name, and
// Begin Game, which hands the hosted match and its browse answer over.
#include "base/frame_clock.h"
#include "frontend/host_server_info.h"
#include "frontend/menu_font.h"
#include "frontend/menu_layout.h"
#include "frontend/menu_system.h"
#include "frontend/text_field.h"
#include "game/app_state.h"
#include "game/game.h"
#include "game/protocol/match_network.h"
#include "net/net_client.h"
#include "net/net_packet.h"
#include "net/net_server.h"
#include "sound/sound_ids.h"

namespace {

// Escape as it arrives in typedChars; both it and the Back button leave for the main menu through
// LeaveArenaScreen.
constexpr char kEscapeChar = 27;
constexpr size_t kHostList = 2;
constexpr size_t kDeathmatchSlot = 0, kLastManStandingSlot = 1, kServerNameSlot = 3, kBotsSlot = 6, kSkillSlot = 8,
                 kPlayersSlot = 19;
constexpr size_t kServerNameChars = 13;
constexpr size_t kServerNameInput = 5;  // the sixth typed byte and erase flag
constexpr float kBeginGameY = 620;
constexpr double kFirstVisitLeadSeconds = 5;
// Indexed by bot skill, one x per level name. HostGameScreen limits the index to kMostBotSkill, so
// raising that limit needs an entry here too.
constexpr float kSkillNameX[] = {700, 750, 730, 750, 730, 740};
constexpr unsigned short kRadioOff = 0, kRadioOn = 1;

// A number of two or more digits starts at wideX, further left: for Max Players, 9 is drawn at 140
// and 10 at 120.
void DrawCount(int value, float x, float wideX, float y) {
  const std::string text = std::to_string(value);
  DrawMenuText(text.c_str(), value <= 9 ? x : wideX, y, kMenuTextMedium, 0);
}

}  // namespace

// Runs one pass of the screen and returns the menu to show next. Drawing comes before the click
// handling, so a changed count or skill appears on the following pass.
uint32_t MenuSystem::HostGameScreen() {
  HostScreenState& s = hostScreen;
  const float so = slideOutOffset;
  // The stored settings are read on the first visit only. After that hostScreen holds the working
  // counts, and HostCountClicks writes each change back.
  if (!s.visited) {
    s.visited = true;
    s.counts.maximumPlayers = static_cast<int8_t>(SettingsNumber(settings, SettingsField::HostMaxPlayers));
    s.counts.bots = static_cast<int8_t>(SettingsNumber(settings, SettingsField::HostBots));
    s.botSkill = static_cast<int8_t>(SettingsNumber(settings, SettingsField::HostBotSkill));
    // Both map timers start five seconds in the past, so a wait measured from them against
    // GameTime has already run that long.
    s.map.reloadTime = s.map.hintBlinkTime = GameTime - kFirstVisitLeadSeconds;
    if (Game* game = MenuGame()) LogMapsHostCannotOffer(game->mapList);
  }
  if (Game* game = MenuGame()) {
    // The chosen map is checked on each pass, because the list or the index may have changed since
    // the last one. The size test has to come first, as it guards the indexing after it.
    if (hostMapIndex >= game->mapList.size() || !IsOffered(game->mapList[hostMapIndex], MapOffer::Hostable))
      hostMapIndex = FirstOfferedMap(game->mapList, 0, MapOffer::Hostable);
  }
  matchSettings.role = kAppStateHost;
  if (typedChars[0] == kEscapeChar) {
    LeaveArenaScreen(hostReady);
    return kMenuMainMenu;
  }
  const bool back = DrawArenaHeader({"HOST GAME", 1600, kHostList, s.deathmatch, s.lastManStanding});

  DrawMenuText("Server Name", 120 - so, 360, kMenuTextMedium, 0);
  SetTextButtonRect("Server Name", 83 - so, 360, kMenuTextMedium, kHostList, kServerNameSlot);
  if (buttonSprite) buttonSprite->Blt(83 - so, 355.f, s.nameFieldActive ? kRadioOn : kRadioOff);
  // The first typed byte is the one tested: the sixth holds the same character.
  if (typedChars[0] == 0) typedChars[kServerNameInput] = 0;
  const TextField name{SettingsText(settings, SettingsField::ServerName), kServerNameChars,
                       &typedChars[kServerNameInput], &eraseFlags[kServerNameInput], false};
  // Termination is restored before RunTextField and CopySettingsText handle the name as text.
  KeepTerminated(settings.serverName, sizeof settings.serverName);
  RunTextField(name, s.nameFieldActive != 0, TextFieldCaret{s.caretVisible, caretTime},
               TextFieldLook{390 - so, 362, kMenuTextSmall, kMenuTextWhite, 383 - so, 14});
  // Taken after the field has run, so this pass's typing is included. HostBeginGame puts this copy
  // into the browse answer.
  CopySettingsText(settings, SettingsField::ServerName, serverName, sizeof serverName - 1);

  // A reference, so the new position is stored in panelPositions and the slide goes on from there
  // next pass.
  float& mapLabelX = panelPositions[2];
  mapLabelX = SlideToward(600, mapLabelX, 1000, kSlideFromLeft);
  DrawMenuText("MAP", mapLabelX + so, 90, kMenuTextLarge, 0);
  const MapPanel panel{s.map, hostMapIndex, hostPreviewCamera, hostReady, kHostList, 0, MapOffer::Hostable};
  DrawMapPanel(panel);

  DrawArenaSettingsLabel();
  DrawMenuText("Max Players", 50 - so, 510, kMenuTextMedium, 0);
  DrawCount(s.counts.maximumPlayers, 140 - so, 120 - so, 545);
  ArrowPair(POINT{static_cast<long>(180 - so), 540}, 180 - so, 540, kHostList, kPlayersSlot, s.players);
  DrawMenuText("Number of Bots", 340, 470 + so, kMenuTextMedium, 0);
  DrawCount(s.counts.bots, 460, 440, 510 + so);
  ArrowPair(POINT{500, static_cast<long>(505 + so)}, 500, 505 + so, kHostList, kBotsSlot, s.bots);
  DrawMenuText("Bot Skill Level", 665 + so, 510, kMenuTextMedium, 0);
  // Keeps the table index in range without changing s.botSkill. A stored 200, for example, becomes
  // -56 as int8_t and is drawn as level 0.
  const int8_t skill = s.botSkill >= 0 && s.botSkill <= kMostBotSkill ? s.botSkill : 0;
  DrawMenuText(BotSkillName(skill), kSkillNameX[skill] + so, 545, kMenuTextMedium, 0);
  ArrowPair(POINT{static_cast<long>(910 + so), 540}, 910 + so, 540, kHostList, kSkillSlot, s.skill);

  DrawBeginGame(kHostList, kBeginGameY, hostReady, false);

  // Counts are handled before Begin Game, because HostBeginGame reads them from the settings that
  // HostCountClicks writes.
  HostCountClicks();
  MapPanelClicks(panel);
  if (Clicked(kHostList, kBeginGameSlot)) HostBeginGame();
  // Back was read while the header was drawn but is obeyed last, so other clicks of the same pass
  // still take effect.
  if (back) {
    LeaveArenaScreen(hostReady);
    return kMenuMainMenu;
  }
  return kMenuHostGame;
}

// Applies this pass's clicks to hostScreen, and copies the counts and skill to the settings when
// an arrow changed one of them.
void MenuSystem::HostCountClicks() {
  HostScreenState& s = hostScreen;
  // Sets both flags together so that exactly one game type is lit, and closes the name field. Game
  // type 0 goes with deathmatch and 1 with last man standing.
  auto radio = [&](uint32_t deathmatch, uint32_t gameType) {
    PlayMenuSound(kSoundMenuRoundButtonOn);
    s.deathmatch = deathmatch;
    s.lastManStanding = deathmatch ? 0 : 1;
    s.nameFieldActive = 0;
    matchSettings.gameType = gameType;
  };
  if (Clicked(kHostList, kDeathmatchSlot)) radio(1, 0);
  if (Clicked(kHostList, kLastManStandingSlot)) radio(0, 1);
  if (Clicked(kHostList, kServerNameSlot)) {
    PlayMenuSound(kSoundMenuRoundButtonOn);
    s.nameFieldActive = s.nameFieldActive ? 0 : 1;
  }
  bool changed = false;
  // ArrowClick gives 0 for no click. A negative result raises the value and a positive one lowers
  // it.
  if (const int a = ArrowClick(kHostList, kPlayersSlot, s.players)) {
    PlayMenuSound(kSoundMenuArrowClick);
    a < 0 ? RaiseMaximumPlayers(s.counts) : LowerMaximumPlayers(s.counts);
    changed = true;
  }
  if (const int a = ArrowClick(kHostList, kBotsSlot, s.bots)) {
    PlayMenuSound(kSoundMenuArrowClick);
    a < 0 ? RaiseHostBots(s.counts) : LowerHostBots(s.counts);
    changed = true;
  }
  if (const int a = ArrowClick(kHostList, kSkillSlot, s.skill)) {
    ClickBotSkill(s.botSkill, a);
    changed = true;
  }
  if (!changed) return;
  // All three are stored whichever one changed. The casts to uint8_t mirror the int8_t casts of
  // the first visit, so a value survives the round trip.
  settings.hostMaxPlayers = static_cast<uint8_t>(s.counts.maximumPlayers);
  settings.hostBots = static_cast<uint8_t>(s.counts.bots);
  settings.hostBotSkill = static_cast<uint8_t>(s.botSkill);
}

// Fills the match settings from the stored host settings, starts the match and then publishes its
// browse answer. The answer is built from matchSettings, so it has to come after they are filled,
// and the server is asked for only once BeginArenaMatch has run.
void MenuSystem::HostBeginGame() {
  // With no map to host, the click does nothing: no sound, and the match settings stay as they
  // were.
  if (hostMapIndex == kNoMap) return;
  PlayMenuSound(kSoundMenuBeginGame);
  matchSettings.bots = static_cast<uint8_t>(SettingsNumber(settings, SettingsField::HostBots));
  matchSettings.maximumPlayers = static_cast<uint8_t>(SettingsNumber(settings, SettingsField::HostMaxPlayers));
  matchSettings.botSkill = static_cast<uint8_t>(SettingsNumber(settings, SettingsField::HostBotSkill));
  matchSettings.scoreLimit = static_cast<uint8_t>(SettingsNumber(settings, SettingsField::HostFragLimit));
  matchSettings.timeLimit = static_cast<uint8_t>(SettingsNumber(settings, SettingsField::HostTimeLimit));
  hostReady = 0;
  BeginArenaMatch(hostMapIndex);
  NetClient* client = MenuNetClient();
  // A missing client and a client reporting version 0 both fall back to kNetVersion.
  const uint16_t version = client && client->NetVersion() ? client->NetVersion() : kNetVersion;
  const LanServerInfo info = HostServerInfo(serverName, matchSettings, version);
  uint8_t bytes[kLanServerInfoBytes];
  WriteLanServerInfo(info, bytes);
  if (NetServer* server = MatchServer()) server->SetServerInfo(bytes, sizeof bytes);
}
