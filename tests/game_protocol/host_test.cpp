// The host's side: joins, inputs, chat and leaves from clients on loopback, and the messages
// its match sends of its own accord.
#include <cmath>
#include <limits>
#include <memory>

#include "formats/bytes/little_endian.h"
#include "game/kill_texts.h"
#include "game/protocol/host_events.h"
#include "net/lan_server_info.h"
#include "tests/game_protocol/protocol_fixture.h"

namespace {

using namespace protocol_test;
using nettest::ClientPort;
using nettest::Loop;
using nettest::Remote;
using nettest::ServerPort;

// A Data datagram as the host sent it: acknowledged ones carry their sequence number first.
struct Sent {
  bool acknowledged = false;
  uint32_t sequence = 0;
  uint8_t id = 0;
  Bytes payload;
};
// Takes a datagram apart: a type byte, then the sequence number if the acknowledged bit is set,
// then the message id and the payload. A message sent once has its id at index 1 and its payload
// from 2. With a four-byte sequence number in between they move to 5 and 6.
Sent Unwrap(const Bytes& datagram) {
  Sent s;
  s.acknowledged = datagram.at(0) == (Data | kAcknowledgedBit);
  size_t at = 1;
  if (s.acknowledged) {
    s.sequence = formats::LoadU32(datagram.data() + 1);
    at += kSequenceBytes;
  }
  s.id = datagram.at(at);
  s.payload.assign(datagram.begin() + static_cast<long>(at) + 1, datagram.end());
  return s;
}

// The host runs with a real NetServer on loopback, and plain sockets play the clients. Nothing
// moves until a test pumps the server, so each step is under its control. One client is active and
// has a mech; the other, the stranger, is connected but neither active nor a player. Tests send
// through the sockets and read back what the host relays or sends by itself.
class Host : public ProtocolMatch {
protected:
  void SetUp() override {
    ProtocolMatch::SetUp();
    game->AppState = kAppStateHost;
    game->matchSettings.SetMapFile("maps//Tighten.hxm");
    server.SetMode(NetPumped);
    server.SetPortsForTests(ServerPort(), ClientPort());
    ASSERT_EQ(server.Start(), nullptr);
    // From here on the match can send through the server by itself, as the tests of blasts and
    // kills need: they call the game directly and then look at the client's socket.
    AttachMatchNetwork(game.get(), &server, nullptr);
    // The callback gets the address of the client that left. The lambda captures nothing and
    // reaches the game and the server through the two static pointers, which must be set before
    // the first Pump; Connect below is what pumps first.
    server.SetCallbacks(
        nullptr, [](const uint32_t* a) { HostDropPlayer(*testGame, *testServer, *a); }, nullptr);
    testGame = game.get();
    testServer = &server;
    host = AddMech(kLocalPlayerId, 300, 300);
    game->localMech = host;
    // The mech's id must be the address its socket sends from. The host finds a sender's mech by
    // that address, so with another id the inputs would come from no player.
    player = AddMech(Loop(2), 600, 300);
    std::strcpy(player->name, "Ann");
    playerSocket = Connect(2, true);
    strangerSocket = Connect(3, false);
  }
  void TearDown() override {
    playerSocket.reset();
    strangerSocket.reset();
    ProtocolMatch::TearDown();
  }
  // Goes through the connect handshake and takes the accept off the socket, so that the next
  // datagram a test receives is one of its own. A client left inactive is known to the server but
  // is passed over when a message goes to all clients.
  std::unique_ptr<Remote> Connect(uint8_t last, bool active) {
    auto r = std::make_unique<Remote>(Loop(last), ClientPort());
    r->Send({ConnectRequest}, Loop(1), ServerPort());
    server.Pump();
    EXPECT_EQ(r->Receive(), Bytes{ConnectAccept});
    if (active) server.MarkClientActive(Loop(last));
    return r;
  }
  // The message sent by the remote, taken and handled by the host.
  void Handle(Remote& from, GameMessageId id, const Bytes& payload) {
    Bytes datagram = {Data, static_cast<uint8_t>(id)};
    datagram.insert(datagram.end(), payload.begin(), payload.end());
    from.Send(datagram, Loop(1), ServerPort());
    server.Pump();
    ASSERT_EQ(server.ReceivedCount(), 1u);
    HostHandleMessage(*game, server, ServerReceiveMessage(server));
  }
  // A client's state carries no player id. The host takes the id from the sender's address and
  // appends it when it relays the block.
  static Bytes Block(const MechStateBlock& s) { return Written(s, WriteMechStateBlock); }
  // Reads the number of players from the server's own info bytes, which is the number announced on
  // the network. It can differ for a while from game->playerCount, and the test of leaving depends
  // on seeing that.
  uint8_t InfoPlayers() {
    LanServerInfo info;
    const auto bytes = server.ServerInfo();
    EXPECT_TRUE(ReadLanServerInfo(bytes.data(), static_cast<uint32_t>(bytes.size()), &info));
    return info.playerCount;
  }

  static inline Game* testGame = nullptr;
  static inline NetServer* testServer = nullptr;
  nettest::Hooks hooks;
  NetServer server;
  Mech* host = nullptr;
  Mech* player = nullptr;
  std::unique_ptr<Remote> playerSocket, strangerSocket;
};

TEST_F(Host, MalformedMessagesAreDroppedWithNothingChanged) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const float beyond = 2.0f * kSectorPixels + kSectorPixels + 1;
  const Bytes state = Block(StateAt(650, 320));
  JoinRequestMessage join{"Bob", 1};
  const Bytes request = Written(join, WriteJoinRequest);
  struct Case {
    const char* name;
    bool fromStranger;
    GameMessageId id;
    Bytes payload;
  };
  // The flag picks the sender. The stranger has a connection but no mech, which makes an otherwise
  // good input one from no player. Offsets are those of the state block: x at 0, y at 4,
  // velocities at 8 and 12, weapon at 30. In a join request the model follows at 20.
  const Case kCases[] = {
      {"client state one byte short", false, GameMessageId::ClientState, Bytes(state.begin(), state.end() - 1)},
      {"client state x not a number", false, GameMessageId::ClientState, Patched(state, {{0, F32(nan)}})},
      {"client state y infinite", false, GameMessageId::ClientState, Patched(state, {{4, F32(inf)}})},
      {"client state beyond the map by more than a sector", false, GameMessageId::ClientState,
       Patched(state, {{0, F32(beyond)}})},
      {"client state velocity not a number", false, GameMessageId::ClientState, Patched(state, {{8, F32(nan)}})},
      {"client input weapon 7", false, GameMessageId::ClientInput, Patched(state, {{30, {7}}})},
      {"client input one byte short", false, GameMessageId::ClientInput, Bytes(state.begin(), state.end() - 1)},
      {"client input below the map", false, GameMessageId::ClientInput, Patched(state, {{4, F32(-beyond)}})},
      {"client input velocity infinite", false, GameMessageId::ClientInput, Patched(state, {{12, F32(-inf)}})},
      {"client input from no player", true, GameMessageId::ClientInput, state},
      {"join request mech model 5", true, GameMessageId::JoinRequest, Patched(request, {{20, {5}}})},
      {"join request one byte short", true, GameMessageId::JoinRequest, Bytes(request.begin(), request.end() - 1)},
      {"chat from no player", true, GameMessageId::Chat, {'h', 'i', 0}},
      {"loaded from no player", true, GameMessageId::Loaded, {}},
      {"an unassigned id", false, static_cast<GameMessageId>(2), state},
      {"a host's message from a client", false, GameMessageId::MechCorrection, Bytes(24, 0)},
      {"id 255", false, static_cast<GameMessageId>(255), {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const GamePrint before = Now();
    Handle(c.fromStranger ? *strangerSocket : *playerSocket, c.id, c.payload);
    EXPECT_EQ(Now(), before);
    EXPECT_TRUE(playerSocket->Drain().empty()) << "nothing is relayed";
    EXPECT_TRUE(strangerSocket->Drain().empty());
    // A bad message costs the sender nothing but the message: both connections stay.
    EXPECT_EQ(server.ClientCount(), 2u);
  }
}

TEST_F(Host, AJoinerIsWelcomedOnceAndCountedIn) {
  Handle(*strangerSocket, GameMessageId::JoinRequest, Written(JoinRequestMessage{"Bob", 3}, WriteJoinRequest));
  auto welcome = strangerSocket->Receive();
  ASSERT_TRUE(welcome);
  Sent sent = Unwrap(*welcome);
  EXPECT_TRUE(sent.acknowledged) << "sent until the joiner has it";
  ASSERT_EQ(sent.payload.size(), 492u);
  WelcomeMessage w;
  ASSERT_TRUE(ReadWelcome(sent.payload, &w));
  // The welcome is written before the joiner's mech is added, so it counts the host and one
  // client, while the game itself counts 3 a moment later.
  EXPECT_EQ(w.playerCount, 2) << "the players before the join";
  EXPECT_EQ(w.recordCount, 2u);
  EXPECT_EQ(w.joinerId, Loop(3));
  EXPECT_EQ(w.mapPath, "maps//Tighten.hxm");
  const Mech* joiner = game->FindPlayer(Loop(3));
  ASSERT_NE(joiner, nullptr);
  EXPECT_STREQ(joiner->name, "Bob");
  EXPECT_EQ(joiner->model, 3);
  EXPECT_EQ(joiner->active, 0) << "it enters play when its owner says so";
  EXPECT_EQ(game->playerCount, 3);
  EXPECT_EQ(InfoPlayers(), 3);
  // Its welcome was lost: the repeated request is answered again, with no second mech.
  Handle(*strangerSocket, GameMessageId::JoinRequest, Written(JoinRequestMessage{"Bob", 3}, WriteJoinRequest));
  welcome = strangerSocket->Receive();
  ASSERT_TRUE(welcome);
  ASSERT_TRUE(ReadWelcome(Unwrap(*welcome).payload, &w));
  // Now 3, because the joiner's mech from the first request is already in the match. The count in
  // the game must stay at 3 as well, or each lost welcome would leave another mech behind.
  EXPECT_EQ(w.playerCount, 3);
  EXPECT_EQ(game->playerCount, 3);
  EXPECT_TRUE(playerSocket->Drain().empty()) << "the welcome goes to the joiner only";

  // Loaded: everyone active hears of the joiner, the joiner gets the snapshot and is active.
  HostRebuildSnapshot(*game, server);
  Handle(*strangerSocket, GameMessageId::Loaded, {});
  auto joined = playerSocket->Receive();
  ASSERT_TRUE(joined);
  sent = Unwrap(*joined);
  EXPECT_TRUE(sent.acknowledged);
  EXPECT_EQ(sent.id, static_cast<uint8_t>(GameMessageId::PlayerJoined));
  EXPECT_EQ(sent.payload.size(), 28u);
  auto snapshot = strangerSocket->Receive();
  ASSERT_TRUE(snapshot);
  // The same length as in the quiet match below, which has two mechs and not three: the size of a
  // snapshot does not follow the number of players.
  EXPECT_EQ(snapshot->size(), 774u);
  EXPECT_EQ(console.lines.back(), "Bob has joined the game");
  // The content does not matter here. A message to all clients reaches active ones only, so its
  // arrival shows that Loaded has made the joiner active.
  ServerSendMessage(server, GameMessageId::PlayerLeft, nullptr, 0, kToAllClients);
  EXPECT_TRUE(strangerSocket->Receive()) << "the joiner is active now";
}

// No more than the match's maximum players, host and bots counted, and never more than 16: a
// joiner beyond is told to go (a connected client ignores a connect refusal).
TEST_F(Host, AJoinerBeyondTheMaximumIsSentAway) {
  struct Case {
    uint8_t maximumPlayers;
    int extraMechs;
  };
  // The fixture has two mechs. With a maximum of 2 the match is full at once; with 12 it takes ten
  // more. A maximum of 0 sets no limit of its own, and fourteen more mechs then reach the fixed
  // limit of 16.
  const Case kCases[] = {{2, 0}, {12, 10}, {0, 14}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << int(c.maximumPlayers) << " " << c.extraMechs);
    game->matchSettings.maximumPlayers = c.maximumPlayers;
    std::vector<Mech*> extras;
    for (int i = 0; i < c.extraMechs; ++i) extras.push_back(AddMech(100 + i, 100, 100));
    // The server forgot the stranger when it sent it away, so from the second case on a new
    // connection has to be made.
    if (!strangerSocket) strangerSocket = Connect(3, false);
    Handle(*strangerSocket, GameMessageId::JoinRequest, Written(JoinRequestMessage{"Bob", 0}, WriteJoinRequest));
    EXPECT_EQ(strangerSocket->Receive(), Bytes{Disconnect});
    EXPECT_EQ(game->FindPlayer(Loop(3)), nullptr);
    EXPECT_EQ(server.ClientCount(), 1u) << "its record is gone";
    strangerSocket.reset();
    // Marking is not enough: the mechs go when the objects are updated. Otherwise they would be
    // counted in the next case, which could then be full for the wrong reason.
    for (Mech* m : extras) m->remove = 1;
    game->UpdateObjects();
  }
}

TEST_F(Host, AClientThatLeavesIsRemovedKilledAndAnnouncedInOrder) {
  // The server's info has to say 2 before the client leaves, or the check that the count drops
  // after the console line would have nothing to compare with.
  HostRebuildServerInfo(*game, server, game->playerCount);
  struct Seen {
    uint8_t remove, active, infoPlayers;
    size_t datagrams;
  };
  std::vector<Seen> atConsoleLine;
  std::vector<Bytes> received;
  // Looks at the match at the very moment the line is printed. Draining the socket there splits
  // the datagrams into those sent before the line and those sent after it, an order that cannot be
  // seen once the pump has returned.
  console.onLine = [&] {
    for (auto& b : playerSocket->Drain()) received.push_back(b);
    atConsoleLine.push_back({player->remove, player->active, InfoPlayers(), received.size()});
  };
  playerSocket->Send({Disconnect}, Loop(1), ServerPort());
  // The disconnect is handled inside this call, which runs the drop callback given in SetUp. The
  // leaver is still a client while that happens, and the one active client at that, so its own
  // socket receives both announcements.
  server.Pump();
  // The hook refers to local variables of this test and must not be left in place when they go out
  // of scope.
  console.onLine = nullptr;
  for (auto& b : playerSocket->Drain()) received.push_back(b);
  ASSERT_EQ(received.size(), 2u);
  const Sent killSent = Unwrap(received[0]), leftSent = Unwrap(received[1]);
  EXPECT_EQ(killSent.id, static_cast<uint8_t>(GameMessageId::Kill));
  KillMessage kill;
  ASSERT_TRUE(ReadKill(killSent.payload, &kill));
  EXPECT_EQ(kill.victimId, Loop(2));
  EXPECT_EQ(kill.cause, kKindLeftGame);
  EXPECT_EQ(leftSent.id, static_cast<uint8_t>(GameMessageId::PlayerLeft));
  EXPECT_EQ(leftSent.payload, (Bytes{127, 0, 0, 2}));
  EXPECT_TRUE(killSent.acknowledged && leftSent.acknowledged) << "both are sent until every client has them";
  // The kill has the lower number. A client that gets the two in the wrong order can tell from
  // this which was sent first.
  EXPECT_GT(leftSent.sequence, killSent.sequence);
  ASSERT_EQ(atConsoleLine.size(), 1u);
  EXPECT_EQ(console.lines.back(), "Ann\\w has left the game\\w");
  EXPECT_EQ(atConsoleLine[0].remove, 1) << "the mech goes before the line";
  EXPECT_EQ(atConsoleLine[0].active, 0);
  EXPECT_EQ(atConsoleLine[0].datagrams, 1u) << "the kill before the line, the leave after it";
  EXPECT_EQ(atConsoleLine[0].infoPlayers, 2) << "the count drops after the line";
  EXPECT_EQ(InfoPlayers(), 1);
  EXPECT_EQ(server.ClientCount(), 1u);
}

TEST_F(Host, AClientInputIsTakenAndRelayedUnchanged) {
  MechStateBlock s = StateAt(640, 310);
  s.commands = 0x3FFC0201;
  s.weapon = 3;
  s.ammunition = 200;
  // Byte 31 has no meaning to the host. A relay written anew from the parsed state could lose the
  // 0xAB, so finding it again shows that the sender's bytes were passed on.
  Bytes input = Patched(Block(s), {{31, {0xAB}}});
  Handle(*playerSocket, GameMessageId::ClientInput, input);
  EXPECT_EQ(player->x, 640);
  EXPECT_EQ(player->commands, 0x3FFC0201u);
  EXPECT_EQ(player->currentWeapon, 3);
  // Only the host's own mech is held to the maximum. The relayed block still says 200, since it
  // has to equal the input byte for byte.
  EXPECT_EQ(player->WeaponAt(3)->ammo, player->WeaponAt(3)->maxAmmo) << "not above the weapon's maximum";
  // The sender gets its own input back as well. A client relies on that echo to learn that the
  // host has taken its entry into play.
  auto relay = playerSocket->Receive();
  ASSERT_TRUE(relay);
  // Two bytes of type and message id, then 32 of state and 4 for the player id.
  ASSERT_EQ(relay->size(), 2u + 36u);
  EXPECT_EQ(relay->at(1), static_cast<uint8_t>(GameMessageId::MechUpdate));
  EXPECT_EQ(Bytes(relay->begin() + 2, relay->begin() + 34), input) << "its reserved byte too";
  EXPECT_EQ(Bytes(relay->begin() + 34, relay->end()), U32(Loop(2)));
  // The owner says its mech just entered play.
  EXPECT_EQ(relay->at(0), Data) << "an input is sent once: the next one replaces it";
  // The mech is put out of play by hand, so that the spawned flag in the next input has something
  // to change.
  player->active = 0;
  s.spawned = 1;
  Handle(*playerSocket, GameMessageId::ClientInput, Block(s));
  EXPECT_EQ(player->active, 1);
  relay = playerSocket->Receive();
  ASSERT_TRUE(relay);
  EXPECT_TRUE(Unwrap(*relay).acknowledged) << "an entry into play is sent until every client has it";
}

TEST_F(Host, ChatIsCleanedBoundedAndRelayed) {
  // 0x01 and 0x7F are control characters and 0xC3 lies outside ASCII. The three are left out
  // without a blank in their place, so the line reads hi yo.
  Bytes chat = {'h', 'i', 0x01, 0x7F, 0xC3, ' ', 'y', 'o', 0};
  Handle(*playerSocket, GameMessageId::Chat, chat);
  auto relay = playerSocket->Receive();
  ASSERT_TRUE(relay);
  // The host puts the sender's id in front of the text, from the datagram's address. The text ends
  // in a zero, and the plain type byte says that chat is sent once.
  EXPECT_EQ(*relay, (Bytes{Data, 11, 127, 0, 0, 2, 'h', 'i', ' ', 'y', 'o', 0}));
  EXPECT_EQ(console.lines.back(), "Ann\\W: hi yo");
  Handle(*playerSocket, GameMessageId::Chat, Bytes(1000, 'A'));
  relay = playerSocket->Receive();
  ASSERT_TRUE(relay);
  // The type, the message id, four bytes of sender, the text cut to its maximum and the ending
  // zero. The 1000 letters came without a zero, so the host has to add it.
  EXPECT_EQ(relay->size(), 2u + 4u + kChatTextMaxChars + 1u);
  EXPECT_LE(console.lines.back().size(), kConsoleLineMaxBytes);
}

// A blast's correction carries the health it took, and a kill goes to every client.
TEST_F(Host, BlastsSendTheirCorrectionAfterTheDamage) {
  // The blast is 20 pixels left of the client's mech and 280 from the host's, so the first message
  // expected is the correction for the client's mech.
  game->AreaDamage({player->x - 20, player->y}, 100, 40, kLocalPlayerId, 0, 17);
  std::vector<Bytes> sent = playerSocket->Drain();
  ASSERT_FALSE(sent.empty());
  const Sent correction = Unwrap(sent[0]);
  EXPECT_TRUE(correction.acknowledged);
  EXPECT_EQ(correction.id, static_cast<uint8_t>(GameMessageId::MechCorrection));
  MechCorrectionMessage c;
  ASSERT_TRUE(ReadMechCorrection(correction.payload, &c));
  EXPECT_EQ(c.id, Loop(2));
  EXPECT_LT(static_cast<int16_t>(c.health), kMechFullHealth);
  // Equal to the health after the blast. A correction built before the damage would carry the old
  // health and leave the clients behind.
  EXPECT_EQ(static_cast<int16_t>(c.health), player->health);
  game->KillMech(*player, kLocalPlayerId, 0);
  sent = playerSocket->Drain();
  ASSERT_FALSE(sent.empty());
  // The last datagram is taken, so other messages may come before the kill without breaking the
  // test.
  const Sent killSent = Unwrap(sent.back());
  EXPECT_TRUE(killSent.acknowledged);
  KillMessage kill;
  ASSERT_TRUE(ReadKill(killSent.payload, &kill));
  EXPECT_EQ(kill.victimId, Loop(2));
  EXPECT_EQ(kill.killerId, kLocalPlayerId);
  // The score is compared with the host's after the kill, so the message carries the new total and
  // not the points gained.
  EXPECT_EQ(static_cast<int16_t>(kill.killerScore), host->score);
}

// A quiet match still carries the snapshot to every active client every five seconds, so no
// client times the host out.
TEST_F(Host, AQuietHostRepeatsItsSnapshot) {
  server.SetStateBlobInterval(netdefaults::kServerStateBlobIntervalMs);
  HostRebuildSnapshot(*game, server);
  // The server reads its time from the hooks, so five seconds pass without waiting. The extra
  // millisecond puts the clock past the interval and not just on it.
  hooks.now += netdefaults::kServerStateBlobIntervalMs + 1;
  server.Pump();
  auto snapshot = playerSocket->Receive();
  ASSERT_TRUE(snapshot);
  EXPECT_EQ(snapshot->size(), 774u);
  EXPECT_TRUE(strangerSocket->Drain().empty()) << "only active clients";
}

// The update that says a mech entered play is lost like any datagram, and a mech whose entry a
// client missed would stay out of play there: it goes again until the client acknowledges it.
TEST_F(Host, AnEntryIntoPlayIsSentUntilAcknowledged) {
  // Equal commands give no cause to send, which leaves the spawned flag as the only reason for the
  // update.
  host->previousCommands = host->commands = 0;
  host->spawned = 1;
  server.Pump();  // the resend pass starts its clock
  HostSendOwnUpdates(*game, server);
  auto update = playerSocket->Receive();
  ASSERT_TRUE(update);
  const Sent first = Unwrap(*update);
  ASSERT_TRUE(first.acknowledged);
  MechUpdateMessage u;
  ASSERT_TRUE(ReadMechUpdate(first.payload, &u));
  EXPECT_EQ(u.state.spawned, 1);
  // Sending clears the flag at once, without waiting for an answer. From then on the server's
  // resend list alone sees to it that the entry arrives.
  EXPECT_EQ(host->spawned, 0);
  HostSendOwnUpdates(*game, server);
  EXPECT_TRUE(playerSocket->Drain().empty()) << "the next frame sends nothing of its own";
  // 101 milliseconds are enough for the next resend to be due. The copy keeps its sequence number,
  // by which a client can tell it from a new entry.
  hooks.now += 101;
  server.Pump();
  update = playerSocket->Receive();
  ASSERT_TRUE(update) << "not acknowledged: sent again";
  EXPECT_EQ(Unwrap(*update).sequence, first.sequence);
  // An acknowledgement is its type byte followed by the sequence number it answers, least
  // significant byte first.
  Bytes ack = {Ack};
  const Bytes sequence = U32(first.sequence);
  ack.insert(ack.end(), sequence.begin(), sequence.end());
  playerSocket->Send(ack, Loop(1), ServerPort());
  server.Pump();
  // The same wait brought a copy before the acknowledgement, so silence now means that the message
  // was taken off the list and not that it is too early.
  hooks.now += 101;
  server.Pump();
  EXPECT_TRUE(playerSocket->Drain().empty()) << "acknowledged: not again";
}

TEST_F(Host, TheHostsOwnMechIsSentWhenItsCommandsChange) {
  // The commands are the same as in the last frame and no entry is pending. A key held down must
  // not cause an update in each frame.
  host->previousCommands = host->commands = CommandBits::kMoveUp;
  host->spawned = 0;
  player->spawned = 0;
  HostSendOwnUpdates(*game, server);
  EXPECT_TRUE(playerSocket->Drain().empty());
  host->commands = CommandBits::kMoveUp | CommandBits::kDashUp;
  HostSendOwnUpdates(*game, server);
  auto update = playerSocket->Receive();
  ASSERT_TRUE(update);
  MechUpdateMessage u;
  // This update announces no entry, so it is sent once and has no sequence number: the payload
  // starts after two bytes, the type and the message id.
  ASSERT_TRUE(ReadMechUpdate(std::span(*update).subspan(2), &u));
  EXPECT_EQ(u.id, kLocalPlayerId);
  EXPECT_EQ(u.state.commands, CommandBits::kMoveUp | CommandBits::kDashUp);
}

}  // namespace
