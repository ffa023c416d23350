// The transport's process-wide buffers, shared by its files only.
#pragma once
#include <cstdint>

#include "net/net_packet.h"

// Copies text into the one error-text buffer, remembers the code and returns the buffer.
const char* SetTransportError(int32_t code, const char* text);

struct TransportBuffers {
  uint8_t send[kMaxDatagramBytes];
  uint8_t broadcast[kMaxDatagramBytes];
  uint8_t receive[kMaxDatagramBytes];
};
TransportBuffers& Buffers();
