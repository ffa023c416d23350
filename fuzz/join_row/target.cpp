// Arbitrary browse replies as the join screen meets them: the row made from the found server,
// its texts as the menu font draws them, and the check of the map path the peer names. Every
// text must end within its field, every glyph must be a frame of the font, a short reply must
// not be joinable, and only a listed path can name a local map.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "frontend/join_checks.h"
#include "frontend/join_list.h"
#include "frontend/menu_font.h"
#include "frontend/menu_system.h"
#include "net/lan_server_info.h"
#include "net/net_client.h"

namespace {

constexpr unsigned short kFontFrames = 515;

std::vector<MapListEntry> LocalMaps() {
  MapListEntry entry;
  std::strcpy(entry.path, "maps//Crucible.hxm");
  return {entry};
}

void CheckGlyphs(const char* text, short style) {
  WalkMenuText(text, style, kMenuTextRed, [](unsigned short frame, float) {
    if (frame >= kFontFrames) __builtin_trap();
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<MapListEntry> maps = LocalMaps();
  NetClient client;
  AttachMenu(nullptr, &client);
  FoundServer found;
  found.address = 0x0100007F;
  found.length = static_cast<uint32_t>(size < sizeof found.payload ? size : sizeof found.payload);
  std::memcpy(found.payload, data, found.length);
  client.AddFoundServer(found);
  JoinListRow row{};
  if (GetLanServerEntry(0, &row) == 0) __builtin_trap();
  AttachMenu(nullptr, nullptr);
  if (strnlen(row.serverName, sizeof row.serverName) == sizeof row.serverName) __builtin_trap();
  if (strnlen(row.mapPath, sizeof row.mapPath) == sizeof row.mapPath) __builtin_trap();
  if (row.joinable && size < kLanServerInfoBytes) __builtin_trap();
  CheckGlyphs(row.serverName, kMenuTextSmall);
  CheckGlyphs(row.mapPath, kMenuTextSmall);
  const bool local = IsLocalMap(row.mapPath, maps);
  if (local && std::strcmp(row.mapPath, maps[0].path) != 0) __builtin_trap();
  return 0;
}
