/*
 * Turns the network client's found servers into rows for the join screen. Each raw reply is
 * decoded into a LanServerInfo before its fields are copied. Rows are filled on request and
 * nothing is kept here between calls.
 */
#include "frontend/join_list.h"

#include <cstring>

#include "frontend/menu_system.h"
#include "game/protocol/match_network.h"
#include "net/lan_server_info.h"
#include "net/net_client.h"

namespace {

// Cuts to the target's size and always terminates: a 20-character text leaves 15 in serverName.
template <size_t N>
void CopyText(char (&to)[N], const char* from) {
  const size_t n = strnlen(from, N - 1);
  std::memcpy(to, from, n);
  to[n] = '\0';
}

}  // namespace

int16_t GetLanServerCount() {
  NetClient* client = MenuNetClient();
  return client ? client->FoundServerCount() : 0;
}

uint32_t GetLanServerEntry(int16_t index, JoinListRow* row) {
  NetClient* client = MenuNetClient();
  if (!client) return 0;
  FoundServer found;
  const uint32_t result = client->GetFoundServer(&found, index);
  if (result == 0) return 0;
  LanServerInfo info;
  // Limits the reported length to the buffer, so decoding cannot read past the payload.
  const uint32_t length = found.length < sizeof found.payload ? found.length : sizeof found.payload;
  const bool whole = ReadLanServerInfo(found.payload, length, &info);
  if (!whole) info = LanServerInfo{};
  CopyText(row->serverName, info.serverName);
  CopyText(row->mapPath, info.mapPath);
  row->gameType = info.gameType;
  row->ping = info.listValue;
  row->players = info.playerCount;
  row->maximumPlayers = info.maxPlayers;
  row->serverAddress = found.address;
  row->joinable = whole && info.netVersion == netdefaults::kNetVersion ? 1 : 0;
  row->mapPresent = 1;
  return result;
}
