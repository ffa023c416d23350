// The host and practice screens' choice of arena from Game's map list. A hosted map's path
// travels in the 32-byte field of the server information, so the host offers only the maps
// whose path fits it: any other could be joined by no one.
#pragma once
#include <cstddef>
#include <vector>

#include "game/maps/map_list.h"

enum class MapOffer { All, Hostable };

constexpr size_t kNoMap = static_cast<size_t>(-1);

bool FitsServerInfo(const MapListEntry& map);
bool IsOffered(const MapListEntry& map, MapOffer offer);
// The first offered map at or after index; kNoMap when there is none.
size_t FirstOfferedMap(const std::vector<MapListEntry>& maps, size_t index, MapOffer offer);
// The offered map before or after the current one; the current one at either end (no wrap).
size_t PreviousOfferedMap(const std::vector<MapListEntry>& maps, size_t current, MapOffer offer);
size_t NextOfferedMap(const std::vector<MapListEntry>& maps, size_t current, MapOffer offer);
// Logs each map the host leaves out.
void LogMapsHostCannotOffer(const std::vector<MapListEntry>& maps);
