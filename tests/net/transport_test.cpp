/*
 * These tests pin down the socket error texts, the path of a datagram from send to receive, the
 * byte layout of the LAN server record and the ownership of payload copies. The transport calls
 * return null on success and a text on failure, so success is checked as a null pointer. A test
 * that opens sockets starts the socket layer first, sends from b to a, and closes both before the
 * cleanup. The record and payload tests need no sockets.
 */
#include "net/transport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "net/lan_server_info.h"
#include "net/net_client.h"
#include "net_test_support.h"
#include "platform/socket.h"

namespace {

using namespace nettest;

TEST(WinsockErrorTextTest, QuotedTextsAndUnknownCodes) {
  struct Case {
    int32_t code;
    const char* text;
  };
  // Texts are compared byte for byte, so leading and trailing spaces and the tab inside one word
  // belong to the expected result. Code 0 gets the same fallback as a code without a text.
  const Case cases[] = {
      {0, "Error Unknown"},
      {10059, "Error Unknown"},
      {10035, "The socket is marked as nonblocking and the requested operation would block. "},
      {10024, " The queue is nonempty upon entry to accept and there are no descriptors available. "},
      {10037, " A nonblocking connect call is in progress on the specified socket."},
      {10052,
       "The connection has been brok\ten due to \"keep-alive\" activity detecting a failure "
       "while the operation was in progress. "},
      {10054,
       "The virtual circuit was reset by the remote side executing a \"hard\" or \"abortive\" "
       "close. For UPD sockets, the remote host was unable to deliver a previously sent UDP "
       "datagram and responded with a \"Port Unreachable\" ICMP packet. The application should "
       "close the socket as it is no longer usable. "},
      {10057, "The socket is not connected (connection-oriented sockets only) "},
      {10093, "A successful WSAStartup must occur before using this function. "},
  };
  for (const Case& c : cases) EXPECT_STREQ(WinsockErrorText(c.code), c.text) << c.code;
}

TEST(TransportTest, StartupReportsTooFewSockets) {
  plat::SocketSetReportedLimitForTests(3);
  EXPECT_STREQ(WinsockStartup(),
               "Not enough WinSockets are available on this machine. \r\nPlease check you "
               "systems configuration.");
  WinsockCleanup();
  // The reported limit outlives a cleanup, so it has to be put back here; otherwise the start
  // below and those of later tests would be refused too.
  plat::SocketSetReportedLimitForTests(-1);
  EXPECT_EQ(WinsockStartup(), nullptr);
  WinsockCleanup();
}

TEST(TransportTest, OneByteDatagramAndFullDatagramAndBroadcastSwitchedOff) {
  ASSERT_EQ(WinsockStartup(), nullptr);
  plat::Socket a, b;
  ASSERT_EQ(OpenUdpSocket(&a, ServerPort()), nullptr);
  ASSERT_EQ(OpenUdpSocket(&b, ClientPort()), nullptr);
  plat::Socket c;
  // Socket a still holds this port, so a second bind fails with 10048, address already in use.
  EXPECT_NE(OpenUdpSocket(&c, ServerPort()), nullptr);
  EXPECT_EQ(LastTransportError(), 10048);

  NetPacket out;
  out.address = Loop(1);
  out.type = Disconnect;
  ASSERT_EQ(SendPacket(out, b, ServerPort()), nullptr);
  NetPacket in;
  bool ready = false;
  // ReceivePacket does not wait for data, so the poll gives the datagram time to arrive. If it
  // never does, the type check below fails.
  plat::SocketPollReadable(a, 1000, &ready);
  ASSERT_EQ(ReceivePacket(&in, a), nullptr);
  EXPECT_EQ(in.type, Disconnect);
  // The length counts payload bytes only; the single byte on the wire was the packet type.
  EXPECT_EQ(in.length, 0u);
  EXPECT_EQ(in.address, Loop(1));

  uint8_t payload[kMaxPayloadBytes];
  std::memset(payload, 0xAB, sizeof payload);
  out.type = Data;
  out.payload = payload;
  out.length = kMaxPayloadBytes;
  ASSERT_EQ(SendPacket(out, b, ServerPort()), nullptr);
  plat::SocketPollReadable(a, 1000, &ready);
  ASSERT_EQ(ReceivePacket(&in, a), nullptr);
  EXPECT_EQ(in.length, kMaxPayloadBytes);
  EXPECT_EQ(in.payload[kMaxPayloadBytes - 1], 0xAB);

  // An empty socket is no error: the call succeeds and reports PacketNone with address 0, so
  // callers must look at the type.
  ASSERT_EQ(ReceivePacket(&in, a), nullptr);
  EXPECT_EQ(in.type, PacketNone);
  EXPECT_EQ(in.address, 0u);

  out.length = 0;
  ASSERT_EQ(BroadcastPacket(out, b, ServerPort()), nullptr);
  out.address = plat::kAddressNone;
  // The broadcast just succeeded on this same socket, yet a plain send is refused with 10013,
  // permission denied: the right to broadcast must not outlast BroadcastPacket.
  EXPECT_STREQ(SendPacket(out, b, ServerPort()), WinsockErrorText(10013));
  CloseSocket(a);
  CloseSocket(b);
  WinsockCleanup();
}

TEST(LanServerInfoTest, BytesAtTheirOffsets) {
  LanServerInfo info;
  std::strcpy(info.serverName, "A name too long to fit");
  std::strcpy(info.mapPath, "maps//arena.hxm");
  info.gameType = 2;
  info.playerCount = 5;
  info.maxPlayers = 12;
  info.netVersion = kNetVersion;
  uint8_t bytes[kLanServerInfoBytes];
  // The filler makes every expected zero below a byte that was really written.
  std::memset(bytes, 0xEE, sizeof bytes);
  WriteLanServerInfo(info, bytes);
  struct Case {
    uint32_t offset;
    uint8_t value;
  };
  // The name is cut to 13 characters, so offset 12 holds the 'o' of "long" and offset 13 the
  // terminator. The four bytes from 64 on, B3 0F 00 00, read as 4019 with the low byte first.
  const Case cases[] = {{0, 'A'}, {12, 'o'}, {13, 0}, {15, 0},    {16, 'm'},  {48, 2}, {49, 0},
                        {50, 0},  {51, 0},   {52, 5}, {53, 12},   {54, 0},    {59, 0}, {60, 1},
                        {61, 1},  {62, 0},   {63, 0}, {64, 0xB3}, {65, 0x0F}, {66, 0}, {67, 0}};
  for (const Case& c : cases) EXPECT_EQ(bytes[c.offset], c.value) << c.offset;

  LanServerInfo back;
  ASSERT_TRUE(ReadLanServerInfo(bytes, kLanServerInfoBytes, &back));
  EXPECT_STREQ(back.mapPath, "maps//arena.hxm");
  EXPECT_EQ(back.netVersion, kNetVersion);
  EXPECT_FALSE(ReadLanServerInfo(bytes, kLanServerInfoBytes - 1, &back));
}

TEST(NetPeerTest, PayloadCopiesFromPoolOrHeapAndZeroLengthLeavesNothing) {
  NetClient peer;
  NetPacket p;
  uint8_t src[501] = {1, 2, 3};
  // 500 bytes is the largest copy taken from the pool; 501 goes to the heap, and pooled records
  // which it was.
  ASSERT_EQ(peer.CopyPayload(&p, src, 500), 1u);
  EXPECT_EQ(p.pooled, 1u);
  peer.FreePayload(&p);
  ASSERT_EQ(peer.CopyPayload(&p, src, 501), 1u);
  EXPECT_EQ(p.pooled, 0u);
  EXPECT_EQ(p.payload[2], 3);
  peer.FreePayload(&p);
  EXPECT_EQ(p.payload, nullptr);

  // A descriptor copied from a received one still points into the receive buffer.
  p.payload = src;
  p.pooled = 1;
  // A zero length must clear the descriptor without freeing the old pointer: here that is a local
  // array marked as pooled, which the pool does not own.
  EXPECT_EQ(peer.CopyPayload(&p, src, 0), 1u);
  EXPECT_EQ(p.payload, nullptr);
  EXPECT_EQ(p.pooled, 0u);
  EXPECT_EQ(peer.CopyPayload(nullptr, src, 4), 1u);
}

}  // namespace
