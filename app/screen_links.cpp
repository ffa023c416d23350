/*
 * Connects the game to the front end and the network peers by handing out pointers and callbacks,
 * so the linked objects must outlive their use.
 */
#include "app/screen_links.h"

#include "app/globals.h"
#include "app/message_pumps.h"
#include "frontend/chat_console.h"
#include "frontend/loading_screens.h"
#include "frontend/match_panels.h"
#include "frontend/menu_system.h"
#include "game/game.h"
#include "game/protocol/match_network.h"

void LinkScreens(Game& game) {
  game.screens.loading = &MatchLoadingScreens();
  game.screens.console = &TheChatConsole;
  game.screens.panels = &TheMatchPanels;
  game.screens.loadingPump = PumpMessagesWithLoadScreen;
  // The callback holds the game by reference and lets the load screens advance its clock.
  AttachLoadScreens(&game.engine, [&game] { game.Tick(); });
  AttachMenu(&game, &TheNetClient);
  AttachMatchNetwork(&game, &TheNetServer, &TheNetClient);
}
