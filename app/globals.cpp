// The program's global objects, built by static initialisation before WinMain runs, in this
// order (one translation unit keeps it), and destroyed in the reverse order at exit: the
// peers go before the game whose frames they feed.
#include "app/globals.h"

#include "frontend/splash.h"
#include "game/game.h"
#include "game/protocol/match_network.h"

Game TheGame;
namespace {
// The start-up splash's groups are the first ids drawn from the engine, before any is loaded.
const bool splashIdsDrawn = (DrawSplashGroupIds(TheGame.engine), true);
}  // namespace
NetServer TheNetServer;
NetClient TheNetClient;
