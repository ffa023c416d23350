// The game object, built by static initialisation before WinMain runs. The network peers and
// the menu are plain data until they start, so they need no place in this order.
#include "game/globals.h"

#include "game/game.h"

Game TheGame;
