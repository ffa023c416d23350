/*
 * Steps through the map list by index, passing over maps the given offer excludes. Both directions
 * keep the current index when nothing further is offered.
 */
#include "frontend/map_choice.h"

#include <cstring>
#include <string>

#include "base/log_line.h"
#include "net/lan_server_info.h"

// Strictly less leaves room for the terminator: 31 characters fit a 32-byte field. strnlen also
// bounds the read of an unterminated path.
bool FitsServerInfo(const MapListEntry& map) { return strnlen(map.path, sizeof map.path) < kMapPathBytes; }

bool IsOffered(const MapListEntry& map, MapOffer offer) { return offer == MapOffer::All || FitsServerInfo(map); }

size_t FirstOfferedMap(const std::vector<MapListEntry>& maps, size_t index, MapOffer offer) {
  for (size_t i = index; i < maps.size(); ++i)
    if (IsOffered(maps[i], offer)) return i;
  return kNoMap;
}

size_t PreviousOfferedMap(const std::vector<MapListEntry>& maps, size_t current, MapOffer offer) {
  // An index past the end, kNoMap included, searches back from the last map.
  for (size_t i = current < maps.size() ? current : maps.size(); i-- > 0;)
    if (IsOffered(maps[i], offer)) return i;
  return current;
}

size_t NextOfferedMap(const std::vector<MapListEntry>& maps, size_t current, MapOffer offer) {
  // Catches kNoMap before the + 1 below could wrap it to 0.
  if (current >= maps.size()) return FirstOfferedMap(maps, 0, offer);
  const size_t next = FirstOfferedMap(maps, current + 1, offer);
  return next == kNoMap ? current : next;
}

void LogMapsHostCannotOffer(const std::vector<MapListEntry>& maps) {
  for (const MapListEntry& map : maps)
    if (!FitsServerInfo(map))
      LogLine(("Map path too long to host, left out: " + std::string(map.path, strnlen(map.path, sizeof map.path)))
                  .c_str());
}
