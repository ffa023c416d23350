/*
 * Opens, binds, polls and closes IPv4 datagram sockets and moves single datagrams through them,
 * turning each failed system call into a Winsock number. An atomic start-up count gates the
 * opening of sockets; the other calls work on the descriptor alone. Both polls share one helper,
 * and each send first passes its destination through a check that may rewrite or refuse it.
 */
#include "platform/socket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace plat {
namespace {

// What start-up reports as the number of sockets available.
constexpr int kSocketLimit = 256;

std::atomic<int> gStartups{0};
std::atomic<int> gReportedLimit{-1};

bool LoopbackGuardOn() {
  // Read again for each send that gets this far, and only the exact text "1" turns the guard on.
  const char* v = std::getenv("HEXARM_NET_LOOPBACK");
  return v && std::strcmp(v, "1") == 0;
}

bool IsLoopback(uint32_t address) { return (ntohl(address) >> 24) == 127; }

const uint32_t kLoopbackBroadcast = MakeAddress(127, 255, 255, 255);

// Call this straight after the failing call, before anything else can change errno.
int LastError() { return SocketErrorFromErrno(errno); }

int Poll(Socket s, short events, int timeoutMs, bool* ready) {
  *ready = false;
  // poll skips a negative descriptor, so it would report "not ready" or, with no time-out,
  // never come back: the invalid handle is refused as Winsock refuses it.
  if (s < 0) return kSockNotSocket;
  pollfd p{s, events, 0};
  int n;
  do {
    // A signal starts the wait over with the full time-out, so the total can exceed timeoutMs.
    n = ::poll(&p, 1, timeoutMs);
  } while (n < 0 && errno == EINTR);
  if (n < 0) return LastError();
  // poll counts a closed descriptor as having an event, so without this test it would pass for
  // ready.
  if (n > 0 && (p.revents & POLLNVAL)) return kSockNotSocket;
  *ready = n > 0;
  return 0;
}

// The destination after the test guard, or the error that refuses it.
int GuardDestination(Socket s, uint32_t* address) {
  if (*address == kAddressAny) return kSockAddressNotAvailable;
  // Checked before the guard rewrites the address, so a socket without broadcast enabled gets the
  // same error with the guard on or off.
  if (*address == kAddressNone && !SocketBroadcastEnabled(s)) return kSockAccess;
  if (!LoopbackGuardOn()) return 0;
  if (*address == kAddressNone) *address = kLoopbackBroadcast;
  return IsLoopback(*address) ? 0 : kSockNetUnreachable;
}

}  // namespace

bool SocketStartup(int* maxSockets) {
  ++gStartups;
  const int limit = gReportedLimit.load();
  if (maxSockets) *maxSockets = limit >= 0 ? limit : kSocketLimit;
  return true;
}

void SocketCleanup() {
  int n = gStartups.load();
  // The count stops at 0 however many extra clean-ups come. A plain decrement could reach -1, and
  // the next start-up would then leave it at 0, with SocketOpenUdp still refusing. A failed
  // exchange reloads n.
  while (n > 0 && !gStartups.compare_exchange_weak(n, n - 1)) {
  }
}

int SocketStartupCount() { return gStartups.load(); }

void SocketSetReportedLimitForTests(int maxSockets) { gReportedLimit = maxSockets; }

Socket SocketOpenUdp(int* error) {
  if (gStartups.load() <= 0) {
    if (error) *error = kSockNotInitialised;
    return kInvalidSocket;
  }
  const Socket s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (s < 0 && error) *error = LastError();
  return s < 0 ? kInvalidSocket : s;
}

int SocketBind(Socket s, uint32_t address, uint16_t port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  a.sin_addr.s_addr = address;
  if (::bind(s, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) return LastError();
  return 0;
}

int SocketClose(Socket s) {
  if (s < 0) return kSockNotSocket;
  // Not repeated after EINTR: on Linux the descriptor is already released, and its number may
  // belong to another file by then.
  return ::close(s) == 0 ? 0 : LastError();
}

int SocketPollReadable(Socket s, int timeoutMs, bool* ready) { return Poll(s, POLLIN, timeoutMs, ready); }

int SocketPollWritable(Socket s, int timeoutMs, bool* ready) { return Poll(s, POLLOUT, timeoutMs, ready); }

int SocketSetBroadcast(Socket s, bool on) {
  const int value = on ? 1 : 0;
  if (::setsockopt(s, SOL_SOCKET, SO_BROADCAST, &value, sizeof value) != 0) return LastError();
  return 0;
}

bool SocketBroadcastEnabled(Socket s) {
  int value = 0;
  socklen_t size = sizeof value;
  return ::getsockopt(s, SOL_SOCKET, SO_BROADCAST, &value, &size) == 0 && value != 0;
}

int SocketSendTo(Socket s, const void* bytes, size_t length, uint32_t address, uint16_t port) {
  // address is this function's own copy, so a rewritten destination does not reach the caller.
  if (const int refused = GuardDestination(s, &address)) return refused;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  a.sin_addr.s_addr = address;
  ssize_t n;
  do {
    n = ::sendto(s, bytes, length, 0, reinterpret_cast<const sockaddr*>(&a), sizeof a);
  } while (n < 0 && errno == EINTR);
  return n < 0 ? LastError() : 0;
}

int SocketReceiveFrom(Socket s, void* buffer, size_t capacity, size_t* received, uint32_t* fromAddress) {
  sockaddr_in from{};
  socklen_t fromSize = sizeof from;
  ssize_t n;
  do {
    // MSG_TRUNC makes the call return the datagram's full length even if it did not fit. With a
    // capacity of 512 and a datagram of 600, n is 600, *received becomes 512 and the result is
    // kSockMessageSize.
    n = ::recvfrom(s, buffer, capacity, MSG_DONTWAIT | MSG_TRUNC, reinterpret_cast<sockaddr*>(&from), &fromSize);
  } while (n < 0 && errno == EINTR);
  if (n < 0) return LastError();
  if (fromAddress) *fromAddress = from.sin_family == AF_INET ? from.sin_addr.s_addr : 0;
  if (received) *received = static_cast<size_t>(n) > capacity ? capacity : static_cast<size_t>(n);
  return static_cast<size_t>(n) > capacity ? kSockMessageSize : 0;
}

}  // namespace plat
