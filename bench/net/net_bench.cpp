// The server pump's datagram rate and the loopback round trip through it, for 1 to 15
// synthetic clients (raw sockets on 127.0.0.x). Peer: a bare recvfrom loop of the same
// datagrams, the most any pump could reach.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "net/net_hooks.h"
#include "net/net_server.h"
#include "platform/socket.h"

namespace {

// Benchmarks never leave this machine either.
const bool kLoopbackOnly = setenv("HEXARM_NET_LOOPBACK", "1", 1) == 0;

// The pid picks the port pair, so two runs at once usually get different ones. Pid 12345 gives 345
// * 2 = 690, so the server takes 46690 and the clients 46691. The step of two keeps neighbouring
// pids' pairs from overlapping.
const uint16_t kServerPort = static_cast<uint16_t>(46000 + (getpid() % 1000) * 2);
const uint16_t kClientPort = static_cast<uint16_t>(kServerPort + 1);
const uint32_t kServerAddress = plat::MakeAddress(127, 0, 0, 1);

// Each client binds the same port on an address of its own, so only the address tells one from
// another. The socket belongs to the object: startup comes before the open, and the destructor
// closes before it cleans up.
struct Synthetic {
  plat::Socket socket;
  uint32_t address;
  explicit Synthetic(uint8_t last) : address(plat::MakeAddress(127, 0, 0, last)) {
    plat::SocketStartup(nullptr);
    socket = plat::SocketOpenUdp(nullptr);
    plat::SocketBind(socket, address, kClientPort);
  }
  ~Synthetic() {
    plat::SocketClose(socket);
    plat::SocketCleanup();
  }
  void Send(const uint8_t* bytes, size_t n) { plat::SocketSendTo(socket, bytes, n, kServerAddress, kServerPort); }
  // Takes at most one datagram and drops its content. Polling first bounds the wait: with nothing
  // there after waitMs it returns false instead of entering the receive.
  bool ReceiveWaiting(int waitMs) {
    bool ready = false;
    plat::SocketPollReadable(socket, waitMs, &ready);
    if (!ready) return false;
    uint8_t buffer[1024];
    size_t got;
    uint32_t from;
    return plat::SocketReceiveFrom(socket, buffer, sizeof buffer, &got, &from) == 0;
  }
};

struct Bench {
  NetServer server;
  std::vector<std::unique_ptr<Synthetic>> clients;

  explicit Bench(int count) {
    SetNetErrorBox([](std::string_view) {});
    server.SetMode(NetPumped);
    server.SetPortsForTests(kServerPort, kClientPort);
    server.SetStateBlobInterval(500000000);
    server.Start();
    const uint8_t request = ConnectRequest;
    for (int i = 0; i < count; ++i) {
      clients.push_back(std::make_unique<Synthetic>(static_cast<uint8_t>(10 + i)));
      clients.back()->Send(&request, 1);
      server.Pump();
      // Takes a reply to the request off the socket, which a later round trip would otherwise
      // count as its echo.
      clients.back()->ReceiveWaiting(100);
      server.MarkClientActive(clients.back()->address);
    }
  }
};

// The bytes not listed are zero. All three benchmarks send this same message, so their figures
// compare.
const uint8_t kMessage[64] = {Data, 7, 1, 2, 3};

void BM_ServerPumpDatagrams(benchmark::State& state) {
  Bench b(static_cast<int>(state.range(0)));
  NetPacket p;
  for (auto _ : state) {
    for (auto& c : b.clients) c->Send(kMessage, sizeof kMessage);
    // One pump for each datagram just sent. The received queue is emptied afterwards, so it does
    // not grow from one iteration to the next.
    for (size_t i = 0; i < b.clients.size(); ++i) b.server.Pump();
    while (b.server.ReceivedCount()) b.server.PopReceived(&p);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetLabel("datagrams/s through the pump (send included); peer: BM_RawReceive");
}
BENCHMARK(BM_ServerPumpDatagrams)->Arg(1)->Arg(4)->Arg(8)->Arg(15);

// Here the argument is the size of a batch, not a number of clients: one source sends them all,
// and they wait in the sink's socket until the second loop reads them.
void BM_RawReceive(benchmark::State& state) {
  Synthetic sink(2);
  Synthetic source(3);
  uint8_t buffer[1024];
  size_t got;
  uint32_t from;
  for (auto _ : state) {
    for (int i = 0; i < state.range(0); ++i) {
      plat::SocketSendTo(source.socket, kMessage, sizeof kMessage, sink.address, kClientPort);
    }
    for (int i = 0; i < state.range(0); ++i) {
      plat::SocketReceiveFrom(sink.socket, buffer, sizeof buffer, &got, &from);
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetLabel("datagrams/s, bare sockets");
}
BENCHMARK(BM_RawReceive)->Arg(1)->Arg(4)->Arg(8)->Arg(15);

// Every client sends one message, the server pumps and echoes each back, every client reads
// its echo: one iteration is one round trip of all clients.
void BM_LoopbackRoundTrip(benchmark::State& state) {
  Bench b(static_cast<int>(state.range(0)));
  NetPacket p;
  for (auto _ : state) {
    for (auto& c : b.clients) c->Send(kMessage, sizeof kMessage);
    // With three clients this is three sends, three pumps and up to three echoes. Whatever a pump
    // queued is answered before the next pump.
    for (size_t i = 0; i < b.clients.size(); ++i) {
      b.server.Pump();
      while (b.server.ReceivedCount()) {
        b.server.PopReceived(&p);
        b.server.SendData(p.payload, p.length, p.address, 0);
      }
    }
    // An echo already there returns at once. A missing one holds the iteration for 100 ms, and
    // then it goes on.
    for (auto& c : b.clients) c->ReceiveWaiting(100);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetLabel("time = round trip of all clients; bound: well under one 16 ms frame");
}
BENCHMARK(BM_LoopbackRoundTrip)->DenseRange(1, 15, 1);

}  // namespace

BENCHMARK_MAIN();
