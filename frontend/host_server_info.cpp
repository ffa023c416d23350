/*
 * Builds a hosted match's browse answer, copying each text at most one byte short of its field.
 */
#include "frontend/host_server_info.h"

#include <cstring>

LanServerInfo HostServerInfo(const char* serverName, const MatchSettings& match, uint16_t netVersion) {
  LanServerInfo info;
  std::memcpy(info.serverName, serverName, strnlen(serverName, sizeof info.serverName - 1));
  std::memcpy(info.mapPath, match.mapFile, strnlen(match.mapFile, sizeof info.mapPath - 1));
  info.gameType = static_cast<uint8_t>(match.gameType);
  // The added one is the host: three bots give a count of 4.
  info.playerCount = static_cast<uint8_t>(match.bots + 1);
  info.maxPlayers = match.maximumPlayers;
  info.netVersion = netVersion;
  return info;
}
