// The program's global objects, built by static initialisation before WinMain runs, in this
// order (one translation unit keeps it), and destroyed in the reverse order at exit: the
// peers go before the game whose frames they feed.
#include "app/globals.h"

#include "game/game.h"
#include "game/protocol/match_network.h"

Game TheGame;
NetServer TheNetServer;
NetClient TheNetClient;
