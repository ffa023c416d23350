/*
 * Runs the real client against the real server through one whole session: browse, connect, send,
 * echo and goodbye. Both are pumped by hand on one thread, so the order of pumps is the order of
 * the conversation: the side that spoke is pumped first, then the side that must answer.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "net/lan_server_info.h"
#include "net/net_client.h"
#include "net/net_server.h"
#include "net_test_support.h"

namespace {

using namespace nettest;

// The real client and the real server, face to face on loopback.
TEST(Peers, ClientFindsConnectsExchangesAndIsToldGoodbye) {
  Hooks hooks;
  NetServer server;
  NetClient client;
  server.SetMode(NetPumped);
  client.SetMode(NetPumped);
  server.SetPortsForTests(ServerPort(), ClientPort());
  client.SetPortsForTests(ClientPort(), ServerPort());
  ASSERT_EQ(server.Start(), nullptr);
  ASSERT_EQ(client.Start(), nullptr);
  LanServerInfo info;
  std::strcpy(info.serverName, "loophost");
  info.netVersion = kNetVersion;
  uint8_t bytes[kLanServerInfoBytes];
  WriteLanServerInfo(info, bytes);
  server.SetServerInfo(bytes, sizeof bytes);

  client.StartBrowsing();
  // The client sends its browse request, the server answers it, and the client's second pump reads
  // the answer. Connecting below takes the same three steps.
  client.Pump();
  server.Pump();
  client.Pump();
  ASSERT_EQ(client.FoundServerCount(), 1);
  FoundServer found;
  client.GetFoundServer(&found, 0);
  ASSERT_TRUE(FoundServerJoinable(found));
  LanServerInfo seen;
  ASSERT_TRUE(ReadLanServerInfo(found.payload, found.length, &seen));
  EXPECT_STREQ(seen.serverName, "loophost");

  ASSERT_EQ(client.SetHostAddress(&found.address), nullptr);
  client.Pump();
  server.Pump();
  client.Pump();
  ASSERT_TRUE(client.Connected());
  ASSERT_EQ(server.ClientCount(), 1u);

  const uint8_t hello[] = {7, 1, 2};
  client.Send(hello, sizeof hello, 0);
  server.Pump();
  ASSERT_EQ(server.ReceivedCount(), 1u);
  NetPacket p;
  server.PopReceived(&p);
  // Must come before the echo, because a send to kAllClients passes over clients that are not
  // active.
  server.MarkClientActive(p.address);
  server.SendData(p.payload, p.length, kAllClients, 0);
  client.Pump();
  ASSERT_EQ(client.ReceivedCount(), 1u);
  client.PopReceived(&p);
  EXPECT_EQ(p.length, 3u);
  EXPECT_EQ(p.payload[0], 7);

  ASSERT_EQ(server.Stop(), nullptr);
  // Stop has already sent the Disconnect; the client learns of it only when it pumps.
  client.Pump();
  EXPECT_FALSE(client.Connected());
  EXPECT_TRUE(hooks.boxes.empty());
}

}  // namespace
