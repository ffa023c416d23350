// Arbitrary datagrams into the client's and the server's receive paths, over loopback.
// Byte 0 picks the target peer (bit 0) and whether the sender is known to it (bit 1);
// the rest is the datagram.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "net/net_client.h"
#include "net/net_hooks.h"
#include "net/net_server.h"
#include "platform/socket.h"

namespace {

// The clock both peers read through SetNetClock. It moves only by what the inputs add, so timing
// depends on the inputs and not on real time.
uint32_t gNow = 100000;

// A bare UDP socket bound to one address and port, which the receiving peer sees as the sender.
struct Remote {
  plat::Socket socket = plat::kInvalidSocket;
  Remote(uint32_t address, uint16_t port) {
    plat::SocketStartup(nullptr);
    socket = plat::SocketOpenUdp(nullptr);
    if (plat::SocketBind(socket, address, port) != 0) std::abort();
  }
  void Send(const uint8_t* data, size_t size, uint32_t to, uint16_t port) {
    plat::SocketSendTo(socket, data, size, to, port);
  }
  // Reads and discards datagrams until none is waiting.
  void Drain() {
    uint8_t buffer[2048];
    size_t got;
    uint32_t from;
    while (plat::SocketReceiveFrom(socket, buffer, sizeof buffer, &got, &from) != plat::kSockWouldBlock) {
    }
  }
};

struct World {
  // Process 1234 gets 42000 + 234 * 4 = 42936. The step of 4 leaves room for the four ports in
  // use, serverPort to serverPort + 3.
  uint16_t serverPort = static_cast<uint16_t>(42000 + (getpid() % 1000) * 4);
  uint16_t clientPort = static_cast<uint16_t>(serverPort + 1);
  NetServer server;
  NetClient client;
  // Stand-ins: a known client of the server, a stranger, the client's server.
  std::unique_ptr<Remote> member, stranger, host, hostStranger;

  World() {
    SetNetClock([] { return gNow; });
    SetNetErrorBox([](std::string_view) {});
    SetNetLog([](std::string_view) {});
    server.SetMode(NetPumped);
    server.SetPortsForTests(serverPort, clientPort);
    client.SetMode(NetPumped);
    client.SetPortsForTests(clientPort + 2, serverPort + 2);
    if (server.Start() || client.Start()) std::abort();
    member = std::make_unique<Remote>(plat::MakeAddress(127, 0, 0, 2), clientPort);
    stranger = std::make_unique<Remote>(plat::MakeAddress(127, 0, 0, 3), clientPort);
    host = std::make_unique<Remote>(plat::MakeAddress(127, 0, 0, 1), serverPort + 2);
    hostStranger = std::make_unique<Remote>(plat::MakeAddress(127, 0, 0, 4), serverPort + 2);
    Reconnect();
  }

  // Brings back the connections that the "known" senders rely on, since an input may have ended
  // either one. A connection that still stands is left alone.
  void Reconnect() {
    const uint8_t request = ConnectRequest;
    if (server.ClientCount() == 0) {
      member->Send(&request, 1, plat::MakeAddress(127, 0, 0, 1), serverPort);
      // The request must be taken in before the member can be marked active.
      server.Pump();
      server.MarkClientActive(plat::MakeAddress(127, 0, 0, 2));
    }
    if (!client.Connected()) {
      const uint32_t address = plat::MakeAddress(127, 0, 0, 1);
      client.SetHostAddress(&address);
      // The client is given its host and pumped while browsing before the accept is sent; the
      // second pump takes the accept in.
      client.StartBrowsing();
      client.Pump();
      const uint8_t accept = ConnectAccept;
      host->Send(&accept, 1, plat::MakeAddress(127, 0, 0, 1), static_cast<uint16_t>(clientPort + 2));
      client.Pump();
    }
  }

  void Drain() {
    NetPacket p;
    while (server.ReceivedCount()) server.PopReceived(&p);
    while (client.ReceivedCount()) client.PopReceived(&p);
    member->Drain();
    stranger->Drain();
    host->Drain();
    hostStranger->Drain();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setenv("HEXARM_NET_LOOPBACK", "1", 1);
  // Built once, on the first call, so peer state and clock carry over between inputs.
  static World world;
  if (size == 0) return 0;
  const bool toClient = data[0] & 1;
  const bool known = data[0] & 2;
  // Byte 0 of 0x17 sends to the client from its known host and advances the clock by 5.
  gNow += data[0] >> 2;
  const uint8_t* datagram = data + 1;
  const size_t length = size - 1;
  if (toClient) {
    Remote& from = known ? *world.host : *world.hostStranger;
    from.Send(datagram, length, plat::MakeAddress(127, 0, 0, 1), static_cast<uint16_t>(world.clientPort + 2));
    world.client.Pump();
  } else {
    Remote& from = known ? *world.member : *world.stranger;
    from.Send(datagram, length, plat::MakeAddress(127, 0, 0, 1), world.serverPort);
    world.server.Pump();
  }
  // Emptied before reconnecting, so packets and replies don't pile up from input to input.
  world.Drain();
  world.Reconnect();
  return 0;
}
