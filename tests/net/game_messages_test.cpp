// The game messages on the wire: their lengths as datagrams, their records field by field, and
// readers that never use more than they were given.
#include "net/game_messages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "net/message_framing.h"
#include "net/net_client.h"
#include "net/net_server.h"
#include "net_test_support.h"

namespace {

using namespace nettest;

// A server with one connected, active client on 127.0.0.2 and a client connected to a host
// on 127.0.0.3, each with a raw socket as the other side.
class Framing : public ::testing::Test {
protected:
  // One ConnectRequest and one Pump give the server its record for 127.0.0.2. In pumped mode the
  // test calls Pump itself, so each step has finished before the next line looks at its result.
  void SetUp() override {
    server.SetMode(NetPumped);
    server.SetPortsForTests(ServerPort(), ClientPort());
    ASSERT_EQ(server.Start(), nullptr);
    remoteClient = std::make_unique<Remote>(Loop(2), ClientPort());
    remoteClient->Send({ConnectRequest}, Loop(1), ServerPort());
    server.Pump();
    ASSERT_EQ(remoteClient->Receive(), Bytes{ConnectAccept});
    // An accepted client is not active yet, and a send to all clients skips inactive ones. Without
    // this the broadcasts in the tests would not reach remoteClient.
    server.MarkClientActive(Loop(2));
  }
  // A client on its own port with a raw host on 127.0.0.3, connected.
  void ConnectClient() {
    client.SetMode(NetPumped);
    // The client and its raw host take the last two of the process's four ports. With a pid
    // remainder of 5 the server has 30020, remoteClient 30021, this client 30022 and the raw host
    // 30023.
    client.SetPortsForTests(static_cast<uint16_t>(ClientPort() + 1), static_cast<uint16_t>(ClientPort() + 2));
    ASSERT_EQ(client.Start(), nullptr);
    remoteHost = std::make_unique<Remote>(Loop(3), static_cast<uint16_t>(ClientPort() + 2));
    const uint32_t host = Loop(3);
    ASSERT_EQ(client.SetHostAddress(&host), nullptr);
    // The first pump after SetHostAddress sends the request; the second one, after the raw host
    // has answered, reads the accept.
    client.Pump();
    ASSERT_EQ(remoteHost->Receive(), Bytes{ConnectRequest});
    remoteHost->Send({ConnectAccept}, Loop(1), static_cast<uint16_t>(ClientPort() + 1));
    client.Pump();
    ASSERT_TRUE(client.IsConnected());
  }

  // Declared before the peers so that it is destroyed after them: the clock, box and log functions
  // point into this object and must stay valid while the server and the client are torn down.
  Hooks hooks;
  NetServer server;
  NetClient client;
  std::unique_ptr<Remote> remoteClient, remoteHost;
};

TEST_F(Framing, MessagesHaveTheirLengthsOnTheWire) {
  ConnectClient();
  // A null payload of length 0 adds nothing, so the datagram is just its kind byte and the message
  // id.
  ClientSendMessage(client, GameMessageId::Loaded, nullptr, 0);
  EXPECT_EQ(remoteHost->Receive(), (Bytes{0x09, 0x05}));

  struct Case {
    const char* name;
    GameMessageId id;
    uint32_t payloadBytes;
    size_t wireBytes;
  };
  // Every writer fills this one buffer while the table is being built, so later rows overwrite
  // earlier ones. That is enough here, because only the size, the kind and the id of each datagram
  // are checked.
  static uint8_t payload[kMaxMessagePayloadBytes];
  // The wire size is the payload plus two bytes for kind and id: 772 + 2 = 774 for the snapshot, 4
  // + 2 = 6 for a player who left. In the last row the 5000 bytes are cut to 1022, which with
  // those two make 1024.
  const Case kCases[] = {
      {"snapshot", GameMessageId::Snapshot, WriteSnapshot(SnapshotMessage{}, payload), 774},
      {"welcome", GameMessageId::Welcome, WriteWelcome(WelcomeMessage{}, payload), 494},
      {"mech update", GameMessageId::MechUpdate, WriteMechUpdate(MechUpdateMessage{}, payload), 38},
      {"kill", GameMessageId::Kill, WriteKill(KillMessage{}, payload), 26},
      {"correction", GameMessageId::MechCorrection, WriteMechCorrection(MechCorrectionMessage{}, payload), 26},
      {"player left", GameMessageId::PlayerLeft, WritePlayerLeft(7, payload), 6},
      {"cut to the framing buffer", GameMessageId::Chat, 5000, 1024},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ServerSendMessage(server, c.id, payload, c.payloadBytes, kToAllClients);
    auto datagram = remoteClient->Receive();
    ASSERT_TRUE(datagram);
    EXPECT_EQ(datagram->size(), c.wireBytes);
    EXPECT_EQ((*datagram)[0], Data);
    EXPECT_EQ((*datagram)[1], static_cast<uint8_t>(c.id));
  }
  // The snapshot as the server's state goes out whole, every record slot with it.
  ServerSetStateMessage(server, GameMessageId::Snapshot, payload, WriteSnapshot(SnapshotMessage{}, payload));
  server.SendStateTo(Loop(2));
  EXPECT_EQ(remoteClient->Receive()->size(), 774u);
}

TEST_F(Framing, HostChatCarriesTheSenderAndTheText) {
  ServerSendText(server, "0123456789", 420);
  auto datagram = remoteClient->Receive();
  ASSERT_TRUE(datagram);
  ASSERT_EQ(datagram->size(), 1u + 1u + 15u);
  // ParseTextMessage takes the payload alone, so kind and id are skipped. The 15 bytes left are 4
  // of sender, 10 characters and the closing zero.
  const std::span<const uint8_t> message(datagram->data() + 2, datagram->size() - 2);
  uint32_t sender = 0;
  const char* text = nullptr;
  ASSERT_TRUE(ParseTextMessage(message, &sender, &text));
  EXPECT_EQ(sender, 420u);
  EXPECT_STREQ(text, "0123456789");
  // A relayed text as long as the buffer still fits one datagram with its zero.
  const std::string longText(3000, 'A');
  // Of the 3000 letters 1017 go out: 1024 less the kind, the id, 4 bytes of sender and the zero.
  // The cut has to leave room for that zero.
  ServerSendText(server, longText.c_str(), 420);
  datagram = remoteClient->Receive();
  ASSERT_TRUE(datagram);
  EXPECT_EQ(datagram->size(), 1024u);
  EXPECT_EQ(datagram->back(), 0);
}

TEST_F(Framing, ReceivedMessagesGiveTheirLengthAndSender) {
  remoteClient->Send({Data, 0x0B, 'h', 'i', 0}, Loop(1), ServerPort());
  remoteClient->Send({Data, 0x05}, Loop(1), ServerPort());
  // One pump takes one datagram off the socket, so the two that wait need two pumps.
  server.Pump();
  server.Pump();
  ReceivedMessage m = ServerReceiveMessage(server);
  EXPECT_EQ(m.id, 0x0B);
  EXPECT_EQ(m.sender, Loop(2));
  EXPECT_EQ(m.payload.size(), 3u);
  m = ServerReceiveMessage(server);
  EXPECT_EQ(m.id, 0x05);
  EXPECT_TRUE(m.payload.empty());
  // With the queue empty the id is 0, which is how a caller's receive loop can tell that nothing
  // is left.
  m = ServerReceiveMessage(server);
  EXPECT_EQ(m.id, 0);
}

TEST(GameMessages, RecordsRoundTripFieldByField) {
  MechStateBlock s{1.5f, -2, 3, 4, -5, 6, 0x3FFC070F, 1, 42, 6};
  uint8_t bytes[kMaxMessagePayloadBytes] = {};
  ASSERT_EQ(WriteMechStateBlock(s, bytes), kMechStateBlockBytes);
  EXPECT_EQ(bytes[30], 6);
  EXPECT_EQ(bytes[31], 0);
  MechStateBlock back;
  ASSERT_TRUE(ReadMechStateBlock(std::span(bytes, kMechStateBlockBytes), &back));
  EXPECT_EQ(back.x, 1.5f);
  EXPECT_EQ(back.aimX, -5);
  EXPECT_EQ(back.commands, 0x3FFC070Fu);
  EXPECT_EQ(back.ammunition, 42);

  SnapshotMessage snap;
  snap.playerCount = 1;
  snap.recordCount = 1;
  snap.records[0].id = 420;
  // Health and score travel as unsigned 16-bit values: -7 is stored as 65529, and the cast back to
  // int16_t below must give -7 again.
  snap.records[0].health = static_cast<uint16_t>(-7);
  snap.records[0].weapon6 = 0x85;
  snap.records[0].item = kNoItemByte;
  snap.records[0].score = static_cast<uint16_t>(-3);
  // The size does not follow recordCount: a 4-byte header and all 16 slots of 48 bytes make 772,
  // even with one record in use.
  ASSERT_EQ(WriteSnapshot(snap, bytes), 772u);
  // Record 0 starts after the 4-byte header, so these are its bytes 42 and 43: weapon6, then the
  // item byte, whose "no item" value is 255.
  EXPECT_EQ(bytes[4 + 42], 0x85);
  EXPECT_EQ(bytes[4 + 43], 255);
  SnapshotMessage snapBack;
  ASSERT_TRUE(ReadSnapshot(std::span(bytes, 772), &snapBack));
  ASSERT_EQ(snapBack.recordCount, 1u);
  EXPECT_EQ(static_cast<int16_t>(snapBack.records[0].health), -7);
  EXPECT_EQ(static_cast<int16_t>(snapBack.records[0].score), -3);

  WelcomeMessage w;
  w.playerCount = 1;
  w.recordCount = 1;
  w.mapPath = "maps//Tighten.hxm";
  w.joinerId = 0x0200007F;
  w.gameType = 2;
  // The name is 17 letters for a field of 14 bytes, so 13 letters and a zero are kept. Records
  // start at byte 44 and the name 4 bytes into its record, which puts that zero at byte 61.
  w.players[0] = {420, "ABCDEFGHIJKLMNOPQ", 1, 4};
  ASSERT_EQ(WriteWelcome(w, bytes), 492u);
  EXPECT_EQ(bytes[44 + 4 + 13], 0) << "a name keeps its zero inside its 14 bytes";
  WelcomeMessage wBack;
  ASSERT_TRUE(ReadWelcome(std::span(bytes, 492), &wBack));
  EXPECT_EQ(wBack.mapPath, "maps//Tighten.hxm");
  EXPECT_EQ(wBack.players[0].name, "ABCDEFGHIJKLM");
  EXPECT_EQ(wBack.players[0].model, 4);
}

// Counts and lengths from a peer: the records used are the fewest of the count, 16 and what
// the bytes hold; a message shorter than its fixed part is refused.
TEST(GameMessages, ReadersUseOnlyWhatTheyWereGiven) {
  uint8_t bytes[kMaxMessagePayloadBytes] = {};
  struct Case {
    const char* name;
    uint8_t count;
    uint32_t length;
    bool read;
    uint32_t records;
  };
  // Records have 48 bytes after a header of 4. A length of 100 holds two of the 16 claimed; 99
  // leaves 95 bytes, so one whole record is used and the partial one is ignored. A bare header is
  // still a valid message with no records.
  const Case kSnapshots[] = {
      {"whole", 3, 772, true, 3},
      {"count beyond 16", 200, 772, true, 16},
      {"two records' room", 16, 4 + 96, true, 2},
      {"a record cut short", 2, 4 + 95, true, 1},
      {"header only", 5, 4, true, 0},
      {"short of the header", 1, 3, false, 0},
  };
  for (const Case& c : kSnapshots) {
    SCOPED_TRACE(c.name);
    // Byte 0 is the count in both the snapshot and the welcome; the other bytes stay zero, so
    // count and length alone decide each row.
    bytes[0] = c.count;
    SnapshotMessage m;
    EXPECT_EQ(ReadSnapshot(std::span(bytes, c.length), &m), c.read);
    if (c.read) {
      EXPECT_EQ(m.recordCount, c.records);
    }
  }
  // Here the header has 44 bytes and a record 28: 44 + 16 * 28 = 492 is the whole message, and 72
  // bytes hold one record although the count says 4.
  const Case kWelcomes[] = {
      {"whole", 16, 492, true, 16},
      {"count beyond 16", 255, 492, true, 16},
      {"one record's room", 4, 44 + 28, true, 1},
      {"short of the header", 0, 43, false, 0},
  };
  for (const Case& c : kWelcomes) {
    SCOPED_TRACE(c.name);
    bytes[0] = c.count;
    WelcomeMessage m;
    EXPECT_EQ(ReadWelcome(std::span(bytes, c.length), &m), c.read);
    if (c.read) {
      EXPECT_EQ(m.recordCount, c.records);
    }
  }
  MechStateBlock s;
  MechUpdateMessage u;
  KillMessage k;
  MechCorrectionMessage mc;
  PlayerRecord p;
  JoinRequestMessage j;
  uint32_t id = 0;
  // Each length is too short for its fixed part. The update, for one, has 36 bytes (38 on the wire
  // less kind and id), the kill 24 and the player record 28, so 35, 23 and 27 are each one byte
  // short.
  EXPECT_FALSE(ReadMechStateBlock(std::span(bytes, 31), &s));
  EXPECT_FALSE(ReadMechUpdate(std::span(bytes, 35), &u));
  EXPECT_FALSE(ReadKill(std::span(bytes, 23), &k));
  EXPECT_FALSE(ReadMechCorrection(std::span(bytes, 21), &mc));
  EXPECT_FALSE(ReadPlayerRecord(std::span(bytes, 27), &p));
  EXPECT_FALSE(ReadJoinRequest(std::span(bytes, 20), &j));
  EXPECT_FALSE(ReadPlayerLeft(std::span(bytes, 3), &id));
}

TEST(GameMessages, TextsEndAtTheirFieldOrTheBytesReceived) {
  // The sender is little-endian: 0xA4 + 0x01 * 256 = 164 + 256 = 420.
  const uint8_t chat[] = {0xA4, 0x01, 0, 0, 'h', 'e', 'y'};
  uint32_t sender = 0;
  const char* text = nullptr;
  ASSERT_TRUE(ParseTextMessage(chat, &sender, &text));
  EXPECT_EQ(sender, 420u);
  EXPECT_STREQ(text, "hey") << "no zero: the text ends with the payload";
  // Three bytes cannot hold the 4-byte sender, so the message is refused rather than read in part.
  EXPECT_FALSE(ParseTextMessage(std::span(chat, 3), &sender, &text));
  uint8_t request[kJoinRequestBytes];
  // No zero anywhere in the request, so only the field's own limit can end the name, at 13
  // characters as in the welcome's records.
  std::memset(request, 'N', sizeof request);
  JoinRequestMessage j;
  ASSERT_TRUE(ReadJoinRequest(request, &j));
  EXPECT_EQ(j.name.size(), 13u);
}

}  // namespace
