// Loopback fixtures for the peers: a settable clock, collected boxes and log lines, and raw
// sockets that play the other side on 127.0.0.x.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "net/net_hooks.h"
#include "net/net_peer.h"
#include "platform/socket.h"

namespace nettest {

using Bytes = std::vector<uint8_t>;

inline uint32_t Loop(uint8_t last) { return plat::MakeAddress(127, 0, 0, last); }

// Each ctest case runs in its own process: ports from the pid keep parallel runs apart. Each
// process owns four ports: server, client and one more for a broadcast listener.
inline uint16_t ServerPort() { return static_cast<uint16_t>(30000 + (getpid() % 3000) * 4); }
inline uint16_t ClientPort() { return static_cast<uint16_t>(ServerPort() + 1); }

struct Hooks {
  uint32_t now = 100000;
  std::vector<std::string> boxes;
  std::vector<std::string> logs;

  Hooks() {
    SetNetClock([this] { return now; });
    SetNetErrorBox([this](std::string_view t) { boxes.emplace_back(t); });
    SetNetLog([this](std::string_view t) { logs.emplace_back(t); });
    NetPeer::ForgetShownErrorsForTests();
  }
  ~Hooks() {
    SetNetClock(nullptr);
    SetNetErrorBox(nullptr);
    SetNetLog(nullptr);
  }
};

// A raw socket standing in for a remote peer.
class Remote {
public:
  Remote(uint32_t address, uint16_t port) {
    plat::SocketStartup(nullptr);
    int error = 0;
    socket_ = plat::SocketOpenUdp(&error);
    EXPECT_EQ(plat::SocketBind(socket_, address, port), 0) << "bind " << port;
  }
  ~Remote() {
    plat::SocketClose(socket_);
    plat::SocketCleanup();
  }
  Remote(const Remote&) = delete;
  Remote& operator=(const Remote&) = delete;

  void Send(const Bytes& bytes, uint32_t to, uint16_t port) {
    ASSERT_EQ(plat::SocketSendTo(socket_, bytes.data(), bytes.size(), to, port), 0);
  }
  // The next datagram, waiting a little for it.
  std::optional<Bytes> Receive(int waitMs = 200) {
    bool ready = false;
    if (plat::SocketPollReadable(socket_, waitMs, &ready) || !ready) return std::nullopt;
    Bytes b(2048);
    size_t got = 0;
    uint32_t from = 0;
    if (plat::SocketReceiveFrom(socket_, b.data(), b.size(), &got, &from)) return std::nullopt;
    b.resize(got);
    return b;
  }
  // Every datagram now waiting. A loopback datagram is queued on its socket by the time its
  // send returns, so what this thread's peers sent is all there without waiting.
  std::vector<Bytes> Drain() {
    std::vector<Bytes> all;
    while (auto b = Receive(0)) all.push_back(*b);
    return all;
  }

private:
  plat::Socket socket_ = plat::kInvalidSocket;
};

}  // namespace nettest
