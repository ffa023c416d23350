/*
 * Turns key presses and typed characters into menu, console and state changes. A key press acts
 * through the key table first and then goes on to the typed codes and the orb sequence, except
 * F12, which returns at once. A typed character is stored for the console and the menu, unless it
 * is the Esc that ends the splash.
 */
#include "app/game_keys.h"

#include "app/message_pumps.h"
#include "app/orb_code.h"
#include "app/shell_state.h"
#include "frontend/chat_console.h"
#include "frontend/loading_screens.h"
#include "frontend/menu_system.h"
#include "game/game.h"
#include "platform/messages.h"

namespace {

constexpr char kEscapeChar = 27;

void OnEscape(Game& game) {
  uint32_t s = game.AppState;
  // In a windowed match Esc also toggles the input capture, in addition to the one console step
  // below.
  if (game.engine.IsWindowedMode() && s != kAppStatePregame && s != kAppStateSplash && s != kAppStateMenu &&
      IsLoadScreenIdle())
    game.input.SetCapture(!game.input.IsCaptured());
  // One press undoes one thing: an open chat input first, then a shown scoreboard, and with
  // neither up the return-to-menu dialog toggles.
  if (TheChatConsole.IsChatInputOpen())
    TheChatConsole.ToggleChatInput();
  else if (TheChatConsole.IsScoreboardShown())
    TheChatConsole.SetScoreboard(ConsoleScreen::kToggleScoreboard);
  else
    TheChatConsole.returnToMenuDialog = !TheChatConsole.returnToMenuDialog;
}

// Esc typed in the splash ends it at once.
void EndSplash(Game& game) {
  game.engine.UnloadAllTexturePalettes();
  game.engine.ReleaseAllSprites();
  game.engine.RemoveLayer(0, 0);
  game.AppState = kAppStateMenu;
  game.engine.ClearBackRender(0, 0, 0);
  MenuNeedsInit = 1;
}

}  // namespace

void HandleGameKeyDown(Game& game, int key) {
  switch (key) {
    case VK_BACK:
    case VK_DELETE:
      for (uint32_t& flag : TheMenuSystem.eraseFlags) flag = 1;
      break;
    case VK_TAB:
      if (!TheChatConsole.returnToMenuDialog) TheChatConsole.SetScoreboard(ConsoleScreen::kToggleScoreboard);
      break;
    case VK_RETURN: TheChatConsole.enterFlag = 1; break;
    case VK_ESCAPE: OnEscape(game); break;
    case VK_F12: RequestQuit(); return;
  }
  game.HandleTypedCode(key);
  AdvanceOrbCode(key, game.AppState);
}

void HandleGameChar(Game& game, char c) {
  TheChatConsole.pendingChar = c;
  TheMenuSystem.typedChars[0] = static_cast<uint8_t>(c);
  if (c == kEscapeChar && game.AppState == kAppStateSplash) {
    EndSplash(game);
    return;
  }
  // Slot 0 was filled before the splash check, so an Esc that ends the splash leaves slots 1 to 5
  // as they were.
  for (int i = 1; i < 6; ++i) TheMenuSystem.typedChars[i] = static_cast<uint8_t>(c);
  if (game.localMech) TheChatConsole.HandleChatInput();
}
