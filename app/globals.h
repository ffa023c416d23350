// The program's global objects, built by static initialisation before WinMain runs.
#pragma once

class Game;
extern Game TheGame;
