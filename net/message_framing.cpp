/*
 * Puts a game message into the bytes of one datagram and takes it out again, with the id in byte 0
 * and the payload behind it. Client and server sends share one framing step and differ only in the
 * acknowledged flag and the destination; a state message is framed the same way but handed to the
 * peer as its blob. A receive takes one packet from the peer's queue and copies it into a static
 * buffer, which the returned view points into.
 */
#include "net/message_framing.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "formats/bytes/little_endian.h"

namespace {

// Writes id and payload into the buffer and returns the message's length on the wire.
uint32_t Frame(uint8_t (&buffer)[kMessageBufferBytes], GameMessageId id, const void* bytes, uint32_t length) {
  length = std::min(length, kMaxMessagePayloadBytes);
  buffer[0] = static_cast<uint8_t>(id);
  if (bytes != nullptr && length != 0) std::memcpy(buffer + 1, bytes, length);
  // A null pointer sends the id alone, whatever length says: 5 payload bytes give 6 on the wire,
  // null with length 5 gives 1.
  return bytes != nullptr ? length + 1 : 1;
}

ReceivedMessage Receive(NetPeer& peer, uint8_t (&buffer)[kMessageBufferBytes]) {
  ReceivedMessage message;
  if (peer.ReceivedCount() == 0) return message;
  NetPacket packet;
  peer.PopReceived(&packet);
  message.sender = packet.address;
  message.sequence = packet.sequence;
  // Sender and sequence are already filled in, so a packet without an id still tells where it came
  // from.
  if (packet.payload == nullptr || packet.length == 0) return message;
  const uint32_t length = std::min(packet.length, kMessageBufferBytes);
  // PopReceived hands out a buffer that all peers share, so the bytes are moved before another pop
  // overwrites them.
  std::memcpy(buffer, packet.payload, length);
  message.id = buffer[0];
  message.payload = std::span<const uint8_t>(buffer + 1, length - 1);
  return message;
}

void SendFromClient(NetClient& client, GameMessageId id, const void* bytes, uint32_t length, uint32_t acknowledged) {
  static uint8_t buffer[kMessageBufferBytes];
  client.Send(buffer, static_cast<int32_t>(Frame(buffer, id, bytes, length)), acknowledged);
}

void SendFromServer(NetServer& server, GameMessageId id, const void* bytes, uint32_t length, uint32_t destination,
                    uint32_t acknowledged) {
  static uint8_t buffer[kMessageBufferBytes];
  // Callers write 0 for everyone, while the server takes 0xFFFFFFFF for that.
  const uint32_t to = destination == kToAllClients ? kAllClients : destination;
  server.SendData(buffer, Frame(buffer, id, bytes, length), to, acknowledged);
}

}  // namespace

void ClientSendMessage(NetClient& client, GameMessageId id, const void* bytes, uint32_t length) {
  SendFromClient(client, id, bytes, length, 0);
}

void ClientSendAcknowledged(NetClient& client, GameMessageId id, const void* bytes, uint32_t length) {
  SendFromClient(client, id, bytes, length, 1);
}

void ClientSetStateMessage(NetClient& client, GameMessageId id, const void* bytes, uint32_t length) {
  static uint8_t buffer[kMessageBufferBytes];
  client.SetStateBlob(buffer, Frame(buffer, id, bytes, length));
}

void ServerSendMessage(NetServer& server, GameMessageId id, const void* bytes, uint32_t length, uint32_t destination) {
  SendFromServer(server, id, bytes, length, destination, 0);
}

void ServerSendAcknowledged(NetServer& server, GameMessageId id, const void* bytes, uint32_t length,
                            uint32_t destination) {
  SendFromServer(server, id, bytes, length, destination, 1);
}

void ServerSetStateMessage(NetServer& server, GameMessageId id, const void* bytes, uint32_t length) {
  static uint8_t buffer[kMessageBufferBytes];
  server.SetStateBlob(buffer, Frame(buffer, id, bytes, length));
}

ReceivedMessage ClientReceiveMessage(NetClient& client) {
  static uint8_t buffer[kMessageBufferBytes];
  return Receive(client, buffer);
}

ReceivedMessage ServerReceiveMessage(NetServer& server) {
  static uint8_t buffer[kMessageBufferBytes];
  return Receive(server, buffer);
}

void ServerSendText(NetServer& server, const char* text, uint32_t senderId) {
  static uint8_t payload[kMaxMessagePayloadBytes];
  // The last byte is kept back for the closing zero, so even a text that was cut ends properly.
  constexpr uint32_t kMaxTextBytes = kMaxMessagePayloadBytes - kHostChatHeaderBytes - 1;
  const uint32_t n = static_cast<uint32_t>(strnlen(text != nullptr ? text : "", kMaxTextBytes));
  formats::StoreU32(payload, senderId);
  if (n != 0) std::memcpy(payload + kHostChatHeaderBytes, text, n);
  payload[kHostChatHeaderBytes + n] = 0;
  ServerSendMessage(server, GameMessageId::Chat, payload, kHostChatHeaderBytes + n + 1, kToAllClients);
}

bool ParseTextMessage(std::span<const uint8_t> payload, uint32_t* senderId, const char** text) {
  static std::string copy;
  if (payload.size() < kHostChatHeaderBytes) return false;
  *senderId = formats::LoadU32(payload.data());
  // The static string keeps the returned pointer usable after the call, but only until the next
  // parse.
  copy = ReadBoundedText(payload.subspan(kHostChatHeaderBytes));
  *text = copy.c_str();
  return true;
}
