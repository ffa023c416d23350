// The datagram: one type byte followed by at most 1023 payload bytes, and its in-memory
// descriptor NetPacket.
#pragma once
#include <cstdint>

constexpr uint16_t kNetPort = 21092;
constexpr uint32_t kMaxDatagramBytes = 1024;
constexpr uint32_t kMaxPayloadBytes = kMaxDatagramBytes - 1;
constexpr uint16_t kNetVersion = 4019;

enum PacketType : uint8_t {
  PacketNone = 0,
  BrowseRequest = 1,
  BrowseReply = 2,
  ConnectRequest = 3,
  ConnectAccept = 4,
  ConnectReject = 5,
  Disconnect = 7,
  Data = 9,
  Ack = 10,
  Duplicate = 11,
};

// Bit 7 of the type byte marks a packet the receiver acknowledges.
constexpr uint8_t kAcknowledgedBit = 0x80;
// An acknowledged packet carries its u32 sequence number as the first payload bytes. Only
// Data travels acknowledged, so a valid one holds the sequence and a message id.
constexpr uint32_t kSequenceBytes = 4;
constexpr bool IsValidAcknowledged(uint8_t type, uint32_t length) {
  return type == (Data | kAcknowledgedBit) && length > kSequenceBytes;
}

// The browse request's payload, without a terminating zero.
constexpr char kBrowseRequestText[] = "HXMCGREQ";
constexpr uint32_t kBrowseRequestTextBytes = 8;

struct NetPacket {
  uint32_t address = 0;  // IPv4 address in network order, as the socket layer gives it
  uint8_t type = PacketNone;
  uint32_t sequence = 0;
  uint32_t pooled = 0;  // 1: payload is an element of the peer's payload pool
  uint8_t* payload = nullptr;
  uint32_t length = 0;
};

// The limited broadcast and "every active client" destination.
constexpr uint32_t kAllClients = 0xFFFFFFFFu;
