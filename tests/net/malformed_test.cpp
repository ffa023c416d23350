/*
 * Sends one table of bad datagrams to a running server and to a connected client, and checks that
 * nothing comes of them. Each datagram goes out twice, once from the peer the receiver already
 * knows and once from a stranger, and is pumped at once so that a failure names its bytes. The
 * last test covers how often an error box may appear.
 */
#include <gtest/gtest.h>

#include <string>

#include "net/net_client.h"
#include "net/net_server.h"
#include "net/transport.h"
#include "net_test_support.h"

namespace {

using namespace nettest;

// Datagrams that no peer may act on: no reply, nothing queued, no state change, no box.
std::vector<Bytes> MalformedDatagrams() {
  // Many rows sit just beside a valid form. An acknowledgement needs its kind and 4 sequence
  // bytes, a browse request is exactly 9 bytes and here has one too many, an acknowledged packet
  // needs a payload and a sequence other than 0, and 1025 is one byte over the largest datagram.
  std::vector<Bytes> all = {
      {},
      {0x00},
      {0x00, 0x00},
      {Data},
      {Ack},
      {Ack, 1},
      {Ack, 1, 2, 3},
      {Duplicate, 1},
      {0x06},
      {0x08, 1},
      {0x0C},
      {0x7F, 1},
      {0xFF},
      {BrowseRequest},
      {BrowseRequest, 'H'},
      {BrowseRequest, 'H', 'X', 'M', 'C', 'G', 'R', 'E', 'Q', 0},
      {Data | kAcknowledgedBit},
      {Data | kAcknowledgedBit, 1},
      {Data | kAcknowledgedBit, 1, 0, 0},
      {Data | kAcknowledgedBit, 1, 0, 0, 0},
      {Data | kAcknowledgedBit, 0, 0, 0, 0, 1},
      {Ack | kAcknowledgedBit, 1, 0, 0, 0},
      Bytes(1025, Data),
      Bytes(4000, Data),
  };
  return all;
}

// Gives the size and at most six bytes, in decimal: {0x7F, 1} becomes "2: 127 1". The limit keeps
// the 4000-byte row readable in a failure message.
std::string Hex(const Bytes& b) {
  std::string s = std::to_string(b.size()) + ":";
  for (size_t i = 0; i < b.size() && i < 6; ++i) s += " " + std::to_string(b[i]);
  return s;
}

TEST(Malformed, ServerDropsEveryMalformedDatagram) {
  Hooks hooks;
  NetServer server;
  server.SetMode(NetPumped);
  server.SetPortsForTests(ServerPort(), ClientPort());
  ASSERT_EQ(server.Start(), nullptr);
  Remote member(Loop(2), ClientPort());
  member.Send({ConnectRequest}, Loop(1), ServerPort());
  server.Pump();
  ASSERT_EQ(member.Receive(), Bytes{ConnectAccept});
  Remote stranger(Loop(3), ClientPort());
  for (const Bytes& d : MalformedDatagrams()) {
    // The member shows that a bad datagram does not cost a client its record, the stranger that it
    // does not earn one: the count stays at 1 for both.
    for (Remote* from : {&member, &stranger}) {
      from->Send(d, Loop(1), ServerPort());
      server.Pump();
      EXPECT_TRUE(from->Drain().empty()) << Hex(d);
      EXPECT_EQ(server.ReceivedCount(), 0u) << Hex(d);
      EXPECT_EQ(server.ClientCount(), 1u) << Hex(d);
    }
  }
  EXPECT_TRUE(hooks.boxes.empty());
  int dropped = 0;
  // rfind with position 0 matches only at the start of the line, and each match adds 1. Of the 48
  // sends just four are logged this way, so a new row in the table may change the number.
  for (const std::string& l : hooks.logs) dropped += l.rfind("Dropped", 0) == 0;
  EXPECT_EQ(dropped, 4);
}

TEST(Malformed, ClientDropsEveryMalformedDatagram) {
  Hooks hooks;
  NetClient client;
  client.SetMode(NetPumped);
  client.SetPortsForTests(ClientPort(), ServerPort());
  ASSERT_EQ(client.Start(), nullptr);
  Remote server(Loop(1), ServerPort());
  const uint32_t host = Loop(1);
  client.SetHostAddress(&host);
  client.Pump();
  // Takes the connect request off the socket, so that any datagram drained in the loop is a reply
  // to a malformed one.
  server.Drain();
  server.Send({ConnectAccept}, Loop(1), ClientPort());
  client.Pump();
  ASSERT_TRUE(client.Connected());
  Remote stranger(Loop(3), ServerPort());
  for (const Bytes& d : MalformedDatagrams()) {
    for (Remote* from : {&server, &stranger}) {
      from->Send(d, Loop(1), ClientPort());
      client.Pump();
      EXPECT_TRUE(from->Drain().empty()) << Hex(d);
      EXPECT_EQ(client.ReceivedCount(), 0u) << Hex(d);
      EXPECT_TRUE(client.Connected()) << Hex(d);
    }
  }
  EXPECT_EQ(client.FoundServerCount(), 0);
  EXPECT_TRUE(hooks.boxes.empty());
}

TEST(Malformed, AnErrorBoxIsShownOncePerKind) {
  Hooks hooks;
  // Twelve reports of four kinds give two boxes: repeats are silent, and two of the kinds show
  // none at all. Hooks clears the memory of shown errors first, so the count does not depend on
  // earlier reports.
  for (int i = 0; i < 3; ++i) {
    NetPeer::ReportError(WinsockErrorText(10050));
    NetPeer::ReportError(WinsockErrorText(10055));
    NetPeer::ReportError(WinsockErrorText(10040));
    NetPeer::ReportError(WinsockErrorText(10054));
  }
  EXPECT_EQ(hooks.boxes.size(), 2u);
}

}  // namespace
