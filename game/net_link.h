// What the shell calls of the network peers. The network piece brings the real NetServer and
// NetClient; until then these stand in under namespace `pending`, named as the peers name them.
#pragma once
#include <cstdint>

namespace pending {

// The main loop pumps the peers itself rather than giving them threads.
constexpr int kPeerModePumpedByLoop = 1;
constexpr uint32_t kNetVersion = 4019;
constexpr uint32_t kServerStateBlobIntervalMs = 500000000;
constexpr uint32_t kClientStateBlobIntervalMs = 5000;

class NetServer {
public:
  bool IsRunning() const { return running_; }
  void Stop();
  void Pump();

  uint32_t stateBlobIntervalMs = 0;
  int mode = 0;
  uint32_t NetVersion = 0;

private:
  bool running_ = false;
};

class NetClient {
public:
  bool IsRunning() const { return running_; }
  bool IsConnected() const { return connected_; }
  void Disconnect(int reason);
  void Stop();
  void Pump();

  uint32_t stateBlobIntervalMs = 0;
  int mode = 0;
  uint32_t NetVersion = 0;

private:
  bool running_ = false;
  bool connected_ = false;
};

}  // namespace pending

class Game;
extern pending::NetServer TheNetServer;
extern pending::NetClient TheNetClient;

// The host's and the client's network steps of a match frame.
void HostProcessNetwork(Game& game);
void ClientProcessNetwork(Game& game, void (*advanceLoadScreen)());
