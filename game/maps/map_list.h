// The list of playable maps: one entry per readable file "maps//*.hxm", in directory order.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct MapListEntry {
  char name[32] = {};
  char path[42] = {};  // "maps//<file name>"
  char minPlayers[5] = {};
  char maxPlayers[5] = {};
  uint32_t listFlag = 0;
};

inline constexpr char kMapFolder[] = "maps";
inline constexpr char kMapPathPrefix[] = "maps//";
inline constexpr char kNoMapsText[] = "No maps found in Map directory";

// Fills the entry from the map's header; false when the file cannot be opened, its header is
// refused, or "maps//<name>" does not fit the entry's path (then a log line says so).
bool ReadMapListEntry(const char* fileName, MapListEntry* entry);

// Every map of the folder whose entry can be read, in directory order.
std::vector<MapListEntry> ListMaps();

// ListMaps for the game's start: an empty list is fatal ("No maps found in Map directory"
// in the "ERROR" box, then the program quits).
std::vector<MapListEntry> ScanMapFolder();

// The path of the map after current; the first map's when current is the last or unknown.
std::string NextMapPath(const std::vector<MapListEntry>& maps, std::string_view current);
