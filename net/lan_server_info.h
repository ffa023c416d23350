// LanServerInfo: the 68-byte server information that travels in every browse reply.
#pragma once
#include <cstdint>

constexpr uint32_t kLanServerInfoBytes = 68;
constexpr uint32_t kServerNameBytes = 16;
constexpr uint32_t kServerNameMaxChars = 13;
constexpr uint32_t kMapPathBytes = 32;

struct LanServerInfo {
  char serverName[kServerNameBytes] = {};
  char mapPath[kMapPathBytes] = {};
  uint8_t gameType = 0;
  uint16_t listValue = 0;  // always 0
  uint8_t playerCount = 0;
  uint8_t maxPlayers = 0;
  uint8_t flagA = 1;  // always 1
  uint8_t flagB = 1;  // always 1
  uint16_t zero = 0;
  uint16_t netVersion = 0;
};

// Writes all 68 bytes (reserved ones 0); names are cut and always zero-terminated.
void WriteLanServerInfo(const LanServerInfo& info, uint8_t out[kLanServerInfoBytes]);
// False when fewer than 68 bytes are given; read texts are always zero-terminated.
bool ReadLanServerInfo(const uint8_t* bytes, uint32_t length, LanServerInfo* info);
