/*
 * Keeps the join list's scroll within its table and tests a map path or a typed address before the
 * join screen acts on it. The scroll functions work on plain numbers, and the caller stores the
 * result. The map test goes from text checks to the map list and only then to the disk. Nothing is
 * remembered between calls.
 */
#include "frontend/join_checks.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "frontend/dotted_quad.h"
#include "platform/files.h"
#include "platform/socket.h"

int16_t JoinRowCount(int16_t foundServers) { return std::clamp<int16_t>(foundServers, 0, kJoinListRows); }

int16_t ClampJoinScroll(int16_t scroll, int16_t rowCount) {
  // With 8 rows the last scroll is 3, showing rows 3 to 7; with five or fewer it is 0.
  const int16_t last = static_cast<int16_t>(std::max(0, JoinRowCount(rowCount) - kJoinVisibleRows));
  return std::clamp<int16_t>(scroll, 0, last);
}

int16_t ScrollJoinListDown(int16_t scroll, int16_t rowCount) {
  // With 8 rows, scroll 2 moves to 3 because 2 + 5 + 1 is 8; scroll 3 stays.
  const int16_t next =
      scroll + kJoinVisibleRows + 1 <= JoinRowCount(rowCount) ? static_cast<int16_t>(scroll + 1) : scroll;
  return ClampJoinScroll(next, rowCount);
}

int16_t ScrollJoinListUp(int16_t scroll) { return scroll > 0 ? static_cast<int16_t>(scroll - 1) : 0; }

int16_t JoinRowIndex(int16_t scroll, int visibleRow) {
  const int index = scroll + visibleRow;
  return index >= 0 && index < kJoinListRows ? static_cast<int16_t>(index) : -1;
}

namespace {

// Refusing both kinds of slash and the dot names keeps the path from leaving the maps folder.
bool IsBareName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string_view::npos;
}

bool InMapList(std::string_view path, const std::vector<MapListEntry>& maps) {
  return std::any_of(maps.begin(), maps.end(), [&](const MapListEntry& m) {
    // The length is bounded by the array, so an entry that fills it without a terminator is still
    // read within bounds.
    return path == std::string_view(m.path, strnlen(m.path, sizeof m.path));
  });
}

bool IsRegularFile(std::string_view path) {
  std::string error;
  const int fd = plat::OpenRegularFile(plat::ResolvePath(path), nullptr, &error);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

}  // namespace

bool IsLocalMap(const char* mapPath, const std::vector<MapListEntry>& maps) {
  if (!mapPath) return false;
  const std::string_view path(mapPath);
  const std::string_view prefix(kMapPathPrefix);
  if (!path.starts_with(prefix) || !IsBareName(path.substr(prefix.size()))) return false;
  std::string error;
  // The order matters: a file is opened only for a path that the map list already holds.
  return InMapList(path, maps) && plat::CheckDataPath(path, &error) && IsRegularFile(path);
}

bool ReadJoinAddress(const char* text, uint32_t* address) {
  if (!IsValidDottedQuad(text)) return false;
  const uint32_t parsed = plat::ParseInetAddress(text);
  // *address is written only after this test, so a refused text leaves it unchanged.
  if (parsed == plat::kAddressNone || parsed == plat::kAddressAny) return false;
  *address = parsed;
  return true;
}
