/*
 * Looks an errno value up in a small table of pairs to find the Winsock number for it.
 */
#include <cerrno>

#include "platform/socket.h"

namespace plat {

int SocketErrorFromErrno(int error) {
  struct Pair {
    int error;
    int winsock;
  };
  // Several errno values may share one number. A refused connection counts as a reset, which is
  // how Winsock reports an unreachable port on a datagram socket.
  static constexpr Pair kMap[] = {
      {EINTR, kSockInterrupted},
      {EACCES, kSockAccess},
      {EPERM, kSockAccess},
      {EFAULT, kSockFault},
      {EINVAL, kSockInvalid},
      {EMFILE, kSockTooManyOpen},
      {ENFILE, kSockTooManyOpen},
      {EAGAIN, kSockWouldBlock},
      {EBADF, kSockNotSocket},
      {ENOTSOCK, kSockNotSocket},
      {EMSGSIZE, kSockMessageSize},
      {EAFNOSUPPORT, kSockAddressFamily},
      {EADDRINUSE, kSockAddressInUse},
      {EADDRNOTAVAIL, kSockAddressNotAvailable},
      {ENETDOWN, kSockNetDown},
      {ENETUNREACH, kSockNetUnreachable},
      {ECONNRESET, kSockConnectionReset},
      {ECONNREFUSED, kSockConnectionReset},
      {ENOBUFS, kSockNoBuffers},
      {ENOMEM, kSockNoBuffers},
      {EHOSTUNREACH, kSockHostUnreachable},
  };
  for (const Pair& p : kMap) {
    if (p.error == error) return p.winsock;
  }
  // A value without an entry comes back unchanged, so callers can also see a plain errno number.
  return error;
}

}  // namespace plat
