/*
 * Serves remote clients over one UDP socket: a pump step takes at most one datagram, then sends
 * the state blob, drops silent clients and resends what was not acknowledged. A connect request
 * creates the record the rest depends on: its address picks who is served, lastHeard drives the
 * time-outs and its waiting queue keeps payload copies until an Ack with the same sequence
 * arrives. Main-thread calls share these records with the step under one lock, which nested calls
 * take again, so it has to be re-entrant. Callbacks run inside the step with that lock held.
 */
#include "net/net_server.h"

#include <algorithm>
#include <cstring>

#include "formats/bytes/little_endian.h"
#include "net/net_hooks.h"
#include "net/net_lock.h"
#include "net/transport.h"
#include "platform/time.h"

namespace {

constexpr char kCriticalPacketLine[] = "\r\n****************Received Critical Packet\r\n****************\r\n";

bool IsBrowseRequest(const NetPacket& packet) {
  return packet.length == kBrowseRequestTextBytes &&
         std::memcmp(packet.payload, kBrowseRequestText, kBrowseRequestTextBytes) == 0;
}

}  // namespace

NetServer::NetServer() = default;

NetServer::~NetServer() {
  // The thread has to stop while this destructor runs: once ~NetPeer begins, virtual calls such as
  // Pump no longer reach NetServer.
  StopThread();
  while (!clients_.empty()) RemoveClient(clients_.begin());
  Shutdown();
}

void NetServer::SetCallbacks(AddressFn clientJoined, AddressFn clientLeft, DataFn data) {
  onClientJoined_ = clientJoined;
  onClientLeft_ = clientLeft;
  onData_ = data;
}

// Clients hear that the server is going before its socket closes.
void NetServer::OnPumpThreadEnd() { DisconnectAll(); }

const char* NetServer::Stop() {
  if (!started_) return nullptr;
  // A running pump thread tells the clients itself through OnPumpThreadEnd; without one they are
  // told here. Either way this precedes closing the socket, because DisconnectAll sends through
  // it.
  if (mode_ == NetPumped || !thread_.Running())
    DisconnectAll();
  else
    StopThread();
  // A failed close returns with started_ still set, so Stop can be tried again.
  if (const char* text = CloseOwnSocket()) return text;
  started_ = false;
  FlushReceived();
  return nullptr;
}

void NetServer::SetServerInfo(const void* bytes, uint32_t length) {
  plat::CriticalSectionLock lock(NetSharedLock());
  length = std::min(length, kMaxPayloadBytes);
  if (bytes && length) std::memcpy(serverInfo_, bytes, length);
  serverInfoLength_ = bytes ? length : 0;
}

void NetServer::SendToOne(NetClientRecord* record, uint32_t address, const NetPacket& packet, bool keepCopy) {
  NetPacket p = packet;
  p.address = address;
  ReportError(SendPacket(p, socket_, peerPort_));
  if (!keepCopy || !record) return;
  // The queued copy needs a payload of its own, as the packet's bytes lie in SendData's stack
  // buffer. If CopyPayload returns 0, the packet has been sent once but will not be resent.
  NetPacket copy = p;
  copy.payload = nullptr;
  copy.pooled = 0;
  if (CopyPayload(&copy, packet.payload, static_cast<int32_t>(packet.length))) {
    plat::CriticalSectionLock lock(NetSharedLock());
    // At 64 waiting packets the oldest gives way; its payload is freed before pop_front discards
    // the pointer to it.
    if (record->waiting.size() >= kMaxWaitingPackets) {
      FreePayload(&record->waiting.front());
      record->waiting.pop_front();
    }
    record->waiting.push_back(copy);
  }
}

void NetServer::SendData(const void* bytes, uint32_t length, uint32_t destination, uint32_t acknowledged) {
  if (socket_ == plat::kInvalidSocket) return;
  uint8_t buffer[kMaxPayloadBytes];
  NetPacket p;
  p.type = Data;
  // Held to the end: the walk over the records must not meet a pump thread dropping one.
  plat::CriticalSectionLock lock(NetSharedLock());
  length = std::min(length, kMaxPayloadBytes);
  if (acknowledged) {
    p.type = Data | kAcknowledgedBit;
    p.sequence = nextSequence_++;
    p.length = FrameAcknowledged(buffer, p.sequence, bytes, length);
  } else {
    if (bytes && length) std::memcpy(buffer, bytes, length);
    p.length = bytes ? length : 0;
  }
  p.payload = buffer;
  if (destination != kAllClients) {
    // An address without a record still gets the datagram, but SendToOne then has no queue to keep
    // a copy in.
    SendToOne(FindClient(destination), destination, p, acknowledged != 0);
    return;
  }
  for (auto& record : clients_) {
    if (record->active) SendToOne(record.get(), record->address, p, acknowledged != 0);
  }
}

void NetServer::SendStateTo(uint32_t address) {
  if (address == 0 || socket_ == plat::kInvalidSocket) return;
  SendTo(address, Data, stateBlob_, stateBlobLength_);
}

void NetServer::MarkClientActive(uint32_t address) {
  plat::CriticalSectionLock lock(NetSharedLock());
  if (NetClientRecord* r = FindClient(address)) r->active = 1;
}

void NetServer::DisconnectAll() {
  plat::CriticalSectionLock lock(NetSharedLock());
  while (!clients_.empty()) {
    if (socket_ != plat::kInvalidSocket) SendTo(clients_.front()->address, ::Disconnect, nullptr, 0);
    RemoveClient(clients_.begin());
  }
}

void NetServer::DropClient(uint32_t address) {
  plat::CriticalSectionLock lock(NetSharedLock());
  for (auto it = clients_.begin(); it != clients_.end(); ++it) {
    if ((*it)->address != address) continue;
    if (socket_ != plat::kInvalidSocket) SendTo(address, ::Disconnect, nullptr, 0);
    RemoveClient(it);
    return;
  }
}

uint32_t NetServer::HasClient(const uint32_t* address) {
  plat::CriticalSectionLock lock(NetSharedLock());
  return address && FindClient(*address) ? 1 : 0;
}

uint32_t NetServer::ClientCount() const {
  plat::CriticalSectionLock lock(NetSharedLock());
  return static_cast<uint32_t>(clients_.size());
}

// The lock ends with this call, so a caller that goes on using the record must hold it too, or a
// pump step may remove the record meanwhile.
NetClientRecord* NetServer::FindClient(uint32_t address) {
  plat::CriticalSectionLock lock(NetSharedLock());
  for (auto& r : clients_) {
    if (r->address == address) return r.get();
  }
  return nullptr;
}

// Copies just the address, time and active mark, so the sequence window and waiting queue start
// empty. Duplicates and the client limit are for the caller to check, as OnConnectRequest does.
NetClientRecord* NetServer::AddClient(const NetClientRecord& model) {
  auto record = std::make_unique<NetClientRecord>();
  record->address = model.address;
  record->lastHeard = model.lastHeard;
  record->active = model.active;
  plat::CriticalSectionLock lock(NetSharedLock());
  clients_.push_back(std::move(record));
  return clients_.back().get();
}

void NetServer::RemoveClient(std::list<std::unique_ptr<NetClientRecord>>::iterator it) {
  plat::CriticalSectionLock lock(NetSharedLock());
  for (NetPacket& p : (*it)->waiting) FreePayload(&p);
  clients_.erase(it);
}

void NetServer::Pump() {
  if (socket_ == plat::kInvalidSocket) return;
  // In thread mode the main thread sends, marks and looks up clients meanwhile; one step
  // changes the records and their waiting queues only while it holds the shared lock.
  plat::CriticalSectionLock lock(NetSharedLock());
  // One time serves the whole step. Receiving comes first, so Data just taken resets lastHeard
  // before TimeOuts looks, and an Ack just taken spares its packet from Resend.
  const uint32_t now = NetNow();
  ReceiveOne(now);
  BroadcastStateBlob();
  TimeOuts(now);
  Resend(now);
}

void NetServer::ReceiveOne(uint32_t now) {
  if (!ReadableNow()) return;
  NetPacket packet;
  if (const char* text = ReceivePacket(&packet, socket_)) {
    ReportError(text);
    return;
  }
  NetClientRecord* record = packet.type != PacketNone ? FindClient(packet.address) : nullptr;
  if (packet.type & kAcknowledgedBit) {
    // Only a client with a record may make the server answer or remember a sequence.
    if (!record || !TakeAcknowledged(packet, record)) return;
  }
  switch (packet.type) {
    case BrowseRequest: OnBrowseRequest(packet); break;
    case ConnectRequest: OnConnectRequest(packet, now); break;
    case ::Disconnect: OnDisconnect(packet); break;
    case Data: OnData(packet, record, now); break;
    case Ack: OnAck(packet, record); break;
    default: break;
  }
}

bool NetServer::TakeAcknowledged(NetPacket& packet, NetClientRecord* record) {
  if (!IsValidAcknowledged(packet.type, packet.length)) return false;
  packet.type &= static_cast<uint8_t>(~kAcknowledgedBit);
  NetLog(kCriticalPacketLine);
  packet.sequence = formats::LoadU32(packet.payload);
  packet.payload += kSequenceBytes;
  packet.length -= kSequenceBytes;
  if (packet.sequence == 0) return false;
  // The answer goes out before the duplicate test: a repeat may mean the first Ack was lost, and a
  // sender that resends as this server does would otherwise carry on.
  SendAck(packet.address, packet.sequence);
  return !SeenBefore(record->seenSequences, packet.sequence);
}

void NetServer::Reply(uint32_t address, uint8_t type, const void* payload, uint32_t length) {
  ReportError(SendTo(address, type, payload, length));
}

void NetServer::OnBrowseRequest(const NetPacket& packet) {
  // Anything but the exact request would let a forged source draw a larger reply.
  if (!IsBrowseRequest(packet)) return;
  Reply(packet.address, BrowseReply, serverInfo_, serverInfoLength_);
}

void NetServer::OnConnectRequest(const NetPacket& packet, uint32_t now) {
  // A repeated request, perhaps because the accept was lost, gets another accept but no second
  // record or joined callback.
  if (FindClient(packet.address)) {
    Reply(packet.address, ConnectAccept, nullptr, 0);
    return;
  }
  // With kMaxClients at 16 this admits 15 records; the next new address is rejected.
  if (clients_.size() >= kMaxClients - 1) {
    Reply(packet.address, ConnectReject, nullptr, 0);
    return;
  }
  NetClientRecord model;
  model.address = packet.address;
  model.lastHeard = now;
  NetClientRecord* record = AddClient(model);
  if (onClientJoined_) onClientJoined_(&record->address);
  Reply(packet.address, ConnectAccept, nullptr, 0);
}

void NetServer::OnDisconnect(const NetPacket& packet) {
  for (auto it = clients_.begin(); it != clients_.end(); ++it) {
    if ((*it)->address != packet.address) continue;
    if (onClientLeft_) onClientLeft_(&(*it)->address);
    RemoveClient(it);
    return;
  }
}

void NetServer::OnData(const NetPacket& packet, NetClientRecord* record, uint32_t now) {
  // A Data packet holds at least its one-byte message id.
  if (!record || packet.length < 1) return;
  // The queue gets its own copy of the payload; onData_ sees the receive buffer itself, which the
  // next receive overwrites, so it must copy what it wants to keep.
  QueueReceived(packet);
  if (onData_) onData_(packet);
  record->lastHeard = now;
}

void NetServer::OnAck(const NetPacket& packet, NetClientRecord* record) {
  if (!record || packet.length < kSequenceBytes) return;
  const uint32_t sequence = formats::LoadU32(packet.payload);
  plat::CriticalSectionLock lock(NetSharedLock());
  for (auto it = record->waiting.begin(); it != record->waiting.end(); ++it) {
    if (it->sequence == sequence) {
      FreePayload(&*it);
      record->waiting.erase(it);
      return;
    }
  }
}

void NetServer::BroadcastStateBlob() {
  const uint32_t tick = NetNow();
  // Unsigned subtraction survives the clock's wrap: from 0xFFFFFFF0 to 5 is 21 elapsed. An
  // interval of 100 has to be exceeded, so 101 is the earliest that sends.
  if (tick - lastStateBlob_ <= stateBlobIntervalMs_) return;
  lastStateBlob_ = tick;
  if (stateBlobLength_ == 0) return;
  for (auto& r : clients_) {
    if (r->active) ReportError(SendTo(r->address, Data, stateBlob_, stateBlobLength_));
  }
}

void NetServer::TimeOuts(uint32_t now) {
  for (auto it = clients_.begin(); it != clients_.end();) {
    NetClientRecord& r = **it;
    const uint32_t limit = r.active ? activeTimeOutMs_ : inactiveTimeOutMs_;
    // An active client last heard at 1000 survives until 16000 and goes at 16001; an inactive one
    // has until 46000.
    if (now - r.lastHeard <= limit) {
      ++it;
      continue;
    }
    if (onClientLeft_) onClientLeft_(&r.address);
    auto next = std::next(it);
    RemoveClient(it);
    it = next;
  }
}

// Each pass sends every waiting packet again under its old sequence, so the receiver can recognise
// a repeat. Packets leave the queue through OnAck, the size limit or removal of the client, not
// here.
void NetServer::Resend(uint32_t now) {
  if (now - lastResend_ <= resendIntervalMs_) return;
  for (auto& r : clients_) {
    for (const NetPacket& p : r->waiting) {
      NetPacket copy = p;
      copy.address = r->address;
      SendPacket(copy, socket_, peerPort_);
    }
  }
  lastResend_ = now;
}
