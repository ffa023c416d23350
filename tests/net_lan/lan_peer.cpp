// One side of the two-namespace LAN test. "server": hosts until a client says "quit", then
// vanishes without a goodbye. "client <server address>": finds the server by broadcast,
// connects, exchanges data and waits for the silent server's time-out.
// Time runs ten times faster than real time so the 15-second time-out takes 1.5 seconds.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "net/lan_server_info.h"
#include "net/net_client.h"
#include "net/net_hooks.h"
#include "net/net_server.h"
#include "platform/socket.h"
#include "platform/time.h"

namespace {

constexpr uint32_t kSpeedUp = 10;
constexpr uint32_t kPhaseLimitMs = 20000;  // in fast time: 2 real seconds per phase

uint32_t FastNow() {
  using namespace std::chrono;
  static const auto start = steady_clock::now();
  return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now() - start).count() * kSpeedUp);
}

bool gDisconnected = false;
uint32_t gDisconnectedAt = 0;

template <typename Peer, typename Done>
bool PumpUntil(Peer& peer, Done done, uint32_t limitMs) {
  const uint32_t start = FastNow();
  while (!done()) {
    if (FastNow() - start > limitMs) return false;
    peer.Pump();
    plat::Sleep(1);
  }
  return true;
}

int Fail(const char* what) {
  std::fprintf(stderr, "lan peer: %s\n", what);
  return 1;
}

int RunServer() {
  NetServer server;
  server.SetMode(NetPumped);
  server.SetStateBlobInterval(500000000);
  if (const char* text = server.Start()) return Fail(text);
  LanServerInfo info;
  std::strcpy(info.serverName, "lanhost");
  std::strcpy(info.mapPath, "maps//arena.hxm");
  info.netVersion = kNetVersion;
  uint8_t bytes[kLanServerInfoBytes];
  WriteLanServerInfo(info, bytes);
  server.SetServerInfo(bytes, sizeof bytes);
  bool quit = false;
  auto serve = [&] {
    while (server.ReceivedCount()) {
      NetPacket p;
      server.PopReceived(&p);
      server.MarkClientActive(p.address);
      if (p.length == 4 && std::memcmp(p.payload, "quit", 4) == 0)
        quit = true;
      else
        server.SendData(p.payload, p.length, p.address, 0);
    }
    return quit;
  };
  // Bounded: the whole run is well inside the script's time-out.
  if (!PumpUntil(server, serve, 300000)) return Fail("server: no client said quit");
  std::printf("server: client said quit, vanishing\n");
  std::fflush(stdout);
  _exit(0);  // no Disconnect: the client must notice the silence
}

int RunClient(const char* serverText) {
  NetClient client;
  client.SetMode(NetPumped);
  client.SetCallbacks(
      nullptr, nullptr, nullptr, nullptr,
      [] {
        gDisconnected = true;
        gDisconnectedAt = FastNow();
      },
      nullptr);
  if (const char* text = client.Start()) return Fail(text);
  client.StartBrowsing();
  if (!PumpUntil(
          client, [&] { return client.FoundServerCount() > 0; }, kPhaseLimitMs * 5))
    return Fail("client: no server answered the broadcast");
  FoundServer found;
  client.GetFoundServer(&found, 0);
  LanServerInfo info;
  if (!FoundServerJoinable(found) || !ReadLanServerInfo(found.payload, found.length, &info))
    return Fail("client: the reply is not a whole server information record");
  if (found.address != plat::ParseInetAddress(serverText) || std::strcmp(info.serverName, "lanhost"))
    return Fail("client: found the wrong server");
  std::printf("client: found %s at %s\n", info.serverName, serverText);

  client.SetHostAddress(&found.address);
  if (!PumpUntil(
          client, [&] { return client.Connected(); }, kPhaseLimitMs))
    return Fail("client: no connection");
  const char ping[] = "ping";
  client.Send(ping, 4, 0);
  if (!PumpUntil(
          client, [&] { return client.ReceivedCount() > 0; }, kPhaseLimitMs))
    return Fail("client: no echo");
  // The echo was the last sign of life; it arrived within the last pump.
  const uint32_t lastHeard = FastNow();
  NetPacket echo;
  client.PopReceived(&echo);
  if (echo.length != 4 || std::memcmp(echo.payload, "ping", 4) != 0) return Fail("client: wrong echo");
  std::printf("client: connected and exchanged data\n");

  client.Send("quit", 4, 0);
  if (!PumpUntil(
          client, [] { return gDisconnected; }, 60000))
    return Fail("client: no time-out");
  const uint32_t silent = gDisconnectedAt - lastHeard;
  std::printf("client: server timed out after %u ms\n", silent);
  // Past 15000 ms of silence, less the one pump of slack in when the echo was seen, and not
  // much later (pumps are a few fast-ms apart).
  if (silent < 14950 || silent > 17000) return Fail("client: time-out out of bounds");
  if (client.Connected()) return Fail("client: still connected");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  SetNetClock(FastNow);
  SetNetErrorBox([](std::string_view t) { std::fprintf(stderr, "Winsock Error: %.*s\n", int(t.size()), t.data()); });
  if (argc >= 2 && std::strcmp(argv[1], "server") == 0) return RunServer();
  if (argc >= 3 && std::strcmp(argv[1], "client") == 0) return RunClient(argv[2]);
  std::fprintf(stderr, "usage: net_lan_peer server | client <server address>\n");
  return 2;
}
