/*
 * Runs the client's side of the protocol from Pump, which takes in waiting datagrams, browses,
 * drives the connect attempt, sends from the queue, repeats the state blob and checks for a silent
 * server, in that order. SetHostAddress only stores an address; the pump then repeats the request
 * until an accept from that address sets connected_. Data from the server goes to the received
 * queue and the data callback. An acknowledged send stays in outgoing_, under the shared lock,
 * until its Ack arrives. Without an open socket Pump does nothing, so the peer must be started
 * first.
 */
#include "net/net_client.h"

#include <algorithm>
#include <cstring>

#include "formats/bytes/little_endian.h"
#include "net/lan_server_info.h"
#include "net/net_hooks.h"
#include "net/net_lock.h"
#include "net/transport.h"
#include "platform/time.h"

namespace {

constexpr char kInvalidGameIp[] = "The specified game IP is not valid";
constexpr char kCriticalPacketLine[] = "\r\n****************Received Critical Packet\r\n****************\r\n";

}  // namespace

bool FoundServerJoinable(const FoundServer& server) { return server.length >= kLanServerInfoBytes; }

NetClient::NetClient() = default;

NetClient::~NetClient() {
  // The pump thread must not run on into a half-destroyed client.
  StopThread();
  // The socket is still open here, so the server can be told; Shutdown closes it further down.
  if (connected_) Disconnect();
  seen_.Clear();
  {
    plat::BusyGuard busy(foundBusy_);
    found_.clear();
  }
  Shutdown();
}

void NetClient::SetCallbacks(ServerFoundFn serverFound, EventFn connected, EventFn rejected, EventFn connectTimedOut,
                             EventFn disconnected, DataFn data) {
  onServerFound_ = serverFound;
  onConnected_ = connected;
  onRejected_ = rejected;
  onConnectTimedOut_ = connectTimedOut;
  onDisconnected_ = disconnected;
  onData_ = data;
}

const char* NetClient::Stop() {
  // This must come before the socket is closed, or the Disconnect packet could not be sent.
  if (connected_) Disconnect();
  if (started_) {
    StopThread();
    if (const char* text = CloseOwnSocket()) return text;
    started_ = false;
  }
  inGame_ = false;
  // A later start must not find the old attempt, the old server's packets or ours to it.
  connectingAddress_ = 0;
  connectElapsed_ = 0;
  FlushReceived();
  FlushOutgoing();
  return nullptr;
}

void NetClient::StartBrowsing() {
  {
    plat::BusyGuard busy(foundBusy_);
    found_.clear();
  }
  browsing_ = true;
}

const char* NetClient::SetHostAddress(const uint32_t* address) {
  // Zero tells ConnectAttempt to take a new start time, so the new attempt gets its full waiting
  // time.
  connectElapsed_ = 0;
  // The old connection ends even when the new address is then refused.
  if (connected_) Disconnect();
  // inet_addr gives 255.255.255.255 for texts it cannot read; that is no game address either.
  if (!address || *address == 0 || *address == plat::kAddressNone) return kInvalidGameIp;
  connectingAddress_ = *address;
  return nullptr;
}

const char* NetClient::Disconnect() {
  // The :: picks the packet type; plain Disconnect would name this method.
  if (connected_ && socket_ != plat::kInvalidSocket) SendTo(serverAddress_, ::Disconnect, nullptr, 0);
  DropConnection();
  return nullptr;
}

const char* NetClient::CancelConnect() {
  if (connected_) return Disconnect();
  const char* text = nullptr;
  if (connectingAddress_ != 0 && socket_ != plat::kInvalidSocket)
    text = SendTo(connectingAddress_, ::Disconnect, nullptr, 0);
  // This runs even when the send failed: the attempt is over whatever text is returned.
  DropConnection();
  return text;
}

// serverAddress_ keeps its old value, so code that compares addresses must test connected_ as
// well.
void NetClient::DropConnection() {
  connected_ = false;
  connectingAddress_ = 0;
  connectElapsed_ = 0;
  FlushReceived();
  // What waits was meant for the connection that ended.
  FlushOutgoing();
}

void NetClient::Send(const void* bytes, int32_t length, uint32_t acknowledged) {
  uint8_t framed[kMaxPayloadBytes];
  NetPacket p;
  p.address = serverAddress_;
  p.type = Data;
  // Without bytes the datagram carries none, not what the send buffer held from the last one.
  uint32_t n = bytes ? static_cast<uint32_t>(std::clamp<int32_t>(length, 0, kMaxPayloadBytes)) : 0;
  const void* payload = bytes;
  if (acknowledged) {
    p.type = Data | kAcknowledgedBit;
    p.sequence = nextSequence_++;
    // The sequence number takes 4 of the 1023 payload bytes, so at most 1019 remain for the
    // message; 10 bytes of message make n 14.
    n = FrameAcknowledged(framed, p.sequence, bytes, n);
    payload = framed;
  }
  if (mode_ == NetPumped) {
    p.payload = static_cast<uint8_t*>(const_cast<void*>(payload));
    p.length = n;
    if (socket_ != plat::kInvalidSocket) SendPacket(p, socket_, peerPort_);
    // Sent now; an acknowledged one also waits in the queue, which the pump sends again until
    // the server acknowledges it.
    if (!acknowledged) return;
    // Restarts the resend interval, so that SendOutgoing does not repeat the packet just sent in
    // the very next pump.
    lastResend_ = NetNow();
  }
  plat::CriticalSectionLock lock(NetSharedLock());
  p.length = n;
  // The queued packet needs storage of its own, because framed and the caller's bytes may be gone
  // once this returns. When no memory is available, nothing is queued.
  if (!CopyPayload(&p, payload, static_cast<int32_t>(n))) return;
  outgoing_.push_back(p);
}

void NetClient::Pump() {
  if (socket_ == plat::kInvalidSocket) return;
  // One time serves the whole pump: an accept or Data handled below sets lastHeard_ to this value,
  // so ServerTimeOut sees 0 ms of silence.
  const uint32_t now = NetNow();
  if (!ReceiveAll(now)) return;
  Browse();
  if (!ConnectAttempt(now)) return;
  SendOutgoing();
  KeepAlive();
  ServerTimeOut(now);
}

bool NetClient::ReceiveAll(uint32_t now) {
  for (int i = 0; i < kMaxReceivesPerPump && ReadableNow(); ++i) {
    NetPacket packet;
    if (const char* text = ReceivePacket(&packet, socket_)) {
      ReportError(text);
      // A failed receive still uses up one of the allowed turns, so a socket that keeps failing
      // cannot hold the loop.
      continue;
    }
    if (!Dispatch(packet, now)) return false;
  }
  return true;
}

bool NetClient::TakeAcknowledged(NetPacket& packet) {
  if (!IsValidAcknowledged(packet.type, packet.length)) {
    // Dispatch has no case for Duplicate, so the malformed packet is dropped and the pump goes on.
    packet.type = Duplicate;
    return true;
  }
  // From here the packet is made to look like a plain one for the handlers: type 0x89 with length
  // 12 becomes type 9 with length 8.
  packet.type &= static_cast<uint8_t>(~kAcknowledgedBit);
  NetLog(kCriticalPacketLine);
  packet.sequence = formats::LoadU32(packet.payload);
  packet.payload += kSequenceBytes;
  packet.length -= kSequenceBytes;
  if (packet.sequence == 0) return false;
  // Copies are acknowledged too: the earlier Ack may have been lost, and the server repeats the
  // packet until one gets through.
  SendAck(packet.address, packet.sequence);
  if (SeenBefore(seen_, packet.sequence)) packet.type = Duplicate;
  return true;
}

bool NetClient::Dispatch(NetPacket& packet, uint32_t now) {
  if (packet.type & kAcknowledgedBit) {
    // Only the server's acknowledged packets are honoured: anyone else would make us answer.
    if (!connected_ || packet.address != serverAddress_) return true;
    if (!TakeAcknowledged(packet)) return false;
  }
  switch (packet.type) {
    case BrowseReply: OnBrowseReply(packet); break;
    case ConnectAccept: OnConnectAccept(packet, now); break;
    case ConnectReject: OnConnectReject(packet); break;
    case ::Disconnect: OnDisconnect(packet); break;
    case Data: OnData(packet, now); break;
    case Ack: OnAck(packet); break;
    default: break;
  }
  return true;
}

void NetClient::OnBrowseReply(const NetPacket& packet) {
  if (!browsing_) return;
  FoundServer server;
  server.address = packet.address;
  server.length = std::min<uint32_t>(packet.length, kMaxPayloadBytes);
  if (server.length) std::memcpy(server.payload, packet.payload, server.length);
  // Servers are told apart by address alone, so a later reply from the same one neither updates
  // its entry nor calls the callback again.
  if (IsServerFound(server)) return;
  if (FoundServerCount() >= static_cast<int16_t>(kMaxFoundServers)) return;
  AddFoundServer(server);
  // The list's guard is not held here, so the callback can read the found servers.
  if (onServerFound_) onServerFound_(server);
}

void NetClient::OnConnectAccept(const NetPacket& packet, uint32_t now) {
  if (connectingAddress_ == 0 || packet.address != connectingAddress_) return;
  serverAddress_ = packet.address;
  if (onConnected_) onConnected_();
  connected_ = true;
  // With the address cleared, a second accept for the same attempt is ignored.
  connectingAddress_ = 0;
  connectElapsed_ = 0;
  lastHeard_ = now;
}

void NetClient::OnConnectReject(const NetPacket& packet) {
  if (connectingAddress_ != 0 && packet.address == connectingAddress_ && onRejected_) {
    onRejected_();
  }
  connectingAddress_ = 0;
}

void NetClient::OnDisconnect(const NetPacket& packet) {
  if (!connected_ || packet.address != serverAddress_) return;
  // State and queues are cleared before the callback, so it sees the client unconnected and an
  // attempt it begins is not wiped.
  DropConnection();
  if (onDisconnected_) onDisconnected_();
  inGame_ = false;
}

void NetClient::OnData(const NetPacket& packet, uint32_t now) {
  // A Data packet holds at least its one-byte message id.
  if (!connected_ || packet.address != serverAddress_ || packet.length < 1) return;
  QueueReceived(packet);
  if (onData_) onData_(packet);
  // Only an accept and Data count as a sign of life; an Ack does not put off the time-out.
  lastHeard_ = now;
}

void NetClient::OnAck(const NetPacket& packet) {
  if (!connected_ || packet.address != serverAddress_ || packet.length < kSequenceBytes) return;
  const uint32_t sequence = formats::LoadU32(packet.payload);
  plat::CriticalSectionLock lock(NetSharedLock());
  for (auto it = outgoing_.begin(); it != outgoing_.end(); ++it) {
    if ((it->type & kAcknowledgedBit) && it->sequence == sequence) {
      FreePayload(&*it);
      // Erasing ends the use of the iterator, hence the return. A repeated Ack finds no match and
      // changes nothing.
      outgoing_.erase(it);
      return;
    }
  }
}

void NetClient::Browse() {
  if (!browsing_) return;
  const uint32_t tick = NetNow();
  // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 100 it gives
  // 116 ms, so no request goes out yet.
  if (tick - lastBrowse_ < browseIntervalMs_) return;
  lastBrowse_ = tick;
  NetPacket p;
  p.type = BrowseRequest;
  p.payload = reinterpret_cast<uint8_t*>(const_cast<char*>(kBrowseRequestText));
  p.length = kBrowseRequestTextBytes;
  ReportError(BroadcastPacket(p, socket_, peerPort_));
}

bool NetClient::ConnectAttempt(uint32_t now) {
  if (connectingAddress_ == 0) return true;
  // Elapsed 0 marks a new attempt. Setting the start one tick back makes elapsed 1 at once, so
  // this is not repeated: begun at 1000, the start is 999 and the attempt is given up at 46000.
  if (connectElapsed_ == 0) connectStart_ = now - 1;
  connectElapsed_ = now - connectStart_;
  if (connectElapsed_ > connectGiveUpMs_) {
    connectingAddress_ = 0;
    connectStart_ = 0;
    connectElapsed_ = 0;
    if (onConnectTimedOut_) onConnectTimedOut_();
    return false;
  }
  const uint32_t tick = NetNow();
  if (tick - lastRequest_ >= connectRetryMs_) {
    lastRequest_ = tick;
    ReportError(SendTo(connectingAddress_, ConnectRequest, nullptr, 0));
  }
  return true;
}

// Sends at most one datagram per call. A plain packet is freed once sent; an acknowledged one
// stays for OnAck to remove. While the resend interval runs, acknowledged packets are passed over
// so that plain ones behind them still go out. They share one timer, so normally the one nearest
// the front is repeated.
void NetClient::SendOutgoing() {
  plat::CriticalSectionLock lock(NetSharedLock());
  for (auto it = outgoing_.begin(); it != outgoing_.end(); ++it) {
    if (it->type & kAcknowledgedBit) {
      const uint32_t tick = NetNow();
      if (tick - lastResend_ <= resendIntervalMs_) continue;
      lastResend_ = tick;
      SendPacket(*it, socket_, peerPort_);
      return;
    }
    SendPacket(*it, socket_, peerPort_);
    FreePayload(&*it);
    outgoing_.erase(it);
    return;
  }
}

void NetClient::KeepAlive() {
  if (!connected_ || !inGame_) return;
  const uint32_t tick = NetNow();
  if (tick - lastKeepAlive_ <= stateBlobIntervalMs_) return;
  // The timer restarts even when there is no blob, so one set right afterwards waits for the next
  // interval.
  lastKeepAlive_ = tick;
  if (stateBlobLength_ == 0) return;
  ReportError(SendTo(serverAddress_, Data, stateBlob_, stateBlobLength_));
}

void NetClient::ServerTimeOut(uint32_t now) {
  // Exactly 15000 ms of silence is still accepted; 15001 ends the connection.
  if (!connected_ || now - lastHeard_ <= serverTimeOutMs_) return;
  connected_ = false;
  if (onDisconnected_) onDisconnected_();
}

int16_t NetClient::FoundServerCount() {
  plat::BusyGuard busy(foundBusy_);
  return static_cast<int16_t>(found_.size());
}

uint32_t NetClient::GetFoundServer(FoundServer* out, int16_t index) {
  plat::BusyGuard busy(foundBusy_);
  // The index is checked under the same guard as the copy, so the list cannot change in between.
  // On 0, out is left as it was.
  if (index < 0 || static_cast<size_t>(index) >= found_.size()) return 0;
  *out = found_[static_cast<size_t>(index)];
  return 1;
}

uint32_t NetClient::IsServerFound(const FoundServer& server) {
  plat::BusyGuard busy(foundBusy_);
  return std::any_of(found_.begin(), found_.end(), [&](const FoundServer& f) { return f.address == server.address; })
             ? 1
             : 0;
}

void NetClient::AddFoundServer(const FoundServer& server) {
  plat::BusyGuard busy(foundBusy_);
  // Checked again because OnBrowseReply's count released the guard, and because other code may
  // call this directly.
  if (found_.size() >= kMaxFoundServers) return;
  found_.push_back(server);
}
