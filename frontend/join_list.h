// The join screen's LAN list: the network client's found servers as rows.
#pragma once
#include <cstdint>

struct JoinListRow {
  char serverName[16];
  char mapPath[32];
  uint8_t gameType;
  uint16_t ping;  // the info's list value, shown in the PING column
  uint8_t players;
  uint8_t maximumPlayers;
  uint32_t serverAddress;
  uint8_t joinable;    // 1 when the server runs this game's network version
  uint8_t mapPresent;  // 1 when filled; the join screen clears it when the map is missing
};

// The attached client's found servers (0 without a client).
int16_t GetLanServerCount();
// Fills the row from the found server at index and returns the client's result; 0 and the
// row untouched when there is none. A reply shorter than a whole server information shows
// empty texts and zeros and cannot be joined.
uint32_t GetLanServerEntry(int16_t index, JoinListRow* row);
