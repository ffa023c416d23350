// The map list of Game: scanned once at construction, and the next map of a restart.
#include <cstring>

#include "game/game.h"
#include "game/message_pumps.h"

void Game::ScanMaps() { mapList = ScanMapFolder(); }

void Game::SelectNextMap() {
  const std::string next = NextMapPath(mapList, matchSettings.mapFile);
  std::strncpy(matchSettings.mapFile, next.c_str(), sizeof matchSettings.mapFile - 1);
  matchSettings.mapFile[sizeof matchSettings.mapFile - 1] = 0;
}

void Game::RestartMatch() {
  SelectNextMap();
  StartMatch(matchSettings, PumpMessagesWithLoadScreen);
}
