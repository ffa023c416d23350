// NetPeer: what the network client and server share. One UDP socket, a pool of payload
// buffers, the outgoing and received packet queues, the state blob, the acknowledged-packet
// sequence counter and the choice between a thread of its own and pumping from the main loop.
#pragma once
#include <atomic>
#include <cstdint>
#include <deque>
#include <set>
#include <string>

#include "base/containers/block_pool.h"
#include "base/containers/sorted_id_array.h"
#include "net/net_packet.h"
#include "platform/socket.h"
#include "platform/thread.h"

enum NetMode : uint32_t { NetPumped = 1, NetThreaded = 2 };

class NetPeer {
public:
  NetPeer();
  virtual ~NetPeer();
  NetPeer(const NetPeer&) = delete;
  NetPeer& operator=(const NetPeer&) = delete;

  uint32_t InitBufferPool(uint32_t elementSize, int32_t blockSize);
  void Shutdown();

  uint32_t ReceivedCount();
  // The oldest received Data packet, with its sequence number when it came acknowledged (0
  // otherwise); its payload lives in one buffer shared by both peers until the next
  // PopReceived. Leaves the packet empty when nothing is queued.
  void PopReceived(NetPacket* out);
  uint32_t CopyPayload(NetPacket* packet, const void* source, int32_t length);
  void FreePayload(NetPacket* packet);
  void SetStateBlob(const void* bytes, uint32_t length);
  // Forgets every received packet not yet taken.
  void FlushReceived();
  // Forgets every packet still to be sent or sent again.
  void FlushOutgoing();
  // A datagram waits on the open socket.
  bool DatagramWaiting() { return socket_ != plat::kInvalidSocket && ReadableNow(); }
  // One step of the peer's work; a peer in NetThreaded mode runs it on a thread of its own.
  virtual void Pump() = 0;
  // Opens the socket and, in NetThreaded mode, starts the pump thread; null or the failure's text
  // (the peer is then not started and its socket closed).
  const char* Start();
  // Starts the thread that pumps until the peer stops; null, or the failure's text.
  const char* StartThread();

  bool Started() const { return started_; }
  bool IsRunning() const { return started_; }
  uint32_t Mode() const { return mode_; }
  void SetMode(uint32_t mode) { mode_ = mode; }
  void SetStateBlobInterval(uint32_t ms) { stateBlobIntervalMs_ = ms; }
  uint32_t StateBlobInterval() const { return stateBlobIntervalMs_; }
  void SetNetVersion(uint16_t version) { netVersion_ = version; }
  uint16_t NetVersion() const { return netVersion_; }
  uint16_t Port() const { return port_; }
  // Tests on one machine bind to one port and send to another, as two machines would both use
  // 21092. The game never changes them.
  void SetPortsForTests(uint16_t bindPort, uint16_t peerPort);
  BlockPool* PayloadPool() const { return payloadPool_; }

  // A socket error of a pump step: oversized datagrams and resets are only logged (any sender
  // can cause them); every other kind is shown in a box once, so no sender can stack boxes.
  static void ReportError(const char* text);
  static void ForgetShownErrorsForTests();

protected:
  // Copies a received Data packet with its own payload onto the received queue.
  void QueueReceived(const NetPacket& packet);
  // Takes a sequence number into a bounded window; true when it was seen before.
  static bool SeenBefore(SortedIdArray& seen, uint32_t sequence);
  // Fills an acknowledged packet's wire payload: sequence first, then the bytes.
  static uint32_t FrameAcknowledged(uint8_t* out, uint32_t sequence, const void* bytes, uint32_t length);
  bool ReadableNow();
  const char* OpenSocket();
  const char* CloseOwnSocket();
  const char* SendTo(uint32_t address, uint8_t type, const void* payload, uint32_t length);
  void SendAck(uint32_t address, uint32_t sequence);
  // Runs on the pump thread once it has been told to stop.
  virtual void OnPumpThreadEnd() {}
  void StopThread();

  uint16_t port_ = kNetPort;
  uint16_t peerPort_ = kNetPort;
  uint32_t stateBlobIntervalMs_ = 100;
  uint32_t resendIntervalMs_ = 100;
  plat::Socket socket_ = plat::kInvalidSocket;
  bool started_ = false;
  std::atomic<bool> stopRequest_{false};
  plat::Thread thread_;
  std::deque<NetPacket> outgoing_;
  std::deque<NetPacket> received_;
  plat::BusyFlag receivedBusy_;
  uint8_t stateBlob_[kMaxDatagramBytes] = {};
  uint32_t stateBlobLength_ = 0;
  uint32_t nextSequence_ = 1;
  uint32_t mode_ = NetThreaded;
  uint16_t netVersion_ = 0;

private:
  void FreeQueue(std::deque<NetPacket>& queue);

  BlockPool* payloadPool_ = nullptr;
  bool startedUp_ = false;
};

// Bounds the receive side so that no sender can make the peers hold unbounded state.
constexpr int32_t kSeenSequenceWindow = 256;
