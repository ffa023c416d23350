/*
 * Builds the map list by reading only the header of each file in the map folder, and picks the map
 * that follows a given path. ListMaps leaves out a file whose entry cannot be read and goes on, so
 * the list may be empty. NextMapPath finds the current map by comparing its path text with the
 * entries.
 */
#include "game/maps/map_list.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "base/log_line.h"
#include "game/maps/map_header.h"
#include "platform/files.h"

namespace {

// unique_ptr does not call its deleter for a null pointer, so a failed open never reaches fclose.
struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};

// Cuts the text to size - 1 characters to keep room for the terminator; size must be at least 1,
// or the subtraction wraps.
void CopyText(char* out, size_t size, std::string_view text) {
  size_t n = std::min(text.size(), size - 1);
  std::memcpy(out, text.data(), n);
  out[n] = 0;
}

}  // namespace

bool ReadMapListEntry(const char* fileName, MapListEntry* entry) {
  const std::string path = std::string(kMapPathPrefix) + fileName;
  // The path field's 42 bytes hold 41 characters and the terminator; the prefix takes 6, so a file
  // name may have up to 35.
  if (path.size() >= sizeof entry->path) {
    LogLine(("Map name too long, skipped: " + path).c_str());
    return false;
  }
  std::unique_ptr<FILE, FileCloser> file(plat::OpenFile(path, "rb"));
  if (!file) return false;
  uint8_t buffer[kMapHeaderBytes];
  if (CheckMapHeader(file.get(), buffer) != kMapHeaderValid) return false;
  MapHeader header;
  std::string error;
  // The same bytes have just passed this check, so its result is not tested; the call is here to
  // fill the header. The entry is written only from this point on, so a refused file leaves it
  // unchanged.
  CheckMapHeaderBytes(buffer, &header, &error);
  CopyText(entry->path, sizeof entry->path, path);
  CopyText(entry->name, sizeof entry->name, header.name);
  std::snprintf(entry->minPlayers, sizeof entry->minPlayers, "%d", header.minPlayers);
  std::snprintf(entry->maxPlayers, sizeof entry->maxPlayers, "%d", header.maxPlayers);
  entry->listFlag = header.listFlag;
  return true;
}

std::vector<MapListEntry> ListMaps() {
  std::vector<MapListEntry> maps;
  for (const std::string& name : plat::ListFiles(kMapFolder, "*.hxm")) {
    MapListEntry entry;
    if (ReadMapListEntry(name.c_str(), &entry)) maps.push_back(entry);
  }
  return maps;
}

// With maps a, b and c, b gives c, while c and an unknown path both give a. An empty list gives
// current back.
std::string NextMapPath(const std::vector<MapListEntry>& maps, std::string_view current) {
  if (maps.empty()) return std::string(current);
  // The last entry is not compared because it has no successor; it falls through to the first map.
  for (size_t i = 0; i + 1 < maps.size(); ++i)
    if (current == maps[i].path) return maps[i + 1].path;
  return maps.front().path;
}
