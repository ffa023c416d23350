/*
 * Runs a real NetClient against Remote sockets on loopback addresses that play the server and
 * strangers. Time is simulated: a test moves hooks.now forward, calls Pump, and then looks at what
 * the remote received, what the client queued and which callbacks were counted. Send, Stop and
 * Disconnect put their packets on the wire without a Pump, while requests, resends, timeouts and
 * incoming packets wait for one. Most tests start from Connect, which runs the whole handshake.
 * Drain before a check throws away earlier traffic, so that only the packets of the next step are
 * compared.
 */
#include <gtest/gtest.h>

#include <memory>

#include "net/net_client.h"
#include "net/transport.h"
#include "net_test_support.h"

namespace {

using namespace nettest;

struct Counts {
  int found = 0, connected = 0, rejected = 0, timedOut = 0, disconnected = 0;
};
// Lives outside the fixture because the callbacks capture nothing and could not reach a member.
// SetUp clears it, so counts do not carry over from one test to the next.
Counts gCounts;

class Client : public ::testing::Test {
protected:
  void SetUp() override {
    gCounts = {};
    client.SetMode(NetPumped);
    client.SetPortsForTests(ClientPort(), ServerPort());
    client.SetStateBlobInterval(5000);
    client.SetCallbacks([](const FoundServer&) { ++gCounts.found; }, [] { ++gCounts.connected; },
                        [] { ++gCounts.rejected; }, [] { ++gCounts.timedOut; }, [] { ++gCounts.disconnected; },
                        nullptr);
    ASSERT_EQ(client.Start(), nullptr);
  }
  void ToClient(Remote& from, const Bytes& b) { from.Send(b, Loop(1), ClientPort()); }
  // Connects to the stand-in server on 127.0.0.1.
  void Connect() {
    // The order matters: the first Pump sends the request, and the accept counts only while that
    // attempt is open, so it is sent afterwards and read by the second Pump.
    const uint32_t host = Loop(1);
    ASSERT_EQ(client.SetHostAddress(&host), nullptr);
    client.Pump();
    ASSERT_EQ(server.Receive(), Bytes{ConnectRequest});
    ToClient(server, {ConnectAccept});
    client.Pump();
    ASSERT_TRUE(client.Connected());
  }

  // Declared before the client, so the hooks are in place when the client is built and are still
  // there while it is destroyed.
  Hooks hooks;
  NetClient client;
  Remote server{Loop(1), ServerPort()};
};

TEST_F(Client, BrowseRequestBytesAndOneRecordPerServer) {
  Remote listener(plat::kAddressAny, static_cast<uint16_t>(ServerPort() + 2));
  // Requests now go to the listener's port, while the server remote stays on its own port and is
  // used here only to send replies.
  client.SetPortsForTests(ClientPort(), static_cast<uint16_t>(ServerPort() + 2));
  client.StartBrowsing();
  client.Pump();
  EXPECT_EQ(listener.Receive(), (Bytes{0x01, 0x48, 0x58, 0x4D, 0x43, 0x47, 0x52, 0x45, 0x51}));
  // A request is repeated after 500 ms: nothing goes out at 499, and the next millisecond brings
  // the second one.
  hooks.now += 499;
  client.Pump();
  EXPECT_TRUE(listener.Drain().empty());
  hooks.now += 1;
  client.Pump();
  EXPECT_TRUE(listener.Receive());

  // One type byte and 68 bytes of payload, enough for the record to count as joinable even when
  // they are all zero.
  Bytes reply(69, 0);
  reply[0] = BrowseReply;
  ToClient(server, reply);
  // The second reply comes from the same address, so it adds no record and does not call the found
  // callback again.
  ToClient(server, reply);
  client.Pump();
  EXPECT_EQ(client.FoundServerCount(), 1);
  EXPECT_EQ(gCounts.found, 1);
  FoundServer f;
  ASSERT_EQ(client.GetFoundServer(&f, 0), 1u);
  EXPECT_EQ(f.address, Loop(1));
  EXPECT_TRUE(FoundServerJoinable(f));
  EXPECT_EQ(client.GetFoundServer(&f, 1), 0u);
}

TEST_F(Client, FoundListHoldsFiftyAndShortRepliesAreNotJoinable) {
  client.StartBrowsing();
  std::vector<std::unique_ptr<Remote>> servers;
  // One server more than the list holds. Each has its own address, since replies from one address
  // would share a record.
  for (int i = 0; i < 51; ++i) {
    servers.push_back(std::make_unique<Remote>(Loop(static_cast<uint8_t>(10 + i)), ServerPort()));
    ToClient(*servers.back(), {BrowseReply, 'x'});
  }
  client.Pump();
  EXPECT_EQ(client.FoundServerCount(), 50);
  FoundServer f;
  ASSERT_EQ(client.GetFoundServer(&f, 0), 1u);
  EXPECT_EQ(f.length, 1u);
  // The payload was one byte long; the byte after it must read as zero and not as leftover data.
  EXPECT_EQ(f.payload[1], 0);
  EXPECT_FALSE(FoundServerJoinable(f));
}

TEST_F(Client, ConnectRequestsEvery500msThenGiveUpAfter45000) {
  const uint32_t host = Loop(1);
  const uint32_t start = hooks.now;
  ASSERT_EQ(client.SetHostAddress(&host), nullptr);
  int requests = 0;
  // Pumping every 250 ms gives 180 rounds, and a request goes out in every second one: at 0, 500
  // and so on up to 44500, which makes 90.
  for (uint32_t t = 0; t <= 45000 - 1; t += 250) {
    hooks.now = start + t;
    client.Pump();
    requests += static_cast<int>(server.Drain().size());
  }
  EXPECT_EQ(requests, 90);
  EXPECT_EQ(gCounts.timedOut, 0);
  // The attempt ends at exactly 45000 ms, and this Pump sends no further request although one
  // would be due.
  hooks.now = start + 45000;
  client.Pump();
  EXPECT_EQ(gCounts.timedOut, 1);
  EXPECT_TRUE(server.Drain().empty());
  EXPECT_EQ(client.ConnectingAddress(), 0u);
}

TEST_F(Client, AcceptOnlyFromTheConnectingAddressAndRejectFromAnyoneEndsTheAttempt) {
  Remote other(Loop(7), ServerPort());
  const uint32_t host = Loop(1);
  client.SetHostAddress(&host);
  client.Pump();
  ToClient(other, {ConnectAccept});
  client.Pump();
  EXPECT_FALSE(client.Connected());
  ToClient(other, {ConnectReject});
  client.Pump();
  EXPECT_EQ(client.ConnectingAddress(), 0u);
  // A reject from a stranger ends the attempt without calling the rejected callback. The accept
  // that follows comes from the right server but finds no attempt open.
  EXPECT_EQ(gCounts.rejected, 0);
  ToClient(server, {ConnectAccept});
  client.Pump();
  EXPECT_FALSE(client.Connected());
}

TEST_F(Client, ServerSilentFor15000msCountsAsDisconnected) {
  Connect();
  const uint32_t start = hooks.now;
  // The limit itself is still allowed: the connection survives 15000 ms of silence and is dropped
  // at 15001.
  hooks.now = start + 15000;
  client.Pump();
  EXPECT_TRUE(client.Connected());
  hooks.now = start + 15001;
  client.Pump();
  EXPECT_FALSE(client.Connected());
  EXPECT_EQ(gCounts.disconnected, 1);
}

TEST_F(Client, StopWhileConnectedSendsOneDisconnectAndClearsTheState) {
  Connect();
  // Puts one packet in the receive queue, so that the count of 0 after Stop shows the queue was
  // emptied.
  ToClient(server, {Data, 1});
  client.Pump();
  EXPECT_EQ(client.ReceivedCount(), 1u);
  server.Drain();
  EXPECT_EQ(client.Stop(), nullptr);
  EXPECT_EQ(server.Drain(), std::vector<Bytes>{Bytes{Disconnect}});
  EXPECT_FALSE(client.Connected());
  EXPECT_EQ(client.ConnectingAddress(), 0u);
  EXPECT_EQ(client.ReceivedCount(), 0u);
  // A later start does not time out at once on the old attempt.
  ASSERT_EQ(client.Start(), nullptr);
  // Longer than both the 45000 ms of a connect attempt and the 15000 ms of server silence, so a
  // timer left over from before Stop would fire here.
  hooks.now += 60000;
  client.Pump();
  EXPECT_EQ(gCounts.timedOut + gCounts.disconnected, 0);
  EXPECT_EQ(client.Stop(), nullptr);
  EXPECT_TRUE(server.Drain().empty());
}

TEST_F(Client, DisconnectSendsOneGoodbyeAndForgetsTheConnection) {
  Connect();
  ToClient(server, {Data, 1});
  client.Pump();
  server.Drain();
  EXPECT_EQ(client.Disconnect(), nullptr);
  EXPECT_EQ(server.Drain(), std::vector<Bytes>{Bytes{Disconnect}});
  EXPECT_FALSE(client.Connected());
  EXPECT_EQ(client.ReceivedCount(), 0u);
  // With no connection left, a second call succeeds and sends nothing.
  EXPECT_EQ(client.Disconnect(), nullptr);
  EXPECT_TRUE(server.Drain().empty());
}

TEST_F(Client, KeepAliveOnlyInGameWithAStateBlobAndDataOnlyFromTheServer) {
  Connect();
  const uint8_t blob[] = {9, 8};
  // Each round passes the 5000 ms interval, and one more condition is met each time: first
  // neither, then in game, then in game with a blob. Only the last round sends.
  hooks.now += 5001;
  client.Pump();
  EXPECT_TRUE(server.Drain().empty());
  client.SetInGame(true);
  hooks.now += 5001;
  client.Pump();
  EXPECT_TRUE(server.Drain().empty());
  client.SetStateBlob(blob, 2);
  hooks.now += 5001;
  // The three rounds add up to 15003 ms, more than the silence limit, so this packet also keeps
  // the connection open. It is the one packet counted at the end, as the data from the other
  // address is dropped.
  ToClient(server, {Data, 3});
  client.Pump();
  EXPECT_EQ(server.Drain(), std::vector<Bytes>{(Bytes{Data, 9, 8})});

  Remote other(Loop(7), ServerPort());
  ToClient(other, {Data, 4});
  client.Pump();
  EXPECT_EQ(client.ReceivedCount(), 1u);
}

TEST_F(Client, SetHostAddressRefusesZeroAndTheNoneAddress) {
  // An address of five parts does not parse, which yields the none address.
  for (uint32_t bad : {0u, plat::ParseInetAddress("1.2.3.4.5")}) {
    EXPECT_STREQ(client.SetHostAddress(&bad), "The specified game IP is not valid");
    EXPECT_EQ(client.ConnectingAddress(), 0u);
  }
}

TEST_F(Client, AcknowledgedPacketsOnlyFromTheServerHandledOnceAckedTwice) {
  Remote other(Loop(7), ServerPort());
  // After the type byte come four sequence bytes, lowest first, so this is sequence 3 with a
  // payload of one byte, 5.
  const Bytes critical = {Data | kAcknowledgedBit, 3, 0, 0, 0, 5};
  ToClient(other, critical);
  client.Pump();
  EXPECT_TRUE(other.Drain().empty());
  Connect();
  // A repeated packet must be acknowledged again, because the sender goes on resending if the
  // first acknowledgement was lost, but it is queued only once.
  for (int i = 0; i < 2; ++i) {
    ToClient(server, critical);
    client.Pump();
    EXPECT_EQ(server.Drain(), std::vector<Bytes>{(Bytes{Ack, 3, 0, 0, 0})});
  }
  EXPECT_EQ(client.ReceivedCount(), 1u);
  NetPacket p;
  client.PopReceived(&p);
  EXPECT_EQ(p.length, 1u);
  EXPECT_EQ(p.payload[0], 5);
  EXPECT_EQ(p.sequence, 3u) << "the message layer learns which send it was";
}

// Pumped from the main loop, the client still sends an acknowledged packet again, one resend
// interval apart, until the server acknowledges it; a connection that ends drops what waits.
TEST_F(Client, AnAcknowledgedSendGoesAgainUntilTheServerAcknowledgesIt) {
  Connect();
  const uint8_t msg[] = {5};
  client.Send(msg, sizeof msg, 1);
  const auto first = server.Receive();
  ASSERT_TRUE(first);
  ASSERT_EQ(first->size(), 1 + kSequenceBytes + 1);
  EXPECT_EQ((*first)[0], Data | kAcknowledgedBit);
  client.Pump();
  EXPECT_TRUE(server.Drain().empty()) << "not before the resend interval";
  hooks.now += 101;
  client.Pump();
  EXPECT_EQ(server.Drain(), std::vector<Bytes>{*first});
  // The acknowledgement echoes the four sequence bytes of the packet, which is how the client
  // finds the one to stop resending.
  ToClient(server, {Ack, (*first)[1], (*first)[2], (*first)[3], (*first)[4]});
  client.Pump();
  hooks.now += 101;
  client.Pump();
  EXPECT_TRUE(server.Drain().empty()) << "acknowledged";

  client.Send(msg, sizeof msg, 1);
  ASSERT_TRUE(server.Receive());
  client.Disconnect();
  server.Drain();
  hooks.now += 101;
  client.Pump();
  EXPECT_TRUE(server.Drain().empty()) << "the connection it was meant for has ended";

  hooks.now += 500;  // the next connect request's wait
  Connect();
  client.Send(msg, sizeof msg, 1);
  ASSERT_TRUE(server.Receive());
  // Silence ends this connection, so the waiting packet is not dropped by a call to Disconnect as
  // it was above.
  hooks.now += 15001;
  client.Pump();
  ASSERT_FALSE(client.Connected()) << "the server fell silent";
  ASSERT_EQ(client.Stop(), nullptr);
  ASSERT_EQ(client.Start(), nullptr);
  server.Drain();
  hooks.now += 101;
  client.Pump();
  EXPECT_TRUE(server.Drain().empty()) << "a stop drops what waited for a server that fell silent";
}

TEST_F(Client, SendsWithoutBytesCarryNoPayload) {
  Connect();
  const uint8_t msg[] = {42, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  client.Send(msg, sizeof msg, 0);
  ASSERT_EQ(server.Receive()->size(), 1 + sizeof msg);
  // With a null pointer the length of 10 is ignored: the type byte goes out alone, or with the
  // sequence bytes when an acknowledgement is asked for.
  client.Send(nullptr, 10, 0);
  EXPECT_EQ(server.Receive(), Bytes{Data});
  client.Send(nullptr, 10, 1);
  auto acknowledged = server.Receive();
  ASSERT_TRUE(acknowledged);
  EXPECT_EQ(acknowledged->size(), 1 + kSequenceBytes);
}

TEST_F(Client, ReceivedPayloadsOf500And501BytesAreDeliveredAlike) {
  Connect();
  // The fill byte is the low byte of the size, 244 for 500 and 245 for 501, so the two packets can
  // be told apart. Checking the last payload byte of each shows that neither was cut short.
  for (size_t n : {500u, 501u}) {
    Bytes d(n + 1, static_cast<uint8_t>(n & 0xFF));
    d[0] = Data;
    ToClient(server, d);
  }
  client.Pump();
  ASSERT_EQ(client.ReceivedCount(), 2u);
  NetPacket p;
  client.PopReceived(&p);
  EXPECT_EQ(p.length, 500u);
  EXPECT_EQ(p.payload[499], 500 & 0xFF);
  client.PopReceived(&p);
  EXPECT_EQ(p.length, 501u);
  EXPECT_EQ(p.payload[500], 501 & 0xFF);
}

}  // namespace
