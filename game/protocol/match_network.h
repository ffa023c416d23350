// The network side of a match: how the host and a client start their peers, and what each
// does once a frame with the game messages between them.
#pragma once
#include <cstdint>

#include "game/screens.h"
#include "net/net_client.h"
#include "net/net_server.h"

namespace netdefaults {

// The host repeats its snapshot every five seconds, so a client in a quiet match keeps hearing
// from it and does not time it out, and whatever a lost message left wrong there is mended;
// the client repeats its own state as often.
constexpr uint32_t kServerStateBlobIntervalMs = 5000;
constexpr uint32_t kClientStateBlobIntervalMs = 5000;
constexpr uint16_t kNetVersion = ::kNetVersion;

}  // namespace netdefaults

class Game;

// The game and the two peers the match protocol drives; the program attaches its globals once
// before the first match, a test its own.
void AttachMatchNetwork(Game* game, NetServer* server, NetClient* client);
NetServer* MatchServer();
NetClient* MatchClient();

// The host's network start: callbacks installed, the client stopped (one port serves both
// roles), the server started. Null, or the start failure's text (already shown).
const char* StartGameServer();
// The client's network start towards the host: the server stopped, the client started and
// connecting. Null, or the failure's text (already shown).
const char* JoinGame(uint32_t hostAddress);

// The host's and the client's network steps of a match frame; the client hands the callback
// to the match start when the host's welcome arrives.
void HostProcessNetwork(Game& game);
void ClientProcessNetwork(Game& game, ProgressCallback advanceLoadScreen);
