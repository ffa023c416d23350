// What the shell calls of the network peers: the two global peers, their start-up settings
// and the match's network steps.
#pragma once
#include <cstdint>

#include "net/net_client.h"
#include "net/net_server.h"

namespace netdefaults {

// The server sends its state blob so rarely that in practice only browse replies carry it;
// the client repeats its own every five seconds.
constexpr uint32_t kServerStateBlobIntervalMs = 500000000;
constexpr uint32_t kClientStateBlobIntervalMs = 5000;
constexpr uint16_t kNetVersion = 4019;

}  // namespace netdefaults

class Game;
extern NetServer TheNetServer;
extern NetClient TheNetClient;

// The host's and the client's network steps of a match frame.
void HostProcessNetwork(Game& game);
void ClientProcessNetwork(Game& game, void (*advanceLoadScreen)());
