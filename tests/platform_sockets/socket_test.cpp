/*
 * Exercises the UDP socket layer over real loopback traffic, along with its start-up counting,
 * error numbers and address parsing. The fixture starts the layer, hands out bound sockets and
 * closes them before the matching clean-up. Traffic tests bind a server at port offset 0 and a
 * client at offset 1, send, wait with a bounded poll and then receive. Each process has four ports
 * of its own, from 20000 up to 29999, so offsets must stay between 0 and 3.
 */
#include "platform/socket.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace {

using namespace plat;

const uint32_t kLoopback = MakeAddress(127, 0, 0, 1);

// Each ctest case is its own process, so a port from the pid keeps parallel runs apart.
uint16_t TestPort(int offset) { return static_cast<uint16_t>(20000 + (getpid() % 2500) * 4 + offset); }

class Sockets : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(SocketStartup(nullptr)); }
  // Sockets are closed while the layer is still started; clean-up comes last to balance the start
  // in SetUp.
  void TearDown() override {
    for (Socket s : open_) SocketClose(s);
    SocketCleanup();
  }
  // Uses EXPECT because a fatal assertion cannot return from a function that yields a value. The
  // socket is registered for closing in TearDown, so tests must not close it themselves.
  Socket Bound(uint16_t port, uint32_t address = kAddressAny) {
    int error = 0;
    Socket s = SocketOpenUdp(&error);
    EXPECT_NE(s, kInvalidSocket) << error;
    EXPECT_EQ(SocketBind(s, address, port), 0);
    open_.push_back(s);
    return s;
  }
  std::vector<Socket> open_;
};

TEST(SocketStartupTest, CountedPerCallerAndLimitCanBeLowered) {
  // Counts are compared with this starting value, not with zero, so the test also holds if the
  // layer is already started.
  const int before = SocketStartupCount();
  int sockets = 0;
  ASSERT_TRUE(SocketStartup(&sockets));
  EXPECT_GE(sockets, 4);
  SocketSetReportedLimitForTests(3);
  ASSERT_TRUE(SocketStartup(&sockets));
  EXPECT_EQ(sockets, 3);
  SocketSetReportedLimitForTests(-1);
  EXPECT_EQ(SocketStartupCount(), before + 2);
  SocketCleanup();
  SocketCleanup();
  EXPECT_EQ(SocketStartupCount(), before);
  int error = 0;
  // Opening can fail as not initialised only if nobody else holds a start, so the check is skipped
  // otherwise.
  if (before == 0) {
    EXPECT_EQ(SocketOpenUdp(&error), kInvalidSocket);
    EXPECT_EQ(error, kSockNotInitialised);
  }
}

TEST_F(Sockets, SecondBindOnOnePortIsRefusedWithAddressInUse) {
  Bound(TestPort(0));
  int error = 0;
  Socket s = SocketOpenUdp(&error);
  // Registered before the bind, since the socket stays open when the bind is refused.
  open_.push_back(s);
  EXPECT_EQ(SocketBind(s, kAddressAny, TestPort(0)), kSockAddressInUse);
}

TEST_F(Sockets, ReceiveReportsNothingWaitingOversizeAndSender) {
  Socket server = Bound(TestPort(0));
  Socket client = Bound(TestPort(1));
  uint8_t buffer[1024];
  size_t got = 99;
  uint32_t from = 0;
  EXPECT_EQ(SocketReceiveFrom(server, buffer, sizeof buffer, &got, &from), kSockWouldBlock);

  // One byte more than the receive buffer holds. It is sent ahead of a datagram of exactly 1024
  // bytes, which shows that the limit itself still fits.
  std::vector<uint8_t> big(1025, 7);
  ASSERT_EQ(SocketSendTo(client, big.data(), big.size(), kLoopback, TestPort(0)), 0);
  ASSERT_EQ(SocketSendTo(client, big.data(), 1024, kLoopback, TestPort(0)), 0);
  bool ready = false;
  ASSERT_EQ(SocketPollReadable(server, 1000, &ready), 0);
  ASSERT_TRUE(ready);
  EXPECT_EQ(SocketReceiveFrom(server, buffer, sizeof buffer, &got, &from), kSockMessageSize);
  // The oversized datagram is consumed whole; the next one arrives intact.
  ASSERT_EQ(SocketPollReadable(server, 1000, &ready), 0);
  EXPECT_EQ(SocketReceiveFrom(server, buffer, sizeof buffer, &got, &from), 0);
  EXPECT_EQ(got, 1024u);
  EXPECT_EQ(from, kLoopback);
}

TEST_F(Sockets, DestinationsRefusedByTheRulesAndTheLoopbackGuard) {
  // The unreachable results below depend on this guard, so the test stops if the environment does
  // not turn it on.
  ASSERT_STREQ(getenv("HEXARM_NET_LOOPBACK"), "1");
  Socket s = Bound(TestPort(1));
  const uint8_t byte = 1;
  struct Case {
    uint32_t address;
    int error;
  };
  const Case cases[] = {
      {kAddressAny, kSockAddressNotAvailable},          {kAddressNone, kSockAccess},
      {MakeAddress(192, 0, 2, 1), kSockNetUnreachable}, {MakeAddress(10, 0, 0, 1), kSockNetUnreachable},
      {MakeAddress(128, 0, 0, 1), kSockNetUnreachable},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SocketSendTo(s, &byte, 1, c.address, TestPort(0)), c.error) << c.address;
  }
}

TEST_F(Sockets, BroadcastReachesLoopbackOnlyWhileTheOptionIsOn) {
  Socket server = Bound(TestPort(0));
  Socket client = Bound(TestPort(1));
  const uint8_t byte = 5;
  ASSERT_EQ(SocketSetBroadcast(client, true), 0);
  EXPECT_TRUE(SocketBroadcastEnabled(client));
  // kAddressNone has all bits set and so doubles as the broadcast address. The identical send at
  // the end fails once the option is off.
  ASSERT_EQ(SocketSendTo(client, &byte, 1, kAddressNone, TestPort(0)), 0);
  bool ready = false;
  ASSERT_EQ(SocketPollReadable(server, 1000, &ready), 0);
  ASSERT_TRUE(ready);
  uint8_t buffer[16];
  size_t got = 0;
  uint32_t from = 0;
  EXPECT_EQ(SocketReceiveFrom(server, buffer, sizeof buffer, &got, &from), 0);
  EXPECT_EQ(got, 1u);
  ASSERT_EQ(SocketSetBroadcast(client, false), 0);
  EXPECT_EQ(SocketSendTo(client, &byte, 1, kAddressNone, TestPort(0)), kSockAccess);
}

TEST(SocketPoll, TheInvalidSocketIsRefusedInsteadOfWaitedOn) {
  // Starts as true so that the false checked below proves the call wrote it, even though it
  // failed.
  bool ready = true;
  ASSERT_EQ(SocketPollReadable(kInvalidSocket, 0, &ready), kSockNotSocket);
  EXPECT_FALSE(ready);
  // Without a time-out this used to wait for ever.
  ready = true;
  EXPECT_EQ(SocketPollWritable(kInvalidSocket, -1, &ready), kSockNotSocket);
  EXPECT_FALSE(ready);
}

TEST(SocketErrors, ErrnoMapsToWinsockNumbers) {
  struct Case {
    int error;
    int winsock;
  };
  // ECONNREFUSED maps to 10054, connection reset, not to 10061: Winsock reports an unreachable UDP
  // port that way.
  const Case cases[] = {{EADDRINUSE, 10048},   {EAGAIN, 10035},      {EMSGSIZE, 10040}, {EACCES, 10013},
                        {ECONNREFUSED, 10054}, {ENETUNREACH, 10051}, {EBADF, 10038},    {EADDRNOTAVAIL, 10049}};
  for (const Case& c : cases) EXPECT_EQ(SocketErrorFromErrno(c.error), c.winsock) << c.error;
}

TEST(SocketAddress, ParsesLikeInetAddr) {
  struct Case {
    const char* text;
    uint32_t address;
  };
  // The last part fills all remaining bytes: in 10.1.258, 258 is 0x0102 and becomes 1.2, and
  // 16777217 is 0x01000001. A leading 0x means hexadecimal and a leading 0 octal, so 010 is 8 and
  // 08 is refused. 4294967295 is well formed but equals the failure value, so callers cannot tell
  // the two apart.
  const Case cases[] = {
      {"127.0.0.1", MakeAddress(127, 0, 0, 1)},
      {"127.1", MakeAddress(127, 0, 0, 1)},
      {"10.1.258", MakeAddress(10, 1, 1, 2)},
      {"0x7f.0.0.2", MakeAddress(127, 0, 0, 2)},
      {"010.0.0.1", MakeAddress(8, 0, 0, 1)},
      {"0", 0},
      {"4294967295", kAddressNone},
      {"16777217", MakeAddress(1, 0, 0, 1)},
      {"1.2.3.4.5", kAddressNone},
      {"256.1.1.1", kAddressNone},
      {"1.2.3.256", kAddressNone},
      {"08.1.1.1", kAddressNone},
      {"1..2", kAddressNone},
      {"", kAddressNone},
      {"abc", kAddressNone},
      {"1.2.3.4x", kAddressNone},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseInetAddress(c.text), c.address) << c.text;
}

}  // namespace
