// The browse answer of a hosted match: the server's name, the map, the game type and how many
// play, made when Begin Game is chosen.
#pragma once
#include <cstdint>

#include "game/match_settings.h"
#include "net/lan_server_info.h"

// The map path is cut to the 31 characters the information holds; the players are the bots
// and the host.
LanServerInfo HostServerInfo(const char* serverName, const MatchSettings& match, uint16_t netVersion);
