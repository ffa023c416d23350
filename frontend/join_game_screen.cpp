// The join game screen: the LAN servers that answered the browse, a click to join one, and a
// typed address to join directly.
#include <string>

#include "frontend/join_checks.h"
#include "frontend/join_list.h"
#include "frontend/menu_font.h"
#include "frontend/menu_layout.h"
#include "frontend/menu_system.h"
#include "frontend/text_field.h"
#include "game/app_state.h"
#include "game/game.h"
#include "net/net_client.h"
#include "sound/sound_ids.h"

namespace {

constexpr char kEscapeChar = 27;
constexpr size_t kJoinList = 1;
// With five visible rows, the detail rows take slots 5 to 9 and the name rows 10 to 14, right up
// to kOkSlot. More visible rows would need these numbers moved.
constexpr size_t kUpSlot = 0, kInternetSlot = 2, kJoinIpSlot = 3, kRefreshSlot = 4, kDetailSlot = 5, kNameSlot = 10,
                 kOkSlot = 15;
constexpr float kRowStep = 20;
constexpr uint16_t kRowColour = kMenuTextRed, kRowHoverColour = kMenuTextWhite;
constexpr size_t kAddressChars = 15;
constexpr unsigned short kRadioOff = 0, kRadioOn = 1;
constexpr unsigned short kNotJoinableWindow = 0, kMissingMapWindow = 1, kOkButton = 3, kOkButtonLit = 4;

// The type comes from a server's reply, so any value other than 0 and 1 has to give a text as
// well.
const char* GameTypeText(uint8_t type) {
  switch (type) {
    case 0: return "Death Match";
    case 1: return "Last Man Standing";
    default: return "Capture The Orb";
  }
}

// The clickable area of a server name: row 0 spans y 170 to 184 and row 4 spans 250 to 264. The
// start and the step must match nameY in DrawJoinList, or the clicks drift away from the text.
ButtonRect NameRowRect(size_t i) {
  const long y = 170 + 20 * static_cast<long>(i);
  return ButtonRect{420, y, 660, y + 14};
}

// The same for the detail line, which starts at 350 and must match y in DrawJoinList.
ButtonRect DetailRowRect(size_t i) {
  const long y = 350 + 20 * static_cast<long>(i);
  return ButtonRect{50, y, 960, y + 14};
}

// Draws a centred button, lit while hovered, and registers its area. The click itself is handled
// in JoinClicks under the same slot.
void DrawLargeButton(MenuSystem& menu, const char* text, float y, size_t slot) {
  const float x = CenterTextX(text, kMenuTextLarge);
  menu.SetTextButtonRect(text, x, y, kMenuTextLarge, kJoinList, slot);
  if (menu.IsHovered(kJoinList, slot))
    DrawMenuTextLit(text, x, y);
  else
    DrawMenuText(text, x, y, kMenuTextLarge, 0);
}

}  // namespace

// Runs one pass of the screen and returns the menu to show next. The rows are fetched anew each
// pass, and DrawJoinList and JoinClicks get the same array, so a click picks the server that was
// drawn there. Hover colours, the lit OK button and the address verdict are set in JoinClicks and
// show one pass later.
uint32_t MenuSystem::JoinGameScreen() {
  JoinScreenState& s = joinScreen;
  matchSettings.role = kAppStateClient;
  if (typedChars[0] == kEscapeChar) {
    LeaveJoinScreen();
    return kMenuMainMenu;
  }
  DrawMenuText("JOIN GAME", CenterTextX("JOIN GAME", kMenuTextLarge), 30, kMenuTextLarge, 0);
  const bool back = BackButton(834, 710);
  s.lanGamesY = SlideToward(85, s.lanGamesY, 1200, kSlideFromBelow);
  DrawMenuText("LAN GAMES", CenterTextX("LAN GAMES", kMenuTextLarge), s.lanGamesY, kMenuTextLarge, 0);

  // Zeroed, so an entry that GetLanServerEntry cannot fill stays an empty row with joinable 0.
  JoinListRow rows[kJoinListRows] = {};
  // The count is capped at kJoinListRows, the size of rows, which keeps the loop below inside the
  // array.
  s.rowCount = JoinRowCount(GetLanServerCount());
  for (int16_t i = 0; i < s.rowCount; ++i) GetLanServerEntry(i, &rows[i]);
  // The list can shrink between passes: scroll 3 with 8 servers goes back to 0 when only 4 are
  // left.
  s.scroll = ClampJoinScroll(s.scroll, s.rowCount);
  if (s.rowCount == 0) DrawMenuText("No LAN Games Detected", 100, 400, kMenuTextLarge, 0);
  for (size_t i = 0; i < JoinScreenState::kVisibleRows; ++i) {
    SetButtonRect(NameRowRect(i), kJoinList, kNameSlot + i);
    SetButtonRect(DetailRowRect(i), kJoinList, kDetailSlot + i);
  }
  ArrowPair(POINT{580, 135}, 580, 135, kJoinList, kUpSlot, s.arrows);
  DrawJoinList(rows);
  DrawLargeButton(*this, "REFRESH", 490, kRefreshSlot);

  s.internetGamesY = SlideToward(550, s.internetGamesY, 1000, kSlideFromAbove);
  const float internetX = CenterTextX("INTERNET GAMES", kMenuTextLarge);
  DrawMenuText("INTERNET GAMES", internetX, s.internetGamesY, kMenuTextLarge, 0);
  SetTextButtonRect("INTERNET GAMES", internetX - 37, s.internetGamesY, kMenuTextLarge, kJoinList, kInternetSlot);
  if (buttonSprite) buttonSprite->Blt(internetX - 37, s.internetGamesY - 3, s.ipFieldOpen ? kRadioOn : kRadioOff);
  // Runs before JoinClicks, so the address is tested with this pass's typing already in it.
  JoinIpField();

  DrawLargeButton(*this, "JOIN IP", 680, kJoinIpSlot);
  SetTextButtonRect(" OK ", 432, 459, kMenuTextLarge, kJoinList, kOkSlot);
  // Both windows use the same place, so if both flags are set the missing map window covers the
  // other.
  for (const auto& [shown, window] :
       {std::pair{s.notJoinablePopup, kNotJoinableWindow}, std::pair{s.missingMapPopup, kMissingMapWindow}}) {
    if (!shown || !popupSprite) continue;
    popupSprite->Blt(312, 234, window);
    popupSprite->Blt(432, 454, s.okHovered ? kOkButtonLit : kOkButton);
  }
  JoinClicks(rows);
  if (back) {
    LeaveJoinScreen();
    return kMenuMainMenu;
  }
  return kMenuJoinGame;
}

// Draws the headings and the visible part of the list, each server as a name line above and a
// detail line below, in the colours JoinClicks chose on the previous pass.
void MenuSystem::DrawJoinList(const JoinListRow* rows) {
  const JoinScreenState& s = joinScreen;
  DrawMenuText("SERVER", 420, 140, kMenuTextMedium, 0);
  DrawMenuText("GAME TYPE", 50, 320, kMenuTextMedium, 0);
  DrawMenuText("MAP", 320, 320, kMenuTextMedium, 0);
  DrawMenuText("PLAYERS", 670, 320, kMenuTextMedium, 0);
  DrawMenuText("PING", 890, 320, kMenuTextMedium, 0);
  for (size_t i = 0; i < JoinScreenState::kVisibleRows; ++i) {
    const int16_t r = JoinRowIndex(s.scroll, static_cast<int>(i));
    // An index can lie inside the table but past the filled rows: with 3 servers and no scroll,
    // visible rows 3 and 4 are skipped.
    if (r < 0 || r >= s.rowCount) continue;
    const JoinListRow& row = rows[r];
    const long colour = s.rowColours[i];
    const float nameY = 170 + kRowStep * static_cast<float>(i);
    const float y = 350 + kRowStep * static_cast<float>(i);
    DrawMenuText(row.serverName, 420, nameY, kMenuTextSmall, colour);
    DrawMenuText(GameTypeText(row.gameType), 50, y, kMenuTextSmall, colour);
    DrawMenuText(row.mapPath, 320, y, kMenuTextSmall, colour);
    DrawMenuText(std::to_string(static_cast<int8_t>(row.players)).c_str(), 700, y, kMenuTextSmall, colour);
    DrawMenuText("/", 730, y, kMenuTextSmall, colour);
    DrawMenuText(std::to_string(row.maximumPlayers).c_str(), 750, y, kMenuTextSmall, colour);
    DrawMenuText(std::to_string(static_cast<int16_t>(row.ping)).c_str(), 890, y, kMenuTextSmall, colour);
  }
}

// Runs the address field while it is open. Once something has been typed, ipTyped keeps the text
// on screen after the field closes.
void MenuSystem::JoinIpField() {
  JoinScreenState& s = joinScreen;
  const TextField field{s.ipText, kAddressChars, &typedChars[0], &eraseFlags[0], true};
  if (s.ipFieldOpen) {
    DrawMenuText("IP: ", 340, 600, kMenuTextSmall, kMenuTextWhite);
    if (typedChars[0] != 0) s.ipTyped = 1;
    RunTextField(field, true, TextFieldCaret{s.caretVisible, caretTime},
                 TextFieldLook{400, 600, kMenuTextMedium, 0, 392, 20});
    return;
  }
  // Drops keys pressed while the field is closed, so they do not turn up in the address when it
  // opens.
  ClearTextFieldInput(field);
  if (s.ipTyped) DrawMenuText(s.ipText, 400, 600, kMenuTextMedium, 0);
}

// Handles the clicks of one pass. A JOIN IP click is spread over two passes: the lower part tests
// the address and sets joinRequested, and the upper part acts on it next time. With a valid
// address that next pass fills matchSettings and clears both flags; with an invalid one it shows
// INVALID IP and drops the request.
void MenuSystem::JoinClicks(const JoinListRow* rows) {
  JoinScreenState& s = joinScreen;
  if (s.joinIpHovered) {
    const char* verdict = s.ipValid ? "VALID IP" : "INVALID IP";
    DrawMenuText(verdict, CenterTextX(verdict, kMenuTextMedium), 640, kMenuTextMedium, 0);
    if (!s.ipValid) s.joinRequested = 0;
  }
  uint32_t address = 0;
  // The text is parsed again because JoinIpField may have changed it since ipValid was set.
  if (s.joinRequested && s.ipValid && ReadJoinAddress(s.ipText, &address)) {
    matchSettings.hostAddress = address;
    matchSettings.startFlag = 1;
    s.joinRequested = s.ipValid = 0;
  }
  if (const int a = ArrowClick(kJoinList, kUpSlot, s.arrows)) {
    PlayMenuSound(kSoundMenuArrowClick);
    s.ipFieldOpen = 0;
    s.scroll = a < 0 ? ScrollJoinListUp(s.scroll) : ScrollJoinListDown(s.scroll, s.rowCount);
  }
  for (size_t i = 0; i < JoinScreenState::kVisibleRows; ++i) {
    const bool hovered = IsHovered(kJoinList, kNameSlot + i) || IsHovered(kJoinList, kDetailSlot + i);
    s.rowColours[i] = hovered ? kRowHoverColour : kRowColour;
    const int16_t r = JoinRowIndex(s.scroll, static_cast<int>(i));
    if (hovered && click && r >= 0) {
      // A copy, because JoinRow clears mapPresent in the row it gets and rows is const.
      JoinListRow row = rows[r];
      JoinRow(row);
    }
  }
  if (Clicked(kJoinList, kInternetSlot)) {
    PlayMenuSound(s.ipFieldOpen ? kSoundMenuRoundButtonOff : kSoundMenuRoundButtonOn);
    s.ipFieldOpen = s.ipFieldOpen ? 0 : 1;
  }
  s.joinIpHovered = IsHovered(kJoinList, kJoinIpSlot) ? 1 : 0;
  if (s.joinIpHovered) {
    // Tested on hover, before any click, so that the verdict can be shown while the cursor rests
    // on the button.
    s.ipValid = ReadJoinAddress(s.ipText, &address) ? 1 : 0;
    if (click) {
      PlayMenuSound(s.ipValid ? kSoundMenuBeginGame : kSoundMenuInvalidIp);
      s.joinRequested = 1;
    }
  }
  if (Clicked(kJoinList, kRefreshSlot))
    if (NetClient* client = MenuNetClient()) client->StartBrowsing();
  s.okHovered = IsHovered(kJoinList, kOkSlot) ? 1 : 0;
  if (s.okHovered && click) s.notJoinablePopup = s.missingMapPopup = 0;
}

// Starts joining the clicked server if it passes three tests in turn: a matching version, a local
// copy of its map and a usable address. The first two open a window when they fail.
void MenuSystem::JoinRow(JoinListRow& row) {
  JoinScreenState& s = joinScreen;
  if (!row.joinable) {
    s.notJoinablePopup = 1;
    return;
  }
  Game* game = MenuGame();
  // Without a game there is no map list to check against, so the map counts as missing.
  if (!game || !IsLocalMap(row.mapPath, game->mapList)) {
    row.mapPresent = 0;
    s.missingMapPopup = 1;
  }
  if (!row.mapPresent || row.serverAddress == 0) return;
  matchSettings.startFlag = 1;
  matchSettings.hostAddress = row.serverAddress;
  if (NetClient* client = MenuNetClient()) client->Stop();
}

// Closes the field and the windows and drops a pending request. Both titles go back outside the
// 768-pixel-high screen, one below and one above, so they slide in again on the next visit. The
// typed address and the scroll are kept.
void MenuSystem::LeaveJoinScreen() {
  JoinScreenState& s = joinScreen;
  s.ipFieldOpen = 0;
  s.joinRequested = 0;
  s.notJoinablePopup = s.missingMapPopup = 0;
  s.lanGamesY = 768;
  s.internetGamesY = -30;
}
