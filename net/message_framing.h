// Framing of the game messages: an id byte and the payload, sent through a peer or taken from
// its received queue. Each send copies into a buffer of its own, so the caller's bytes may
// change right after the call.
#pragma once
#include <cstdint>
#include <span>

#include "net/game_messages.h"
#include "net/net_client.h"
#include "net/net_server.h"

// Destination of ServerSendMessage: every active client; any other value is a client's address.
constexpr uint32_t kToAllClients = 0;

// A received message: its id, payload and payload length, the sender's address (the host's
// player id for the sender) and, for an acknowledged one, the sequence number the sender gave
// it (0 for a message sent once). One sender numbers its acknowledged messages in the order it
// sends them, so the numbers tell a copy sent again late from a newer message. The payload
// lives in the receiver's buffer until its next receive; id 0 and length 0 when nothing was
// queued or the packet held no id.
struct ReceivedMessage {
  uint8_t id = 0;
  std::span<const uint8_t> payload;
  uint32_t sender = 0;
  uint32_t sequence = 0;
};

// Payloads are cut to the framing buffer: kMaxMessagePayloadBytes.
void ClientSendMessage(NetClient& client, GameMessageId id, const void* bytes, uint32_t length);
void ClientSetStateMessage(NetClient& client, GameMessageId id, const void* bytes, uint32_t length);
void ServerSendMessage(NetServer& server, GameMessageId id, const void* bytes, uint32_t length, uint32_t destination);
void ServerSetStateMessage(NetServer& server, GameMessageId id, const void* bytes, uint32_t length);
// The same message sent acknowledged: the peer sends it again until the other side
// acknowledges it, and the other side takes it once. For the changes of state that are sent
// only when they happen.
void ClientSendAcknowledged(NetClient& client, GameMessageId id, const void* bytes, uint32_t length);
void ServerSendAcknowledged(NetServer& server, GameMessageId id, const void* bytes, uint32_t length,
                            uint32_t destination);
ReceivedMessage ClientReceiveMessage(NetClient& client);
ReceivedMessage ServerReceiveMessage(NetServer& server);

// The host's Chat to every active client: the sender's id, then the text (cut so that the
// message fits the framing buffer) and its zero.
void ServerSendText(NetServer& server, const char* text, uint32_t senderId);
// Splits a host Chat payload into the sender's id and its text, which ends at its zero or at the
// payload's end. False when the payload is shorter than the id.
bool ParseTextMessage(std::span<const uint8_t> payload, uint32_t* senderId, const char** text);
