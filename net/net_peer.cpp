/*
 * Supplies what client and server share: the socket, both packet queues, payload memory, sequence
 * numbers, error reports and the pump thread. Start opens the socket and, in threaded mode only,
 * runs the derived class's Pump in a loop until StopThread. A queued packet owns its payload, and
 * its pooled flag says whether the pool or malloc gave it, so FreePayload must be the one to
 * release it. Queues are changed under the shared lock. A derived class must stop the thread in
 * its own destructor, before its members go.
 */
#include "net/net_peer.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "formats/bytes/little_endian.h"
#include "net/net_hooks.h"
#include "net/net_lock.h"
#include "net/transport.h"
#include "platform/time.h"

namespace {

constexpr uint32_t kPayloadElementBytes = 500;
constexpr int32_t kPayloadBlockBytes = 25000;
constexpr char kAlreadyStarted[] =
    "The networking server thread has already been started by a previous call to start()";
constexpr char kNoThread[] =
    "Could not create primary networking client thread. \r\nPlease check your systems "
    "configuration.";

// One buffer serves all peers, so a popped payload lasts only until the next PopReceived on any of
// them.
uint8_t gReceivedPayload[kMaxDatagramBytes];

std::mutex& ShownMutex() {
  static std::mutex m;
  return m;
}
std::set<std::string>& ShownKinds() {
  static std::set<std::string> kinds;
  return kinds;
}

}  // namespace

NetPeer::NetPeer() {
  if (const char* text = WinsockStartup()) NetShowErrorBox(text);
  startedUp_ = true;
  // Called only to build the lock before this peer's pump thread can need it.
  NetSharedLock();
  InitBufferPool(kPayloadElementBytes, kPayloadBlockBytes);
}

NetPeer::~NetPeer() { Shutdown(); }

uint32_t NetPeer::InitBufferPool(uint32_t elementSize, int32_t blockSize) {
  if (!payloadPool_) {
    payloadPool_ = BlockPoolCreate(nullptr, nullptr, elementSize, blockSize);
    return payloadPool_ ? 1 : 0;
  }
  if (blockSize > 0) BlockPoolSetBlockSize(payloadPool_, blockSize);
  return 1;
}

// Each part is marked as released, so a second call, as when NetClient's destructor is followed by
// this class's, finds nothing left to do. The queues must be emptied before the pool is destroyed:
// without a pool, FreePayload would pass pool elements to std::free.
void NetPeer::Shutdown() {
  StopThread();
  if (socket_ != plat::kInvalidSocket) {
    CloseSocket(socket_);
    socket_ = plat::kInvalidSocket;
    started_ = false;
  }
  FreeQueue(outgoing_);
  FreeQueue(received_);
  if (payloadPool_) {
    BlockPoolDestroy(payloadPool_);
    payloadPool_ = nullptr;
  }
  if (startedUp_) {
    WinsockCleanup();
    startedUp_ = false;
  }
}

void NetPeer::FreeQueue(std::deque<NetPacket>& queue) {
  plat::CriticalSectionLock lock(NetSharedLock());
  for (NetPacket& p : queue) FreePayload(&p);
  queue.clear();
}

void NetPeer::SetPortsForTests(uint16_t bindPort, uint16_t peerPort) {
  port_ = bindPort;
  peerPort_ = peerPort;
}

uint32_t NetPeer::ReceivedCount() {
  plat::BusyGuard busy(receivedBusy_);
  return static_cast<uint32_t>(received_.size());
}

void NetPeer::PopReceived(NetPacket* out) {
  plat::CriticalSectionLock lock(NetSharedLock());
  plat::BusyGuard busy(receivedBusy_);
  if (received_.empty()) {
    *out = NetPacket{};
    return;
  }
  NetPacket p = received_.front();
  received_.pop_front();
  // The bytes are copied out before the packet's storage is freed, so the caller has nothing to
  // release.
  if (p.length) std::memcpy(gReceivedPayload, p.payload, p.length);
  out->address = p.address;
  out->type = p.type;
  out->sequence = p.sequence;
  out->payload = gReceivedPayload;
  out->length = p.length;
  FreePayload(&p);
}

uint32_t NetPeer::CopyPayload(NetPacket* packet, const void* source, int32_t length) {
  if (!packet) return 1;
  if (length <= 0) {
    // A copied descriptor still points at its source: leave nothing to free.
    packet->payload = nullptr;
    packet->pooled = 0;
    packet->length = 0;
    return 1;
  }
  const auto bytes = static_cast<uint32_t>(length);
  void* buffer = nullptr;
  uint32_t pooled = 0;
  if (payloadPool_ && bytes <= BlockPoolElementSize(payloadPool_)) {
    buffer = BlockPoolAlloc(payloadPool_);
    pooled = buffer ? 1 : 0;
  }
  // Reached for payloads larger than a pool element and also when the pool could not supply one.
  if (!buffer) buffer = std::malloc(bytes);
  if (!buffer) {
    packet->payload = nullptr;
    packet->pooled = 0;
    return 0;
  }
  if (source) std::memcpy(buffer, source, bytes);
  // The length is not set here; outside the empty case above, the caller must fill it in.
  packet->payload = static_cast<uint8_t*>(buffer);
  packet->pooled = pooled;
  return 1;
}

void NetPeer::FreePayload(NetPacket* packet) {
  if (packet->payload) {
    if (packet->pooled && payloadPool_)
      BlockPoolFree(payloadPool_, packet->payload);
    else
      std::free(packet->payload);
  }
  packet->payload = nullptr;
  packet->pooled = 0;
}

void NetPeer::SetStateBlob(const void* bytes, uint32_t length) {
  plat::CriticalSectionLock lock(NetSharedLock());
  if (length > kMaxPayloadBytes) length = kMaxPayloadBytes;
  if (length && bytes) std::memcpy(stateBlob_, bytes, length);
  // A null pointer clears the blob, after which the client's KeepAlive sends nothing.
  stateBlobLength_ = bytes ? length : 0;
}

void NetPeer::QueueReceived(const NetPacket& packet) {
  plat::CriticalSectionLock lock(NetSharedLock());
  NetPacket copy = packet;
  copy.payload = nullptr;
  copy.pooled = 0;
  if (!CopyPayload(&copy, packet.payload, static_cast<int32_t>(packet.length))) return;
  // The lock is taken first and the flag second, as in PopReceived; opposite orders could leave
  // two threads waiting for each other.
  plat::BusyGuard busy(receivedBusy_);
  received_.push_back(copy);
}

void NetPeer::FlushReceived() { FreeQueue(received_); }

void NetPeer::FlushOutgoing() { FreeQueue(outgoing_); }

bool NetPeer::SeenBefore(SortedIdArray& seen, uint32_t sequence) {
  if (seen.Contains(sequence)) return true;
  // The window keeps the newest numbers; one older than all it holds counts as seen.
  if (seen.Count() >= kSeenSequenceWindow) {
    // The last entry is taken as the smallest number. If a full window ends at 11, then 10 counts
    // as seen, while a new 40 pushes out 11.
    const uint32_t oldest = seen.At(seen.Count() - 1);
    if (sequence < oldest) return true;
    seen.Remove(oldest);
  }
  seen.Insert(sequence);
  return false;
}

uint32_t NetPeer::FrameAcknowledged(uint8_t* out, uint32_t sequence, const void* bytes, uint32_t length) {
  const uint32_t room = kMaxPayloadBytes - kSequenceBytes;
  if (length > room) length = room;
  // No bytes means no payload: the length must not carry what the buffer held into the datagram.
  if (!bytes) length = 0;
  formats::StoreU32(out, sequence);
  if (length && bytes) std::memcpy(out + kSequenceBytes, bytes, length);
  return length + kSequenceBytes;
}

bool NetPeer::ReadableNow() {
  bool readable = false;
  if (const int error = plat::SocketPollReadable(socket_, 0, &readable)) {
    // An error counts as nothing to read, which also ends the client's receive loop for this pump.
    ReportError(WinsockErrorText(error));
    return false;
  }
  return readable;
}

const char* NetPeer::OpenSocket() {
  plat::Socket s = plat::kInvalidSocket;
  if (const char* text = OpenUdpSocket(&s, port_)) return text;
  socket_ = s;
  return nullptr;
}

const char* NetPeer::CloseOwnSocket() {
  if (const char* text = CloseSocket(socket_)) return text;
  socket_ = plat::kInvalidSocket;
  return nullptr;
}

const char* NetPeer::SendTo(uint32_t address, uint8_t type, const void* payload, uint32_t length) {
  NetPacket p;
  p.address = address;
  p.type = type;
  // The payload is only borrowed for the send; the cast is needed because the descriptor's pointer
  // is not const.
  p.payload = static_cast<uint8_t*>(const_cast<void*>(payload));
  p.length = length;
  return SendPacket(p, socket_, peerPort_);
}

void NetPeer::SendAck(uint32_t address, uint32_t sequence) {
  uint8_t bytes[kSequenceBytes];
  formats::StoreU32(bytes, sequence);
  SendTo(address, Ack, bytes, kSequenceBytes);
}

const char* NetPeer::Start() {
  if (started_) return kAlreadyStarted;
  if (const char* text = OpenSocket()) return text;
  if (mode_ == NetThreaded) {
    if (const char* text = StartThread()) {
      // Without its thread the peer does not count as started, so the socket is given back and
      // Start can be tried again.
      CloseOwnSocket();
      return text;
    }
  }
  started_ = true;
  return nullptr;
}

const char* NetPeer::StartThread() {
  try {
    thread_ = plat::Thread([this] {
      while (!stopRequest_) {
        // Gives up the rest of the time slice, since Pump does not wait when there is nothing to
        // do.
        plat::Sleep(0);
        Pump();
      }
      // Runs on the pump thread itself, before Join can return.
      OnPumpThreadEnd();
    });
  } catch (...) {
    return kNoThread;
  }
  return nullptr;
}

void NetPeer::StopThread() {
  if (!thread_.Running()) return;
  stopRequest_ = true;
  thread_.Join();
  // Reset only after the join: earlier, the loop could miss the request and run on. Left set, it
  // would end the next thread at once.
  stopRequest_ = false;
}

void NetPeer::ReportError(const char* text) {
  if (!text) return;
  const int32_t code = LastTransportError();
  // These two concern a single datagram, not the socket: one was too large for the buffer, or an
  // earlier send found no listener. They are only logged.
  if (code == plat::kSockMessageSize || code == plat::kSockConnectionReset) {
    NetLog(std::string("Dropped a datagram: ") + text + "\r\n");
    return;
  }
  // The error code names the kind, or the text when there is no code. The first report of a kind
  // shows a box and later ones, from whichever peer, go to the log.
  const std::string kind = code ? std::to_string(code) : std::string(text);
  {
    std::lock_guard<std::mutex> lock(ShownMutex());
    if (!ShownKinds().insert(kind).second) {
      NetLog(std::string("Winsock Error: ") + text + "\r\n");
      return;
    }
  }
  // The mutex is already released, so a box that stays open does not block other threads that
  // report errors.
  NetShowErrorBox(text);
}

void NetPeer::ForgetShownErrorsForTests() {
  std::lock_guard<std::mutex> lock(ShownMutex());
  ShownKinds().clear();
}
