// The match the world objects act in: the Game whose sectors are made, or null between maps.
#pragma once

class Game;

Game* MatchGame();
