// The program's global objects, built by static initialisation before WinMain runs.
#pragma once

class Game;
class NetServer;
class NetClient;
extern Game TheGame;
extern NetServer TheNetServer;
extern NetClient TheNetClient;
