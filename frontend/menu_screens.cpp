// The simple screens (Game Options, Quit) and the widgets the other screens share: BACK and
// the arrow pairs.
#include "engine/veldrakon.h"
#include "frontend/menu_font.h"
#include "frontend/menu_layout.h"
#include "frontend/menu_system.h"
#include "platform/window.h"

namespace {

constexpr float kTitleX = 200, kTitleY = 0;
constexpr float kBackX = 640, kBackY = 560;
constexpr long kArrowSpacing = 15;  // px from the up arrow to the down arrow
constexpr unsigned short kArrowUp = 2, kArrowDown = 3, kArrowUpLit = 4, kArrowDownLit = 5;

}  // namespace

bool MenuSystem::BackButton(float x, float y, float textDrop) {
  // The rectangle is set before the hover test so that a sliding button is tested at its present
  // place. textDrop moves only the drawn text, not the rectangle.
  SetTextButtonRect("BACK", x, y, kMenuTextLarge, 0, kBackButtonSlot);
  const bool hovered = IsHovered(0, kBackButtonSlot);
  if (hovered)
    DrawMenuTextLit("BACK", x, y + textDrop);
  else
    DrawMenuText("BACK", x, y + textDrop, kMenuTextLarge, 0);
  return hovered && click;
}

void MenuSystem::ArrowPair(POINT rectangle, float spriteX, float spriteY, size_t list, size_t upSlot,
                           ArrowHover& hover) {
  SetArrowButtonRect(rectangle.x, rectangle.y, list, upSlot);
  SetArrowButtonRect(rectangle.x, rectangle.y + kArrowSpacing, list, upSlot + 1);
  if (buttonSprite) {
    buttonSprite->Blt(spriteX, spriteY, hover.up ? kArrowUpLit : kArrowUp);
    buttonSprite->Blt(spriteX, spriteY + static_cast<float>(kArrowSpacing), hover.down ? kArrowDownLit : kArrowDown);
  }
  // The flags serve one drawing, so ArrowClick has to set them again each frame for an arrow to
  // stay lit.
  hover = ArrowHover{};
}

// Gives -1 for a click on the up arrow, 1 for the down arrow and 0 otherwise. It relies on
// ArrowPair putting the down arrow in the slot after the up arrow, and marks the hovered arrow
// even without a click.
int MenuSystem::ArrowClick(size_t list, size_t upSlot, ArrowHover& hover) {
  if (IsHovered(list, upSlot)) {
    hover.up = 1;
    return click ? -1 : 0;
  }
  if (IsHovered(list, upSlot + 1)) {
    hover.down = 1;
    return click ? 1 : 0;
  }
  return 0;
}

uint32_t MenuSystem::GameOptionsScreen() {
  DrawMenuText("GAME OPTIONS", kTitleX, kTitleY, kMenuTextLarge, 0);
  DrawMenuText("BACK", kBackX, kBackY, kMenuTextLarge, 0);
  SetTextButtonRect("BACK", kBackX, kBackY, kMenuTextLarge, 0, kBackButtonSlot);
  return IsHovered(0, kBackButtonSlot) && click ? kMenuMainMenu : kMenuGameOptions;
}

void MenuSystem::QuitScreen() {
  // Shutdown clears built, so running this again on a later frame does not unload the engine's
  // resources a second time.
  Shutdown();
  plat::PostQuitMessage(0);
}
