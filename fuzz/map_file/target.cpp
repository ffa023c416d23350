/*
 * Reads arbitrary bytes as a map file and, if they are accepted, creates its objects under three
 * game types.
 */
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/maps/map_features.h"
#include "game/maps/map_objects.h"
#include "game/maps/map_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MapData map;
  std::string error;
  if (ReadMapFile("maps//fuzz.hxm", {data, size}, &map, &error) != 1) return 0;
  // What a read map's object records become in each game type.
  for (uint32_t gameType : {kGameDeathmatch, kGameLastManStanding, kGameCaptureTheOrbType}) {
    // Records reach CreateMapObject only after the whole map passed the check for that game type.
    if (!CheckMapObjects(map, gameType, &error)) continue;
    for (const MapObjectRecord& record : map.objects) CreateMapObject(record, gameType);
  }
  return 0;
}
