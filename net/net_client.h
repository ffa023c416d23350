// NetClient: finds servers on the local network by broadcast, connects to one with a repeated
// handshake, keeps the connection alive with its state blob and hands the server's Data
// packets to the message layer through the received queue.
#pragma once
#include <cstdint>
#include <vector>

#include "net/net_peer.h"

constexpr uint32_t kFoundServerPayloadBytes = 1026;
// The join screen lists this many servers; more answers are not kept.
constexpr uint32_t kMaxFoundServers = 50;

struct FoundServer {
  uint32_t address = 0;
  uint8_t payload[kFoundServerPayloadBytes] = {};
  uint32_t length = 0;
};

// A found server can be joined only when its reply held a whole server information record.
bool FoundServerJoinable(const FoundServer& server);

class NetClient : public NetPeer {
public:
  using ServerFoundFn = void (*)(const FoundServer&);
  using EventFn = void (*)();
  using DataFn = void (*)(const NetPacket&);

  NetClient();
  ~NetClient() override;

  const char* Stop();
  void StartBrowsing();
  const char* SetHostAddress(const uint32_t* address);
  const char* Disconnect();
  // Ends a connection attempt: the host may already hold a record for it, so it is told
  // Disconnect as a connected client would be. Connected: Disconnect.
  const char* CancelConnect();
  void Send(const void* bytes, int32_t length, uint32_t acknowledged);
  void Pump() override;

  int16_t FoundServerCount();
  uint32_t GetFoundServer(FoundServer* out, int16_t index);
  uint32_t IsServerFound(const FoundServer& server);
  void AddFoundServer(const FoundServer& server);

  void SetCallbacks(ServerFoundFn serverFound, EventFn connected, EventFn rejected, EventFn connectTimedOut,
                    EventFn disconnected, DataFn data);
  void SetInGame(bool inGame) { inGame_ = inGame; }
  bool InGame() const { return inGame_; }
  bool Connected() const { return connected_; }
  bool IsConnected() const { return connected_; }
  uint32_t ServerAddress() const { return serverAddress_; }
  uint32_t ConnectingAddress() const { return connectingAddress_; }
  bool Browsing() const { return browsing_; }

  // At most this many datagrams are taken in one pump, so a flood cannot stall the frame.
  static constexpr int kMaxReceivesPerPump = 64;

private:
  bool ReceiveAll(uint32_t now);
  // False when the pump must end here.
  bool Dispatch(NetPacket& packet, uint32_t now);
  bool TakeAcknowledged(NetPacket& packet);
  void OnBrowseReply(const NetPacket& packet);
  void OnConnectAccept(const NetPacket& packet, uint32_t now);
  void OnConnectReject(const NetPacket& packet);
  void OnDisconnect(const NetPacket& packet);
  void OnData(const NetPacket& packet, uint32_t now);
  void OnAck(const NetPacket& packet);
  void Browse();
  bool ConnectAttempt(uint32_t now);
  void SendOutgoing();
  void KeepAlive();
  void ServerTimeOut(uint32_t now);
  void DropConnection();

  uint32_t serverTimeOutMs_ = 15000;
  uint32_t lastHeard_ = 0;
  bool inGame_ = false;
  bool connected_ = false;
  uint32_t serverAddress_ = 0;
  uint32_t browseIntervalMs_ = 500;
  uint32_t connectRetryMs_ = 500;
  uint32_t connectGiveUpMs_ = 45000;
  uint32_t connectingAddress_ = 0;
  uint32_t connectElapsed_ = 0;
  bool browsing_ = false;
  std::vector<FoundServer> found_;
  plat::BusyFlag foundBusy_;
  SortedIdArray seen_;

  ServerFoundFn onServerFound_ = nullptr;
  EventFn onConnected_ = nullptr;
  EventFn onRejected_ = nullptr;
  EventFn onConnectTimedOut_ = nullptr;
  EventFn onDisconnected_ = nullptr;
  DataFn onData_ = nullptr;

  uint32_t lastBrowse_ = 0;
  uint32_t lastRequest_ = 0;
  uint32_t connectStart_ = 0;
  uint32_t lastResend_ = 0;
  uint32_t lastKeepAlive_ = 0;
};
