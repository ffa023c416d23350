/*
 * Turns a NetPacket into one datagram, a type byte followed by the payload, and back again. Sends,
 * broadcasts and receives each use their own process-wide buffer; a received packet points into
 * its buffer instead of holding a copy. Failures pass through SetTransportError, which keeps the
 * number and text in one shared place, so a caller has to use or copy the text before the next
 * failure replaces it.
 */
#include "net/transport.h"

#include <algorithm>
#include <cstring>

#include "net/net_lock.h"
#include "net/transport_buffers.h"

namespace {

constexpr int kMinimumSockets = 4;
constexpr size_t kErrorTextBytes = 512;

char gErrorText[kErrorTextBytes];
int32_t gLastError = 0;

// Code 0 becomes null, so a platform call can be returned directly; the text and number of an
// earlier failure then stay as they were.
const char* ErrorFrom(int code) { return code ? WinsockErrorText(code) : nullptr; }

// Type byte then payload into one of the datagram buffers; the datagram's length.
size_t Frame(uint8_t* buffer, const NetPacket& packet) {
  buffer[0] = packet.type;
  if (packet.length && packet.payload) std::memcpy(buffer + 1, packet.payload, packet.length);
  return packet.length + 1;
}

}  // namespace

const char* SetTransportError(int32_t code, const char* text) {
  gLastError = code;
  std::strncpy(gErrorText, text, kErrorTextBytes - 1);
  // strncpy leaves no terminator when the text fills its limit of 511 characters, so the last byte
  // is set here.
  gErrorText[kErrorTextBytes - 1] = '\0';
  return gErrorText;
}

int32_t LastTransportError() { return gLastError; }

TransportBuffers& Buffers() {
  static TransportBuffers buffers;
  return buffers;
}

const char* WinsockStartup() {
  int sockets = 0;
  if (!plat::SocketStartup(&sockets)) {
    return SetTransportError(0,
                             "Failure to initialize the WinSock Interface ver 1.1.\r\nPlease check "
                             "you systems configuration.");
  }
  if (sockets < kMinimumSockets) {
    return SetTransportError(0,
                             "Not enough WinSockets are available on this machine. \r\nPlease "
                             "check you systems configuration.");
  }
  return nullptr;
}

void WinsockCleanup() { plat::SocketCleanup(); }

// The caller's socket is written only after the bind succeeds, so a failure leaves it unchanged.
const char* OpenUdpSocket(plat::Socket* socket, uint16_t port) {
  int error = 0;
  const plat::Socket s = plat::SocketOpenUdp(&error);
  if (s == plat::kInvalidSocket) {
    return SetTransportError(error,
                             "There are not enough sockets availiable on the system to complete "
                             "the request.");
  }
  if (const int bindError = plat::SocketBind(s, plat::kAddressAny, port)) {
    // The socket would otherwise leak: nothing else holds it.
    plat::SocketClose(s);
    return ErrorFrom(bindError);
  }
  *socket = s;
  return nullptr;
}

const char* CloseSocket(plat::Socket socket) { return ErrorFrom(plat::SocketClose(socket)); }

const char* SendPacket(const NetPacket& packet, plat::Socket socket, uint16_t port) {
  // Frame copies without a bound of its own, so an oversized payload must be refused before it.
  if (packet.length > kMaxPayloadBytes) return ErrorFrom(plat::kSockMessageSize);
  size_t bytes;
  {
    plat::CriticalSectionLock lock(NetSharedLock());
    bytes = Frame(Buffers().send, packet);
    bool writable = false;
    if (const int error = plat::SocketPollWritable(socket, -1, &writable)) return ErrorFrom(error);
    // The buffer is shared by every sender, so it is sent before the lock is given up.
    return ErrorFrom(plat::SocketSendTo(socket, Buffers().send, bytes, packet.address, port));
  }
}

const char* BroadcastPacket(const NetPacket& packet, plat::Socket socket, uint16_t port) {
  if (packet.length > kMaxPayloadBytes) return ErrorFrom(plat::kSockMessageSize);
  if (const int error = plat::SocketSetBroadcast(socket, true)) return ErrorFrom(error);
  const size_t bytes = Frame(Buffers().broadcast, packet);
  const int sendError = plat::SocketSendTo(socket, Buffers().broadcast, bytes, plat::kAddressNone, port);
  // Switched off again even when the send failed, so a plain send never broadcasts.
  const int offError = plat::SocketSetBroadcast(socket, false);
  // A send failure outranks one from switching broadcast off, as the result carries a single
  // error.
  return ErrorFrom(sendError ? sendError : offError);
}

const char* ReceivePacket(NetPacket* packet, plat::Socket socket) {
  size_t received = 0;
  uint32_t from = 0;
  uint8_t* buffer = Buffers().receive;
  const int error = plat::SocketReceiveFrom(socket, buffer, kMaxDatagramBytes, &received, &from);
  // Testing for zero bytes here also keeps received - 1 below from wrapping to a huge length.
  if (error == plat::kSockWouldBlock || (!error && received == 0)) {
    packet->address = 0;
    packet->type = PacketNone;
    return nullptr;
  }
  if (error) {
    packet->address = from;
    packet->type = PacketNone;
    return ErrorFrom(error);
  }
  packet->address = from;
  packet->type = buffer[0];
  // Five bytes received give a type and a payload of 4; a lone type byte gives length 0.
  packet->length = static_cast<uint32_t>(received - 1);
  packet->payload = buffer + 1;
  return nullptr;
}
