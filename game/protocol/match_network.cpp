/*
 * Keeps one shared record of the game and its two peers, which the peer callbacks read because
 * they are handed no game of their own. AttachMatchNetwork fills it; StartGameServer or JoinGame
 * then installs callbacks, stops the opposite peer and starts its own. Once a frame the host or
 * client step sends its state and drains the received queue into the message handlers, the host
 * finishing with a rebuilt snapshot. A lost server or a refused connect only sets flags on the
 * game.
 */
#include "game/protocol/match_network.h"

#include <cstdio>

#include "base/log_line.h"
#include "game/game.h"
#include "game/mechs/mech.h"
#include "game/protocol/dispatchers.h"
#include "game/protocol/mech_messages.h"
#include "net/net_hooks.h"

namespace {

// Each pass takes what waits, but never more than this, so a flood cannot stall a frame.
constexpr int kMaxMessagesPerStep = 256;
constexpr char kHighWaterText[] = "\r\n*********************\r\nNew Max found: %d\r\n*********************\r\n";

struct MatchNetwork {
  Game* game = nullptr;
  NetServer* server = nullptr;
  NetClient* client = nullptr;
  uint32_t hostHighWater = 0;
  uint32_t clientHighWater = 0;
};

MatchNetwork net;

// Logs only a new peak: counts of 3, 2 and 5 log 3 and 5.
void NoteHighWater(uint32_t count, uint32_t& mark) {
  if (count <= mark) return;
  mark = count;
  // The number takes at most 11 characters, sign included, so 16 spare bytes hold it.
  char line[sizeof kHighWaterText + 16];
  std::snprintf(line, sizeof line, kHighWaterText, static_cast<int>(count));
  LogLine(line);
}

void OnClientDropped(const uint32_t* address) {
  if (net.game != nullptr && net.server != nullptr && address != nullptr)
    HostDropPlayer(*net.game, *net.server, *address);
}

void ClientSendPlayerInfo() {
  if (net.game == nullptr || net.client == nullptr) return;
  JoinRequestMessage request;
  request.name = net.game->playerName;
  request.model = net.game->mechModel;
  uint8_t payload[kJoinRequestBytes];
  WriteJoinRequest(request, payload);
  ClientSendAcknowledged(*net.client, GameMessageId::JoinRequest, payload, sizeof payload);
}

void OnServerLost() {
  if (net.game == nullptr) return;
  net.game->ReturnToMenu = 1;
  net.game->connectionLost = 1;
}

// A full host refuses the connect; the player goes back to the menu and hears why.
void OnConnectRejected() { OnServerLost(); }

// Returns its argument so a start result can be shown and passed on in one expression; null means
// no failure and shows nothing.
const char* Shown(const char* text) {
  if (text != nullptr) NetShowErrorBox(text);
  return text;
}

void SendClientState(Game& game, NetClient& client) {
  Mech& mech = *game.localMech;
  MechStateBlock state = StateBlockOf(mech, 0);
  state.commands = game.clientInputWord;
  // The state message goes out with these three zeroed; the input message below carries their real
  // values.
  state.spawned = state.ammunition = state.weapon = 0;
  uint8_t payload[kMechStateBlockBytes];
  WriteMechStateBlock(state, payload);
  ClientSetStateMessage(client, GameMessageId::ClientState, payload, sizeof payload);
  // With unchanged input there is nothing to add to the state message, unless the spawned flag
  // still has to reach the host.
  if (game.clientInputWord == game.previousClientInputWord && mech.spawned == 0) return;
  state = StateBlockOf(mech, 0);
  state.commands = game.clientInputWord;
  WriteMechStateBlock(state, payload);
  ClientSendMessage(client, GameMessageId::ClientInput, payload, sizeof payload);
  // The spawned flag stays, and goes with every frame's input, until the host relays it back:
  // an input that says so and is lost would leave this mech out of play on every other peer.
}

}  // namespace

void AttachMatchNetwork(Game* game, NetServer* server, NetClient* client) {
  net.game = game;
  net.server = server;
  net.client = client;
}

NetServer* MatchServer() { return net.server; }
NetClient* MatchClient() { return net.client; }

const char* StartGameServer() {
  // A server already running keeps its callbacks, and the caller gets null just as after a
  // successful start.
  if (net.server == nullptr || net.server->Started()) return nullptr;
  net.server->SetCallbacks(nullptr, OnClientDropped, nullptr);
  if (net.client != nullptr && net.client->Started()) net.client->Stop();
  return Shown(net.server->Start());
}

const char* JoinGame(uint32_t hostAddress) {
  if (net.client == nullptr) return nullptr;
  net.client->SetCallbacks(nullptr, ClientSendPlayerInfo, OnConnectRejected, nullptr, OnServerLost, nullptr);
  if (net.server != nullptr && net.server->Started()) net.server->Stop();
  // A client already running is kept, so a repeated join only flushes its queue and sets the
  // address again.
  if (!net.client->Started()) {
    if (const char* text = Shown(net.client->Start())) return text;
  }
  // A welcome still queued from an earlier attempt must not start this join.
  net.client->FlushReceived();
  return net.client->SetHostAddress(&hostAddress);
}

void HostProcessNetwork(Game& game) {
  NetServer* server = net.server;
  if (server == nullptr || game.localMech == nullptr) return;
  HostSendOwnUpdates(game, *server);
  NoteHighWater(server->ReceivedCount(), net.hostHighWater);
  for (int i = 0; i < kMaxMessagesPerStep && server->ReceivedCount() != 0; ++i)
    HostHandleMessage(game, *server, ServerReceiveMessage(*server));
  // Comes last so the snapshot is built after this frame's messages have been handled.
  HostRebuildSnapshot(game, *server);
}

void ClientProcessNetwork(Game& game, ProgressCallback advanceLoadScreen) {
  NetClient* client = net.client;
  if (client == nullptr) return;
  if (game.joined != 0) {
    // Returning here leaves received messages queued for a later frame. Before joining, the loop
    // below must still run, since the welcome arrives through it.
    if (game.localMech == nullptr) return;
    SendClientState(game, *client);
  }
  NoteHighWater(client->ReceivedCount(), net.clientHighWater);
  for (int i = 0; i < kMaxMessagesPerStep && client->ReceivedCount() != 0; ++i)
    ClientHandleMessage(game, *client, ClientReceiveMessage(*client), advanceLoadScreen);
}
