// The host's network work per frame as the game's loop does it: 15 clients (raw sockets on
// 127.0.0.x) send their inputs at 60 a second, and each of the loop's 167 passes a second (the
// windowed limiter's 6 ms) pumps the server and runs the host's network step. One iteration is
// one second of passes. Figures: the inputs the host accepted, those still waiting at the end
// of the second, and those the socket dropped. Peer: one server pump a pass, as the loop
// once did.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "app/peer_pumps.h"
#include "game/game.h"
#include "game/mechs/mech.h"
#include "game/protocol/match_network.h"
#include "net/game_messages.h"
#include "net/net_hooks.h"
#include "platform/socket.h"

namespace {

// Set during static initialisation, so before main runs. setenv returns 0 on success, and the
// chain stops at the first call that fails; the last argument 1 replaces a value already in the
// environment.
const bool kHeadless = setenv("HEXARM_NET_LOOPBACK", "1", 1) == 0 && setenv("SDL_VIDEODRIVER", "dummy", 1) == 0 &&
                       setenv("SDL_AUDIODRIVER", "dummy", 1) == 0 && setenv("HEXARM_NO_LOGO_SPLASH", "1", 1) == 0;

constexpr int kClients = 15;
constexpr int kInputsPerSecond = 60;
// Integer division: 1000 / 6 gives 166 passes.
constexpr int kPassesPerSecond = 1000 / 6;
const uint16_t kServerPort = static_cast<uint16_t>(47000 + (getpid() % 1000) * 2);
const uint16_t kClientPort = static_cast<uint16_t>(kServerPort + 1);
const std::vector<SpriteRecord> kMechRows(5, SpriteRecord{0, 0, 22.5f, 22.5f, nullptr});
const std::vector<SpriteRecord> kProjectileRows(9, SpriteRecord{0, 0, 5, 5, nullptr});

// Raised by the server's data callback and set back to 0 at the start of each iteration, so it
// holds the count of the current second only.
int64_t gAccepted = 0;
void CountData(const NetPacket&) { ++gAccepted; }

struct Synthetic {
  plat::Socket socket;
  uint32_t address;
  // Two header bytes, then the state block. The constructor fills the block once and the same
  // bytes go out every time, so building an input costs nothing in the timed passes.
  uint8_t input[2 + kMechStateBlockBytes] = {Data, static_cast<uint8_t>(GameMessageId::ClientInput)};
  explicit Synthetic(uint8_t last) : address(plat::MakeAddress(127, 0, 0, last)) {
    plat::SocketStartup(nullptr);
    socket = plat::SocketOpenUdp(nullptr);
    plat::SocketBind(socket, address, kClientPort);
    MechStateBlock s;
    s.x = s.y = 500;
    WriteMechStateBlock(s, std::span(input + 2, kMechStateBlockBytes));
  }
  ~Synthetic() {
    plat::SocketClose(socket);
    plat::SocketCleanup();
  }
  void Send(const uint8_t* bytes, size_t n) {
    plat::SocketSendTo(socket, bytes, n, plat::MakeAddress(127, 0, 0, 1), kServerPort);
  }
  // Stops at the first nonzero result, so it relies on a receive that fails, rather than waits, on
  // an empty socket.
  void Drain() {
    uint8_t buffer[1024];
    size_t got;
    uint32_t from;
    while (plat::SocketReceiveFrom(socket, buffer, sizeof buffer, &got, &from) == 0) {
    }
  }
};

// The network code is handed raw pointers to game, server and client. The destructor body detaches
// them before the members themselves are destroyed.
struct Host {
  Game game;
  NetServer server;
  NetClient client;
  std::vector<std::unique_ptr<Synthetic>> clients;

  Host() {
    SetNetErrorBox([](std::string_view) {});
    SetNetLog([](std::string_view) {});
    GameTime = 100;
    FrameRate = 60;
    game.CreateSectors(2, 2);
    // Sixteen covers the host's own player and the 15 clients added below.
    game.objectPool.Preallocate(16, 0, 0, kMechRows, kProjectileRows, nullptr);
    game.AppState = kAppStateHost;
    game.localMech = game.AddPlayer(kLocalPlayerId, "host", 0, 0, 4);
    server.SetMode(NetPumped);
    server.SetPortsForTests(kServerPort, kClientPort);
    server.SetStateBlobInterval(5000);
    server.Start();
    server.SetCallbacks(nullptr, nullptr, CountData);
    AttachMatchNetwork(&game, &server, &client);
    const uint8_t request = ConnectRequest;
    for (int i = 0; i < kClients; ++i) {
      clients.push_back(std::make_unique<Synthetic>(static_cast<uint8_t>(10 + i)));
      // The client's address doubles as its player id, so the id must be the very address its
      // socket is bound to.
      Mech* mech = game.AddPlayer(clients.back()->address, "client", 0, 0, 4);
      mech->x = mech->y = 500;
      clients.back()->Send(&request, 1);
      server.Pump();
      server.MarkClientActive(clients.back()->address);
    }
  }
  ~Host() { AttachMatchNetwork(nullptr, nullptr, nullptr); }
  // One pass of the loop: pump, then the host's network step, so the step sees what this pass
  // brought in. The flag chooses only how much is pumped.
  void Pass(bool pumpUntilEmpty) {
    if (pumpUntilEmpty)
      PumpPeers(client, server);
    else
      server.Pump();
    HostProcessNetwork(game);
  }
  // Finishes what the timed passes left in the socket and returns how many inputs that added. It
  // works on the difference because gAccepted still holds the second's own count.
  int64_t Backlog() {
    const int64_t before = gAccepted;
    while (server.DatagramWaiting()) server.Pump();
    HostProcessNetwork(game);
    return gAccepted - before;
  }
};

void BM_HostSecondOfInputs(benchmark::State& state) {
  // Static, since the library may call this function several times for each argument: the ports
  // are bound and the clients joined once, and both arguments run on the same host.
  static Host host;
  const bool pumpUntilEmpty = state.range(0) != 0;
  int64_t sent = 0, accepted = 0, backlog = 0;
  for (auto _ : state) {
    gAccepted = 0;
    int due = 0;
    for (int pass = 0; pass < kPassesPerSecond; ++pass) {
      // The inputs of the second spread evenly over its passes.
      due += kClients * kInputsPerSecond;
      // Each pass adds 15 * 60 = 900 and each send takes off 166. The first pass sends 5 and keeps
      // 70, the second sends 5 and keeps 140, the third reaches 1040, sends 6 and keeps 44. Over
      // 166 passes that is exactly 900 inputs, 60 for each client.
      for (; due >= kPassesPerSecond; due -= kPassesPerSecond) {
        Synthetic& c = *host.clients[static_cast<size_t>(sent % kClients)];
        c.Send(c.input, sizeof c.input);
        ++sent;
      }
      host.Pass(pumpUntilEmpty);
    }
    // Must be read before Backlog, which raises gAccepted further; otherwise the late inputs would
    // count in both figures.
    accepted += gAccepted;
    // Untimed clearing up: the host's backlog and whatever it sent to the clients are emptied, so
    // the next second does not start with full sockets.
    state.PauseTiming();
    backlog += host.Backlog();
    for (auto& c : host.clients) c->Drain();
    state.ResumeTiming();
  }
  // An iteration stands for one second of play, so the counters are per simulated second, whatever
  // time the passes really took.
  const double seconds = static_cast<double>(state.iterations());
  state.counters["accepted/s"] = static_cast<double>(accepted) / seconds;
  state.counters["backlog/s"] = static_cast<double>(backlog) / seconds;
  // What was sent but turned up neither in the passes nor in the backlog. With 900 sent, 850
  // accepted and 30 left over, 20 were dropped.
  state.counters["dropped/s"] = static_cast<double>(sent - accepted - backlog) / seconds;
  state.counters["sent/s"] = static_cast<double>(sent) / seconds;
  state.SetLabel(pumpUntilEmpty ? "the loop's pumps: until nothing waits" : "peer: one pump a pass");
}
BENCHMARK(BM_HostSecondOfInputs)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
