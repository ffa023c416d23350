// Kept apart from the map list so that readers of the list do not pull in the message pumps.
#include "base/quit_request.h"
#include "game/maps/map_list.h"

std::vector<MapListEntry> ScanMapFolder() {
  std::vector<MapListEntry> maps = ListMaps();
  if (maps.empty()) FatalError(kNoMapsText);
  return maps;
}
