/*
 * Drives a server with raw sockets on 127.0.0.x and checks its replies, its client records and its
 * queue of received packets. Most tests pump by hand: a socket sends, one Pump handles that
 * datagram, and the reply is read back, while time moves only when a test changes hooks.now. The
 * last two run the server's own thread instead, where replies must be waited for and the main
 * thread's calls overlap with the pump.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "net/net_server.h"
#include "net_test_support.h"

namespace {

using namespace nettest;

// The callbacks are free functions and cannot reach the fixture, so their counts live here and
// SetUp clears them for each test.
int gJoined = 0;
int gLeft = 0;
void OnJoined(const uint32_t*) { ++gJoined; }
void OnLeft(const uint32_t*) { ++gLeft; }

class Server : public ::testing::Test {
protected:
  void SetUp() override {
    gJoined = gLeft = 0;
    server.SetMode(NetPumped);
    server.SetPortsForTests(ServerPort(), ClientPort());
    // Far longer than any step the tests make in the clock, so periodic state sends do not mix
    // with the datagrams they count.
    server.SetStateBlobInterval(500000000);
    server.SetCallbacks(OnJoined, OnLeft, nullptr);
    ASSERT_EQ(server.Start(), nullptr);
  }
  // Only opens the socket; the server knows nothing of it yet. The returned reference stays valid
  // as the vector grows, because the vector holds pointers and the Remote itself does not move.
  Remote& Client(uint8_t last) {
    clients.push_back(std::make_unique<Remote>(Loop(last), ClientPort()));
    return *clients.back();
  }
  void SendFrom(Remote& r, const Bytes& b) { r.Send(b, Loop(1), ServerPort()); }
  // Connects a client on 127.0.0.last and returns it.
  Remote& Connected(uint8_t last) {
    Remote& r = Client(last);
    SendFrom(r, {ConnectRequest});
    server.Pump();
    EXPECT_EQ(r.Receive(), Bytes{ConnectAccept});
    return r;
  }

  Hooks hooks;
  NetServer server;
  std::vector<std::unique_ptr<Remote>> clients;
};

TEST_F(Server, BrowseReplyHoldsTheServerInformationOrNothing) {
  Remote& r = Client(2);
  // The kind byte followed by the letters HXMCGREQ. With no information set the reply is the bare
  // kind 0x02; with 68 bytes set it is 1 + 68 = 69.
  const Bytes request = {0x01, 0x48, 0x58, 0x4D, 0x43, 0x47, 0x52, 0x45, 0x51};
  SendFrom(r, request);
  server.Pump();
  EXPECT_EQ(r.Receive(), Bytes{0x02});

  const uint8_t info[68] = {'S'};
  server.SetServerInfo(info, sizeof info);
  SendFrom(r, request);
  server.Pump();
  auto reply = r.Receive();
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->size(), 69u);
  EXPECT_EQ((*reply)[1], 'S');
}

TEST_F(Server, RetriesFromOneAddressGiveOneRecord) {
  Remote& r = Client(2);
  // A client repeats its request when an accept is lost, so each request is answered again, but
  // the address keeps its one record and the joined callback runs once.
  for (int i = 0; i < 3; ++i) {
    SendFrom(r, {ConnectRequest});
    server.Pump();
    EXPECT_EQ(r.Receive(), Bytes{ConnectAccept});
  }
  EXPECT_EQ(server.ClientCount(), 1u);
  EXPECT_EQ(gJoined, 1);
}

TEST_F(Server, FifteenRecordsRefuseASixteenthUntilOneLeaves) {
  // Addresses 10 to 24 fill all fifteen places. The refused sixteenth leaves no record behind, so
  // after one Disconnect the count is 14 and the same socket can simply ask again.
  for (uint8_t i = 0; i < 15; ++i) Connected(static_cast<uint8_t>(10 + i));
  EXPECT_EQ(server.ClientCount(), 15u);
  Remote& late = Client(40);
  SendFrom(late, {ConnectRequest});
  server.Pump();
  EXPECT_EQ(late.Receive(), Bytes{ConnectReject});

  SendFrom(*clients[0], {Disconnect});
  server.Pump();
  EXPECT_EQ(gLeft, 1);
  EXPECT_EQ(server.ClientCount(), 14u);
  SendFrom(late, {ConnectRequest});
  server.Pump();
  EXPECT_EQ(late.Receive(), Bytes{ConnectAccept});
  EXPECT_EQ(server.ClientCount(), 15u);
}

TEST_F(Server, SilentClientsDroppedInTheFirstPumpAfterTheirTimeOut) {
  struct Case {
    bool active;
    uint32_t timeOutMs;
  };
  // The limit itself still counts as in time: an inactive client is kept at 45000 ms of silence
  // and dropped at 45001, an active one at 15000 and 15001.
  for (const Case c : {Case{false, 45000}, Case{true, 15000}}) {
    gLeft = 0;
    const uint32_t start = hooks.now;
    Connected(c.active ? 3 : 2);
    if (c.active) server.MarkClientActive(Loop(3));
    hooks.now = start + c.timeOutMs;
    server.Pump();
    EXPECT_EQ(server.ClientCount(), 1u) << c.timeOutMs;
    hooks.now = start + c.timeOutMs + 1;
    server.Pump();
    EXPECT_EQ(server.ClientCount(), 0u) << c.timeOutMs;
    // A further pump must not report the same client as left a second time.
    server.Pump();
    EXPECT_EQ(gLeft, 1);
  }
}

TEST_F(Server, TenDatagramsTakeTenPumps) {
  Remote& r = Connected(2);
  for (uint8_t i = 0; i < 10; ++i) SendFrom(r, {Data, i});
  for (uint32_t pumps = 1; pumps <= 10; ++pumps) {
    server.Pump();
    EXPECT_EQ(server.ReceivedCount(), pumps);
  }
  // The queue grows by one for each pump, and an eleventh pump with nothing waiting leaves it at
  // ten.
  server.Pump();
  EXPECT_EQ(server.ReceivedCount(), 10u);
  NetPacket first, second;
  server.PopReceived(&first);
  EXPECT_EQ(first.payload[0], 0);
  server.PopReceived(&second);
  // One shared buffer: the first packet's pointer now shows the second one's bytes.
  EXPECT_EQ(first.payload[0], 1);
}

TEST_F(Server, DataFromStrangersIsDroppedAndSendsSkipInactiveClients) {
  Remote& stranger = Client(9);
  SendFrom(stranger, {Data, 1, 2});
  server.Pump();
  EXPECT_EQ(server.ReceivedCount(), 0u);

  Remote& a = Connected(2);
  Remote& b = Connected(3);
  server.MarkClientActive(Loop(3));
  const uint8_t msg[] = {42};
  server.SendData(msg, 1, kAllClients, 0);
  EXPECT_EQ(b.Receive(), (Bytes{Data, 42}));
  EXPECT_TRUE(a.Drain().empty());
}

TEST_F(Server, DisconnectAllAndStopSendOneDisconnectEach) {
  Remote& a = Connected(2);
  Remote& b = Connected(3);
  Remote& c = Connected(4);
  server.DisconnectAll();
  for (Remote* r : {&a, &b, &c}) EXPECT_EQ(r->Drain(), std::vector<Bytes>{Bytes{Disconnect}});
  EXPECT_EQ(server.ClientCount(), 0u);
  // The left callback is for clients that leave or fall silent; when the server itself disconnects
  // everyone it is not called.
  EXPECT_EQ(gLeft, 0);
  // DisconnectAll drops the records but leaves the server running, so a new request is accepted.
  // Stop then sends that client its own Disconnect, and a second Stop returns no error.
  SendFrom(a, {ConnectRequest});
  server.Pump();
  EXPECT_EQ(a.Receive(), Bytes{ConnectAccept});
  EXPECT_EQ(server.Stop(), nullptr);
  EXPECT_EQ(a.Drain(), std::vector<Bytes>{Bytes{Disconnect}});
  EXPECT_EQ(server.Stop(), nullptr);
}

TEST_F(Server, ASecondStartIsRefusedAndABusyPortReportsItsText) {
  EXPECT_STREQ(server.Start(),
               "The networking server thread has already been started by a previous call to "
               "start()");
  // The first server still holds the port, so the second cannot start: it returns an error text
  // and stays unstarted. The null check comes before the text is made into a std::string, which
  // must not be built from null.
  NetServer other;
  other.SetMode(NetPumped);
  other.SetPortsForTests(ServerPort(), ClientPort());
  const char* text = other.Start();
  ASSERT_NE(text, nullptr);
  EXPECT_NE(std::string(text).find("SO_REUSEADDR"), std::string::npos);
  EXPECT_FALSE(other.Started());
}

TEST_F(Server, AcknowledgedPacketsOnlyFromRecordHolders) {
  Remote& stranger = Client(9);
  SendFrom(stranger, {Data | kAcknowledgedBit, 5, 0, 0, 0, 7});
  server.Pump();
  EXPECT_TRUE(stranger.Drain().empty());
  EXPECT_EQ(server.ReceivedCount(), 0u);

  Remote& r = Connected(2);
  // The same packet twice, sequence 5 in 4 little-endian bytes. Both copies are acknowledged,
  // since the first Ack may have been lost, but only one is queued.
  for (int i = 0; i < 2; ++i) {
    SendFrom(r, {Data | kAcknowledgedBit, 5, 0, 0, 0, 7});
    server.Pump();
    EXPECT_EQ(r.Receive(), (Bytes{Ack, 5, 0, 0, 0}));
  }
  EXPECT_EQ(server.ReceivedCount(), 1u);
}

TEST_F(Server, SendsWithoutBytesCarryNoPayload) {
  Remote& r = Connected(2);
  // A null pointer overrides the length of 10, so only the header goes out. The client was never
  // marked active: a send to one address reaches it all the same.
  server.SendData(nullptr, 10, Loop(2), 0);
  EXPECT_EQ(r.Receive(), Bytes{Data});
  server.SendData(nullptr, 10, Loop(2), 1);
  auto acknowledged = r.Receive();
  ASSERT_TRUE(acknowledged);
  EXPECT_EQ(acknowledged->size(), 1 + kSequenceBytes);
}

TEST_F(Server, AcknowledgedSendsAreResentUntilAcknowledged) {
  Remote& r = Connected(2);
  server.MarkClientActive(Loop(2));
  const uint8_t msg[] = {42};
  server.SendData(msg, 1, kAllClients, 1);
  auto first = r.Receive();
  ASSERT_TRUE(first);
  // Six bytes are the kind, 4 of sequence and 1 of payload.
  ASSERT_EQ(first->size(), 6u);
  EXPECT_EQ((*first)[0], Data | kAcknowledgedBit);
  // Enough time for a resend to fall due. It repeats the first datagram byte for byte, so the
  // receiver can recognise it by its sequence.
  hooks.now += 101;
  server.Pump();
  EXPECT_EQ(r.Receive(), first);
  // The Ack returns the four sequence bytes as they came. After it the packet no longer waits, and
  // the next 101 ms bring nothing.
  SendFrom(r, {Ack, (*first)[1], (*first)[2], (*first)[3], (*first)[4]});
  server.Pump();
  hooks.now += 101;
  server.Pump();
  EXPECT_TRUE(r.Drain().empty());
}

// A client whose acknowledgements stopped coming is not sent ever more each resend pass: the
// newest packets wait, a bounded number of them.
TEST_F(Server, AClientThatNeverAcknowledgesHasABoundedWait) {
  Remote& r = Connected(2);
  server.MarkClientActive(Loop(2));
  // Ten more than may wait. All are sent once at first, but packets 0 to 9 are pushed out of the
  // waiting list, so the resend starts with payload 10.
  const size_t sent = NetServer::kMaxWaitingPackets + 10;
  for (size_t i = 0; i < sent; ++i) {
    const uint8_t msg[] = {static_cast<uint8_t>(i)};
    server.SendData(msg, 1, kAllClients, 1);
  }
  EXPECT_EQ(r.Drain().size(), sent);
  hooks.now += 101;
  server.Pump();
  const std::vector<Bytes> again = r.Drain();
  ASSERT_EQ(again.size(), NetServer::kMaxWaitingPackets);
  EXPECT_EQ(again.front().back(), 10) << "the oldest gave way";
  EXPECT_EQ(again.back().back(), static_cast<uint8_t>(sent - 1));
}

}  // namespace

namespace {

using namespace nettest;

TEST(ServerWindow, SeenSequencesAreABoundedWindow) {
  Hooks hooks;
  NetServer server;
  server.SetMode(NetPumped);
  server.SetPortsForTests(ServerPort(), ClientPort());
  ASSERT_EQ(server.Start(), nullptr);
  Remote r(Loop(2), ClientPort());
  r.Send({ConnectRequest}, Loop(1), ServerPort());
  server.Pump();
  // Once all are received, the last kSeenSequenceWindow sequences run from 45 to the total, so 1
  // to 44 lie outside the window. The helper below fills only the two low sequence bytes, which
  // limits the total to 65535.
  const uint32_t total = kSeenSequenceWindow + 44;
  auto critical = [](uint32_t seq) {
    return Bytes{Data | kAcknowledgedBit, static_cast<uint8_t>(seq), static_cast<uint8_t>(seq >> 8), 0, 0, 1};
  };
  for (uint32_t seq = 1; seq <= total; ++seq) {
    r.Send(critical(seq), Loop(1), ServerPort());
    server.Pump();
  }
  EXPECT_EQ(server.ReceivedCount(), total);
  // Long out of the window: taken as seen rather than remembered for ever.
  r.Send(critical(1), Loop(1), ServerPort());
  server.Pump();
  r.Send(critical(total), Loop(1), ServerPort());
  server.Pump();
  EXPECT_EQ(server.ReceivedCount(), total);
}

TEST(ServerThread, ThreadModePumpsAndItsLastPumpDisconnectsAll) {
  NetServer server;
  server.SetPortsForTests(ServerPort(), ClientPort());
  ASSERT_EQ(server.Mode(), NetThreaded);
  ASSERT_EQ(server.Start(), nullptr);
  Remote r(Loop(2), ClientPort());
  r.Send({ConnectRequest}, Loop(1), ServerPort());
  // The server's thread pumps in its own time, so the waits are long; Receive returns as soon as
  // the datagram is there.
  EXPECT_EQ(r.Receive(2000), Bytes{ConnectAccept});
  EXPECT_EQ(server.Stop(), nullptr);
  EXPECT_EQ(r.Receive(2000), Bytes{Disconnect});
  EXPECT_FALSE(server.Started());
}

// The pump thread adds and drops records and resends their waiting packets while the main
// thread sends to every client and marks clients active: neither may walk a list the other is
// changing.
TEST(ServerThread, MainThreadSendsWhileThePumpThreadAddsAndDropsClients) {
  Hooks hooks;
  static std::atomic<uint32_t> clock{100000};
  // Replaces the clock that Hooks installed, whose plain counter is not made for two threads. This
  // one is atomic and moves 7 on every reading, so resends fall due without real waiting.
  SetNetClock([] { return clock.fetch_add(7); });
  NetServer server;
  server.SetPortsForTests(ServerPort(), ClientPort());
  ASSERT_EQ(server.Start(), nullptr);
  constexpr uint8_t kRemotes = 6;
  std::vector<std::unique_ptr<Remote>> remotes;
  for (uint8_t i = 0; i < kRemotes; ++i) {
    remotes.push_back(std::make_unique<Remote>(Loop(static_cast<uint8_t>(2 + i)), ClientPort()));
  }
  std::atomic<bool> done{false};
  // Each round connects, sends and disconnects all six remotes, so the pump thread keeps adding
  // and dropping records while the loop below sends to them.
  std::thread churn([&] {
    for (int round = 0; round < 2000; ++round) {
      for (auto& r : remotes) r->Send({ConnectRequest}, Loop(1), ServerPort());
      for (auto& r : remotes) r->Send({Data, 1}, Loop(1), ServerPort());
      for (auto& r : remotes) r->Send({Disconnect}, Loop(1), ServerPort());
    }
    done = true;
  });
  const uint8_t msg[] = {42, 1, 2, 3};
  while (!done) {
    server.SendData(msg, sizeof msg, kAllClients, 1);
    for (uint8_t i = 0; i < kRemotes; ++i) {
      server.MarkClientActive(Loop(static_cast<uint8_t>(2 + i)));
      server.SendData(msg, sizeof msg, Loop(static_cast<uint8_t>(2 + i)), 1);
    }
  }
  // The remotes' sender must be finished before Stop; after that no record may be left, whatever
  // the last round's datagrams did.
  churn.join();
  EXPECT_EQ(server.Stop(), nullptr);
  EXPECT_EQ(server.ClientCount(), 0u);
}

}  // namespace
