// The main menu: seven items sliding to their lines, the hover and selection sounds, and the
// lost-connection popup.
#include <cstring>

#include "base/log_line.h"
#include "engine/veldrakon.h"
#include "frontend/menu_font.h"
#include "frontend/menu_layout.h"
#include "frontend/menu_system.h"
#include "game/game.h"
#include "net/net_client.h"
#include "platform/window.h"
#include "sound/sound_ids.h"

namespace {

constexpr char kEscapeChar = 27;
constexpr size_t kOkSlot = 15;
// The OK button's hover flag sits just past the items' in MainMenuHovered; its rectangle has a
// slot of its own, 15 in group 1.
constexpr size_t kOkHover = kMainMenuItems;
constexpr size_t kGameOptionsItem = 4, kQuitItem = 6;
constexpr int kMinimise = 6;

enum class Axis { X, Y };

struct MainMenuItem {
  const char* text;
  float line;  // its y
  Axis sliding;
  float start;
  long speed;  // px/s
  long mode;
  uint32_t result;
};

// The vertical starts are chosen against the lines so those items travel nearly the same way: Join
// Game 768 - 234 = 534 pixels, Quit 504 + 40 = 544, about 0.85 s at 640 a second. Game Options
// returns the main menu as its result because its action leaves for the settings dialog.
constexpr MainMenuItem kItems[kMainMenuItems] = {
    {"Join Game", 234, Axis::Y, 768, 640, kSlideFromBelow, kMenuJoinGame},
    {"Host Game", 279, Axis::Y, -265, 640, kSlideFromAbove, kMenuHostGame},
    {"Practice Session", 324, Axis::X, -832, 1200, kSlideFromLeft, kMenuPractice},
    {"Player Options", 369, Axis::X, 1257, 1200, kSlideFromRight, kMenuPlayerOptions},
    {"Game Options", 414, Axis::X, -752, 1200, kSlideFromLeft, kMenuMainMenu},
    {"Credits", 459, Axis::Y, 993, 640, kSlideFromBelow, kMenuCredits},
    {"Quit", 504, Axis::Y, -40, 640, kSlideFromAbove, kMenuQuit},
};

void ResetItemPositions() {
  for (size_t i = 0; i < kMainMenuItems; ++i) MainMenuItemPos[i] = kItems[i].start;
}

// Back to the pre-game dialog: the main loop shows it again once AppState is 0.
void LeaveForSettingsDialog(MenuSystem& menu) {
  Game* game = MenuGame();
  if (game) game->AppState = kAppStatePregame;
  // Runs even without a game; only the window and device steps below need one.
  menu.Shutdown();
  if (!game) return;
  HWND window = game->engine.GetHwnd();
  game->engine.DeactivateDevice();
  game->engine.SetDbgWnd(LogWindow);
  plat::ShowWindow(window, kMinimise);
}

}  // namespace

// Items without a case here, such as Credits, work through their table result alone.
void MenuSystem::ActOnMainMenuItem(size_t item) {
  switch (item) {
    case 0:
      if (NetClient* client = MenuNetClient()) {
        client->Start();
        client->StartBrowsing();
      }
      break;
    case 1:
      hostPreviewCamera[0] = -600;
      hostPreviewCamera[1] = -475;
      break;
    case 2:
      practicePreviewCamera[0] = -600;
      practicePreviewCamera[1] = -475;
      break;
    case kGameOptionsItem: LeaveForSettingsDialog(*this); break;
    default: break;
  }
}

uint32_t MenuSystem::MainMenuScreen() {
  // Returns at once, before anything is drawn, because the menu has just been shut down.
  if (typedChars[0] == kEscapeChar) {
    LeaveForSettingsDialog(*this);
    return kMenuGameOptions;
  }
  for (size_t i = 0; i < kMainMenuItems; ++i) {
    const MainMenuItem& item = kItems[i];
    float x = CenterTextX(item.text, kMenuTextLarge);
    float y = item.line;
    // A reference, so the position carries over to the next frame. Only the sliding coordinate is
    // replaced; the other stays at its resting value.
    float& sliding = MainMenuItemPos[i];
    sliding = SlideToward(item.sliding == Axis::X ? x : y, sliding, item.speed, item.mode);
    (item.sliding == Axis::X ? x : y) = sliding;
    DrawMenuText(item.text, x, y, kMenuTextLarge, 0);
    // Set anew each frame so the clickable area follows the text while it slides.
    SetTextButtonRect(item.text, x, y, kMenuTextLarge, 0, i);
    if (buttonSprite) {
      // Shows the hover found on the previous frame, as this frame's is worked out further down.
      const unsigned short frame = MainMenuHovered[i] ? 1 : 0;
      buttonSprite->Blt(x - 37, y, frame);
      // Allows 40 pixels a character: the right-hand button of "Quit" stands 160 to the right of
      // x.
      buttonSprite->Blt(x + 40.f * static_cast<float>(std::strlen(item.text)), y, frame);
    }
  }
  SetTextButtonRect(" OK ", 432, 459, kMenuTextLarge, 1, kOkSlot);
  // While the popup is up the items' hover and clicks are not looked at, so only OK responds.
  if (lostConnectionPopup) {
    if (popupSprite) {
      popupSprite->Blt(312, 234, 2);
      popupSprite->Blt(432, 454, MainMenuHovered[kOkHover] ? 4 : 3);
    }
  } else {
    size_t hovered = kMainMenuItems;
    // The first match wins, so at most one item is hovered even if rectangles overlap during the
    // slide.
    for (size_t i = 0; i < kMainMenuItems && hovered == kMainMenuItems; ++i)
      if (IsHovered(0, i)) hovered = i;
    for (size_t i = 0; i < kMainMenuItems; ++i) {
      MainMenuHovered[i] = i == hovered;
      // Leaving an item rearms its sound, which otherwise plays once per hover.
      if (i != hovered) MainMenuHoverSoundPlayed[i] = 0;
    }
    if (hovered < kMainMenuItems) {
      if (!MainMenuHoverSoundPlayed[hovered]) {
        PlayMenuSound(kSoundMenuHighlight);
        MainMenuHoverSoundPlayed[hovered] = 1;
      }
      if (click) {
        if (hovered != kQuitItem) PlayMenuSound(kSoundMenuMainSelection);
        // Done before acting, so the items slide in afresh on the next visit.
        ResetItemPositions();
        ActOnMainMenuItem(hovered);
        return kItems[hovered].result;
      }
    }
  }
  MainMenuHovered[kOkHover] = IsHovered(1, kOkSlot);
  if (MainMenuHovered[kOkHover] && click) lostConnectionPopup = 0;
  return kMenuMainMenu;
}
