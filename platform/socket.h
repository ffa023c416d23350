// UDP sockets over BSD sockets with the Winsock 1.1 behaviour the network peers rely on:
// counted start-up, binding without address re-use, polling, whole-datagram receives and
// errors reported as the Winsock numbers.
//
// Test guard: with HEXARM_NET_LOOPBACK=1 the limited broadcast goes to 127.255.255.255 and every
// destination outside 127.0.0.0/8 is refused with kSockNetUnreachable, so no test can send a
// datagram off this machine.
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>

namespace plat {

using Socket = int;
constexpr Socket kInvalidSocket = -1;

// Winsock error numbers the peers see.
constexpr int kSockInterrupted = 10004;
constexpr int kSockAccess = 10013;
constexpr int kSockFault = 10014;
constexpr int kSockInvalid = 10022;
constexpr int kSockTooManyOpen = 10024;
constexpr int kSockWouldBlock = 10035;
constexpr int kSockNotSocket = 10038;
constexpr int kSockMessageSize = 10040;
constexpr int kSockAddressFamily = 10047;
constexpr int kSockAddressInUse = 10048;
constexpr int kSockAddressNotAvailable = 10049;
constexpr int kSockNetDown = 10050;
constexpr int kSockNetUnreachable = 10051;
constexpr int kSockConnectionReset = 10054;
constexpr int kSockNoBuffers = 10055;
constexpr int kSockHostUnreachable = 10065;
constexpr int kSockNotInitialised = 10093;

constexpr uint32_t kAddressAny = 0;
constexpr uint32_t kAddressNone = 0xFFFFFFFFu;  // also the limited broadcast 255.255.255.255

// Start-up is counted per caller; each successful call needs one SocketCleanup.
// maxSockets receives how many sockets the layer offers.
bool SocketStartup(int* maxSockets);
void SocketCleanup();
int SocketStartupCount();
// Tests: make start-up report this many sockets (a negative value restores the real figure).
void SocketSetReportedLimitForTests(int maxSockets);

// A blocking IPv4 datagram socket, or kInvalidSocket with *error set.
Socket SocketOpenUdp(int* error);
// Binds to address:port (network-order address, host-order port) without address re-use.
// Returns 0 or the Winsock error.
int SocketBind(Socket s, uint32_t address, uint16_t port);
int SocketClose(Socket s);

// Waits up to timeoutMs (negative: forever) for the socket to become readable or writable.
// Returns 0 or the Winsock error; *ready tells whether it is.
int SocketPollReadable(Socket s, int timeoutMs, bool* ready);
int SocketPollWritable(Socket s, int timeoutMs, bool* ready);

int SocketSetBroadcast(Socket s, bool on);
bool SocketBroadcastEnabled(Socket s);

// Sends one datagram. Returns 0 or the Winsock error.
int SocketSendTo(Socket s, const void* bytes, size_t length, uint32_t address, uint16_t port);
// Receives one datagram without waiting. Nothing waiting is kSockWouldBlock; a datagram larger
// than capacity is consumed and reported as kSockMessageSize instead of being cut.
int SocketReceiveFrom(Socket s, void* buffer, size_t capacity, size_t* received, uint32_t* fromAddress);

// The Winsock number for an errno value.
int SocketErrorFromErrno(int error);

// inet_addr: a dotted address of one to four parts, each decimal, octal (leading 0) or hex
// (0x); network order, kAddressNone when malformed.
uint32_t ParseInetAddress(const char* text);
// The network-order address for a.b.c.d.
constexpr uint32_t MakeAddress(uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
  // network order in memory: the first byte is a
  const uint32_t big = static_cast<uint32_t>(a) << 24 | static_cast<uint32_t>(b) << 16 | static_cast<uint32_t>(c) << 8 |
                       static_cast<uint32_t>(d);
  if constexpr (std::endian::native == std::endian::little) {
    return (big >> 24) | (big >> 8 & 0xFF00u) | (big << 8 & 0xFF0000u) | big << 24;
  }
  return big;
}

}  // namespace plat
