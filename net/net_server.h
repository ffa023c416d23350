// NetServer: answers browse requests with the server information, accepts clients and keeps
// one NetClientRecord each, drops clients that fall silent and sends data to one client or to
// every active one.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <list>
#include <memory>
#include <span>

#include "net/net_peer.h"

struct NetClientRecord {
  uint32_t address = 0;
  uint32_t lastHeard = 0;
  uint32_t active = 0;
  SortedIdArray seenSequences;
  std::deque<NetPacket> waiting;  // acknowledged packets not yet acknowledged
};

class NetServer : public NetPeer {
public:
  using AddressFn = void (*)(const uint32_t* address);
  using DataFn = void (*)(const NetPacket&);

  NetServer();
  ~NetServer() override;

  const char* Stop();
  void SetServerInfo(const void* bytes, uint32_t length);
  // The server information as last set; empty before the first SetServerInfo.
  std::span<const uint8_t> ServerInfo() const { return {serverInfo_, serverInfoLength_}; }
  // Tells the client Disconnect and forgets its record without the client-left callback: a
  // client the match has no room for.
  void DropClient(uint32_t address);
  void SendData(const void* bytes, uint32_t length, uint32_t destination, uint32_t acknowledged);
  void SendStateTo(uint32_t address);
  void MarkClientActive(uint32_t address);
  void DisconnectAll();
  uint32_t HasClient(const uint32_t* address);
  NetClientRecord* FindClient(uint32_t address);
  NetClientRecord* AddClient(const NetClientRecord& model);
  void Pump() override;

  void SetCallbacks(AddressFn clientJoined, AddressFn clientLeft, DataFn data);
  uint32_t ClientCount() const;

  static constexpr uint32_t kMaxClients = 16;
  // A client that stops acknowledging (its link went) is sent its waiting packets again every
  // resend pass until it times out; beyond this many the oldest give way to the newest.
  static constexpr size_t kMaxWaitingPackets = 64;

private:
  void ReceiveOne(uint32_t now);
  bool TakeAcknowledged(NetPacket& packet, NetClientRecord* record);
  void OnBrowseRequest(const NetPacket& packet);
  void OnConnectRequest(const NetPacket& packet, uint32_t now);
  void OnDisconnect(const NetPacket& packet);
  void OnData(const NetPacket& packet, NetClientRecord* record, uint32_t now);
  void OnAck(const NetPacket& packet, NetClientRecord* record);
  void Reply(uint32_t address, uint8_t type, const void* payload, uint32_t length);
  void BroadcastStateBlob();
  void TimeOuts(uint32_t now);
  void OnPumpThreadEnd() override;
  void Resend(uint32_t now);
  void RemoveClient(std::list<std::unique_ptr<NetClientRecord>>::iterator it);
  void SendToOne(NetClientRecord* record, uint32_t address, const NetPacket& packet, bool keepCopy);

  uint32_t activeTimeOutMs_ = 15000;
  uint32_t inactiveTimeOutMs_ = 45000;
  std::list<std::unique_ptr<NetClientRecord>> clients_;
  AddressFn onClientJoined_ = nullptr;
  AddressFn onClientLeft_ = nullptr;
  DataFn onData_ = nullptr;
  uint8_t serverInfo_[kMaxDatagramBytes] = {};
  uint32_t serverInfoLength_ = 0;
  uint32_t lastStateBlob_ = 0;
  uint32_t lastResend_ = 0;
};
