// The host's side of the game messages: joins, the clients' states and inputs, chat, leaves,
// and the messages its own match sends.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "base/quit_request.h"
#include "formats/bytes/little_endian.h"
#include "game/game.h"
#include "game/input/command_bits.h"
#include "game/kill_texts.h"
#include "game/mechs/mech.h"
#include "game/protocol/dispatchers.h"
#include "game/protocol/mech_messages.h"
#include "net/lan_server_info.h"

namespace {

constexpr int kHostJoinerKind = 2;
constexpr uint8_t kJoinerTeam = 0;
constexpr char kInitPacketError[] = "Error trying to send init packet.";
constexpr char kJoinedText[] = "%s has joined the game";
constexpr uint32_t kBotCommandMask = 0x3FFC070F;

// The most players this match takes, the host and the bots counted.
uint32_t PlayerRoom(const Game& game) {
  const uint32_t chosen = game.matchSettings.maximumPlayers;
  // Zero means no limit was chosen and gives the full network maximum; a larger choice is cut to
  // that maximum.
  return chosen == 0 ? kMaxNetworkPlayers : std::min(chosen, kMaxNetworkPlayers);
}

void Console(Game& game, const std::string& line) {
  if (game.screens.console != nullptr) game.screens.console->AddText(line.c_str(), ConsoleScreen::kAppendTextMode);
}

// The welcome lists the first player-count objects of the list, which are all mechs.
WelcomeMessage BuildWelcome(const Game& game, uint32_t joinerId) {
  WelcomeMessage w;
  w.playerCount = static_cast<uint8_t>(std::min<uint32_t>(game.playerCount, kMaxNetworkPlayers));
  w.mapPath = game.matchSettings.mapFile;
  w.joinerId = joinerId;
  w.team = kJoinerTeam;
  w.gameType = static_cast<uint8_t>(game.matchSettings.gameType);
  const GameObject* o = game.objectList.Head();
  for (uint32_t i = 0; i < w.playerCount && o != nullptr; ++i, o = o->list.next) {
    if (o->kind != kKindMech) {
      // An object of another kind within the player count is reported and left out. recordCount
      // grows only for mechs, so it can end below playerCount.
      FatalError(kInitPacketError);
      continue;
    }
    w.players[w.recordCount++] = PlayerRecordOf(*static_cast<const Mech*>(o));
  }
  return w;
}

void SendWelcome(Game& game, NetServer& server, uint32_t joinerId) {
  // The buffer is shared by all calls of this function and overwritten each time, so the payload
  // must be sent before another welcome is written.
  static uint8_t payload[kMaxMessagePayloadBytes];
  const uint32_t n = WriteWelcome(BuildWelcome(game, joinerId), payload);
  ServerSendAcknowledged(server, GameMessageId::Welcome, payload, n, joinerId);
}

// An update is sent once and the next one replaces it; the one that says a mech has just
// entered play is sent until every client has it, or the mech would stay out of play there.
void SendMechUpdate(NetServer& server, const uint8_t (&payload)[kMechUpdateBytes], bool entry) {
  if (entry)
    ServerSendAcknowledged(server, GameMessageId::MechUpdate, payload, sizeof payload, kToAllClients);
  else
    ServerSendMessage(server, GameMessageId::MechUpdate, payload, sizeof payload, kToAllClients);
}

// Takes a client's place, motion, aim and commands for its own mech. Unlike OnClientInput, it
// passes nothing on to the other clients.
void OnClientState(Game& game, const ReceivedMessage& m) {
  MechStateBlock s;
  if (!ReadMechStateBlock(m.payload, &s)) return;
  Mech* mech = game.FindPlayer(m.sender);
  // The host's own mech is driven locally, so no message may move it.
  if (mech == nullptr || mech == game.localMech) return;
  // Both tests come before the first write, so a dropped message leaves the mech wholly as it was.
  if (!IsPlausiblePlace(game, s.x, s.y) || !IsPlausibleMotion(game, s.velocityX, s.velocityY)) return;
  mech->x = s.x;
  mech->y = s.y;
  mech->velocityX = s.velocityX;
  mech->velocityY = s.velocityY;
  const int32_t aim[2] = {s.aimX, s.aimY};
  mech->SetAimPoint(aim);
  // The old commands must be saved before the new ones replace them, or a change between the two
  // could no longer be seen.
  mech->previousCommands = mech->commands;
  mech->commands = s.commands;
}

void OnJoinRequest(Game& game, NetServer& server, const ReceivedMessage& m) {
  JoinRequestMessage request;
  if (!ReadJoinRequest(m.payload, &request) || !IsValidModel(request.model)) return;
  // A repeated request (its welcome was lost) is answered again, without a second mech.
  if (game.FindPlayer(m.sender) != nullptr) {
    SendWelcome(game, server, m.sender);
    return;
  }
  // A connected client waits for its welcome and does not hear a refusal: it is told to go.
  if (game.playerCount >= PlayerRoom(game)) {
    server.DropClient(m.sender);
    return;
  }
  static uint8_t payload[kMaxMessagePayloadBytes];
  // Written before AddPlayer, so it lists only the players already there: a host with one bot
  // sends two records, and the joiner is known by joinerId alone.
  const uint32_t n = WriteWelcome(BuildWelcome(game, m.sender), payload);
  // If no mech can be made, the client is dropped instead of being left waiting, and the prepared
  // welcome is not sent.
  if (game.AddPlayer(m.sender, request.name.c_str(), kJoinerTeam, request.model, kHostJoinerKind) == nullptr) {
    server.DropClient(m.sender);
    return;
  }
  HostRebuildServerInfo(game, server, game.playerCount);
  ServerSendAcknowledged(server, GameMessageId::Welcome, payload, n, m.sender);
}

// Brings in a client that has loaded the map: the others learn of its player, the host's console
// tells it, and the client gets the current state. A sender without a mech has not been through
// OnJoinRequest and is ignored.
void OnLoaded(Game& game, NetServer& server, const ReceivedMessage& m) {
  const Mech* mech = game.FindPlayer(m.sender);
  if (mech == nullptr) return;
  uint8_t payload[kPlayerRecordBytes];
  WritePlayerRecord(PlayerRecordOf(*mech), payload);
  // This goes to all clients, the joiner too; a client that already knows the id drops the record.
  ServerSendAcknowledged(server, GameMessageId::PlayerJoined, payload, sizeof payload, kToAllClients);
  char line[kConsoleLineMaxBytes + 1];
  std::snprintf(line, sizeof line, kJoinedText, mech->name);
  Console(game, line);
  // The joiner heard none of this frame's kills: its first snapshot is made now.
  HostRebuildSnapshot(game, server);
  // The joiner set every other mech out of play when it took the welcome, and this snapshot brings
  // the living ones in. It is sent before the client is marked active.
  server.SendStateTo(m.sender);
  server.MarkClientActive(m.sender);
}

void OnClientInput(Game& game, NetServer& server, const ReceivedMessage& m) {
  MechStateBlock s;
  // The whole state block must be valid before anything is taken, because the same bytes are then
  // passed on to the other clients.
  if (!ReadMechStateBlock(m.payload, &s) || !IsValidStateBlock(game, s)) return;
  Mech* mech = game.FindPlayer(m.sender);
  if (mech == nullptr || mech == game.localMech) return;
  ApplyOwnerState(*mech, s);
  // The relay repeats the client's 32 bytes as they came, its reserved byte too.
  uint8_t relay[kMechUpdateBytes];
  // The successful read above is what guarantees that the payload holds this many bytes to copy.
  std::copy_n(m.payload.begin(), kMechStateBlockBytes, relay);
  // The id after the state comes from the connection's sender, not from the payload, so a client
  // can only update its own mech.
  formats::StoreU32(relay + kMechStateBlockBytes, m.sender);
  // A nonzero spawned marks an entry into play, which selects the acknowledged send.
  SendMechUpdate(server, relay, s.spawned != 0);
}

void OnChat(Game& game, NetServer& server, const ReceivedMessage& m) {
  const Mech* mech = game.FindPlayer(m.sender);
  if (mech == nullptr) return;
  // Cleaned once, so the clients and the host's console get the same text. The name is not sent:
  // each client looks up the sender's id and builds the line itself.
  const std::string text = CleanChatText(ReadBoundedText(m.payload).c_str());
  ServerSendText(server, text.c_str(), m.sender);
  Console(game, ChatLine(mech->name, text));
}

void SendUpdate(NetServer& server, const Mech& mech, uint32_t commandMask) {
  MechUpdateMessage update;
  update.state = StateBlockOf(mech, commandMask);
  update.id = mech.playerId;
  uint8_t payload[kMechUpdateBytes];
  WriteMechUpdate(update, payload);
  SendMechUpdate(server, payload, update.state.spawned != 0);
}

}  // namespace

// Sends each message a client may send to its handler. Other ids, such as the host's own Welcome
// or Snapshot, are dropped without effect.
void HostHandleMessage(Game& game, NetServer& server, const ReceivedMessage& m) {
  switch (static_cast<GameMessageId>(m.id)) {
    case GameMessageId::ClientState: OnClientState(game, m); break;
    case GameMessageId::JoinRequest: OnJoinRequest(game, server, m); break;
    case GameMessageId::Loaded: OnLoaded(game, server, m); break;
    case GameMessageId::ClientInput: OnClientInput(game, server, m); break;
    case GameMessageId::Chat: OnChat(game, server, m); break;
    default: break;
  }
}

void HostSendOwnUpdates(Game& game, NetServer& server) {
  // A bot's word as last sent, by its id: bots keep no previous word of their own each frame.
  static std::unordered_map<uint32_t, uint32_t> botWords;
  // Mechs stand at the head of the object list, so the walk may stop at the first object of
  // another kind.
  for (GameObject* o = game.objectList.Head(); o != nullptr && o->kind == kKindMech; o = o->list.next) {
    auto& mech = *static_cast<Mech*>(o);
    if (&mech != game.localMech && !mech.IsBot()) continue;
    const uint32_t mask = &mech == game.localMech ? CommandBits::kForwardedMask : kBotCommandMask;
    // A bot seen for the first time starts with a sent word of 0, so one without commands is not
    // sent until it acts or enters play.
    uint32_t& sent = botWords[mech.playerId];
    // Only bits within the mask count, so a change outside it sends nothing. A bot is compared
    // with what was last sent, the local mech with its previous commands.
    const bool changed =
        mech.IsBot() ? (mech.commands & mask) != sent : (mech.commands & mask) != (mech.previousCommands & mask);
    if (!changed && mech.spawned == 0) continue;
    if (mech.IsBot()) sent = mech.commands & mask;
    SendUpdate(server, mech, mask);
    // Cleared only after the send, since SendUpdate reads it both for the state block and to
    // choose the acknowledged send. Clearing it earlier would lose the entry; leaving it set would
    // repeat the update at every call.
    mech.spawned = 0;
  }
}

void HostRebuildSnapshot(Game& game, NetServer& server) {
  static SnapshotMessage snapshot;
  static uint8_t payload[kMaxMessagePayloadBytes];
  snapshot.recordCount = 0;
  for (const GameObject* o = game.objectList.Head();
       o != nullptr && o->kind == kKindMech && snapshot.recordCount < kMaxNetworkPlayers; o = o->list.next)
    snapshot.records[snapshot.recordCount++] = SnapshotRecordOf(*static_cast<const Mech*>(o));
  // Held to the number of records written, so the count cannot promise more players than the
  // snapshot carries.
  snapshot.playerCount = static_cast<uint8_t>(std::min<uint32_t>(game.playerCount, snapshot.recordCount));
  const uint32_t n = WriteSnapshot(snapshot, payload);
  // This replaces the server's state message; OnLoaded relies on that when it sends the state to a
  // joiner straight afterwards.
  ServerSetStateMessage(server, GameMessageId::Snapshot, payload, n);
}

void HostRebuildServerInfo(Game& game, NetServer& server, uint32_t playerCount) {
  LanServerInfo info;
  const auto current = server.ServerInfo();
  // The present information is read first so that fields not set below keep their values; if it
  // cannot be read, they start from defaults.
  if (!ReadLanServerInfo(current.data(), static_cast<uint32_t>(current.size()), &info)) info = LanServerInfo{};
  // The field holds 31 characters; a longer path is cut as the host screen cuts it.
  const size_t n = strnlen(game.matchSettings.mapFile, sizeof info.mapPath - 1);
  std::memcpy(info.mapPath, game.matchSettings.mapFile, n);
  info.mapPath[n] = '\0';
  info.gameType = static_cast<uint8_t>(game.matchSettings.gameType);
  info.listValue = 0;
  info.playerCount = static_cast<uint8_t>(playerCount);
  info.maxPlayers = game.matchSettings.maximumPlayers;
  info.flagA = info.flagB = 1;
  info.zero = 0;
  info.netVersion = server.NetVersion();
  uint8_t bytes[kLanServerInfoBytes];
  WriteLanServerInfo(info, bytes);
  server.SetServerInfo(bytes, sizeof bytes);
}

void HostDropPlayer(Game& game, NetServer& server, uint32_t address) {
  Mech* mech = game.FindPlayer(address);
  // A second call after the mech is gone does nothing, and the host's own mech cannot be dropped.
  if (mech == nullptr || mech == game.localMech) return;
  mech->remove = 1;
  mech->active = 0;
  // Death comes before the kill message is filled, so the score and health sent are those after
  // it.
  mech->Die(kDeathLeft);
  KillMessage kill;
  kill.victimId = address;
  kill.victimScore = static_cast<uint16_t>(mech->score);
  kill.victimHealth = static_cast<uint16_t>(mech->health);
  kill.cause = kKindLeftGame;
  uint8_t payload[kKillBytes];
  WriteKill(kill, payload);
  ServerSendAcknowledged(server, GameMessageId::Kill, payload, sizeof payload, kToAllClients);
  game.PostDeathMessage(address, 0, kKindLeftGame);
  uint8_t left[kPlayerLeftBytes];
  WritePlayerLeft(address, left);
  // Kill and PlayerLeft both go out, and a client may take them in either order: the first marks
  // the mech for removal and the second finds it marked or gone.
  ServerSendAcknowledged(server, GameMessageId::PlayerLeft, left, sizeof left, kToAllClients);
  // The mech is so far only marked for removal, so one is taken off by hand: a count of 3 is
  // announced as 2. The test for zero keeps the subtraction from wrapping.
  HostRebuildServerInfo(game, server, game.playerCount > 0 ? game.playerCount - 1u : 0u);
}

std::string CleanChatText(const char* text) {
  std::string clean;
  // Characters that are left out do not count towards the limit, so 200 printable ones are kept
  // even with control characters between them. The text must end in a zero byte.
  for (const char* c = text; *c != '\0' && clean.size() < kChatTextMaxChars; ++c)
    if (*c >= ' ' && *c <= '~') clean.push_back(*c);
  return clean;
}

std::string ChatLine(const char* name, const std::string& text) {
  std::string line = std::string(name) + "\\W: " + text;
  // The cut falls at the end, so a long line loses the tail of its text while the name in front
  // stays.
  if (line.size() > kConsoleLineMaxBytes) line.resize(kConsoleLineMaxBytes);
  return line;
}
