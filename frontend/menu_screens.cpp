// The simple screens: Game Options, Quit, the shared BACK button, and the host, join, practice
// and player-options screens, each a sliding title and BACK for now.
#include "frontend/menu_font.h"
#include "frontend/menu_layout.h"
#include "frontend/menu_system.h"
#include "frontend/settings_file.h"
#include "platform/window.h"

namespace {

constexpr char kEscapeChar = 27;
constexpr float kTitleX = 200, kTitleY = 0;
constexpr float kPlaceholderTitleY = 100;  // below the screen border
constexpr float kTitleStartX = 1024;
constexpr long kTitleSpeed = 1200;  // px/s
constexpr float kBackX = 640, kBackY = 560;

}  // namespace

// The BACK text sits 2 px below its rectangle.
bool MenuSystem::BackButton(float x, float y) {
  constexpr float kTextDrop = 2;
  SetTextButtonRect("BACK", x, y, kMenuTextLarge, 0, kBackButtonSlot);
  const bool hovered = IsHovered(0, kBackButtonSlot);
  if (hovered)
    DrawMenuTextLit("BACK", x, y + kTextDrop);
  else
    DrawMenuText("BACK", x, y + kTextDrop, kMenuTextLarge, 0);
  return hovered && click;
}

uint32_t MenuSystem::GameOptionsScreen() {
  DrawMenuText("GAME OPTIONS", kTitleX, kTitleY, kMenuTextLarge, 0);
  DrawMenuText("BACK", kBackX, kBackY, kMenuTextLarge, 0);
  SetTextButtonRect("BACK", kBackX, kBackY, kMenuTextLarge, 0, kBackButtonSlot);
  return IsHovered(0, kBackButtonSlot) && click ? kMenuMainMenu : kMenuGameOptions;
}

void MenuSystem::QuitScreen() {
  Shutdown();
  plat::PostQuitMessage(0);
}

// The screen's title slides in from the right on panel position 0; BACK or Esc goes back to the
// main menu, saving the settings on the screens that change them.
uint32_t MenuSystem::PlaceholderScreen(const char* title, uint32_t self, bool saves) {
  float& titleX = panelPositions[0];
  titleX = SlideToward(kTitleX, titleX, kTitleSpeed, kSlideFromRight);
  DrawMenuText(title, titleX + slideOutOffset, kPlaceholderTitleY, kMenuTextLarge, 0);
  const bool back = BackButton(kBackX, kBackY);
  if (!back && typedChars[0] != kEscapeChar) return self;
  if (saves) SaveSettingsFile(&settings);
  titleX = kTitleStartX;
  return kMenuMainMenu;
}

uint32_t MenuSystem::JoinGameScreen() { return PlaceholderScreen("JOIN GAME", kMenuJoinGame, false); }
uint32_t MenuSystem::HostGameScreen() { return PlaceholderScreen("HOST GAME", kMenuHostGame, true); }
uint32_t MenuSystem::PracticeScreen() { return PlaceholderScreen("PRACTICE", kMenuPractice, true); }
uint32_t MenuSystem::PlayerOptionsScreen() { return PlaceholderScreen("PLAYER OPTIONS", kMenuPlayerOptions, true); }
