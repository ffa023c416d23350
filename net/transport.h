// The transport: free functions over the platform's sockets that open and close the peer's
// UDP socket and send, broadcast and receive one datagram. Every function that can fail
// returns null or the text of the failure, held in one buffer until the next failure.
#pragma once
#include <cstdint>

#include "net/net_packet.h"
#include "platform/socket.h"

const char* WinsockStartup();
void WinsockCleanup();
const char* OpenUdpSocket(plat::Socket* socket, uint16_t port);
const char* CloseSocket(plat::Socket socket);
const char* SendPacket(const NetPacket& packet, plat::Socket socket, uint16_t port);
const char* BroadcastPacket(const NetPacket& packet, plat::Socket socket, uint16_t port);
// Nothing waiting gives type 0 and address 0 and no text. A datagram without bytes, or one over
// 1024 bytes, is reported with type 0 too (the latter with its 10040 text) and dispatches
// nothing. The payload points into the receive buffer until the next receive.
const char* ReceivePacket(NetPacket* packet, plat::Socket socket);
const char* WinsockErrorText(int32_t code);

// The last Winsock number behind a returned text (0 when the text was not one of them).
int32_t LastTransportError();
