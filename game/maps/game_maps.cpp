// The map list of Game: scanned once at construction, and the next map of a restart.
#include "game/game.h"

void Game::ScanMaps() { mapList = ScanMapFolder(); }

void Game::SelectNextMap() { matchSettings.SetMapFile(NextMapPath(mapList, matchSettings.mapFile)); }

bool Game::RestartMatch() {
  SelectNextMap();
  return StartMatch(matchSettings, screens.loadingPump);
}
