// What the join screen checks before it acts on its list and its address field: the list's
// bounds, the map a peer names, and the typed address.
#pragma once
#include <cstdint>
#include <vector>

#include "game/maps/map_list.h"

constexpr int16_t kJoinListRows = 50;
constexpr int16_t kJoinVisibleRows = 5;

// The rows the list fills: the found servers, at most 50.
int16_t JoinRowCount(int16_t foundServers);
// The first visible row, kept so that the rows shown lie within the filled ones.
int16_t ClampJoinScroll(int16_t scroll, int16_t rowCount);
// The down arrow moves on only while a row lies below the last visible one.
int16_t ScrollJoinListDown(int16_t scroll, int16_t rowCount);
int16_t ScrollJoinListUp(int16_t scroll);
// The index in the row table of visible row i, or -1 when it lies outside the table.
int16_t JoinRowIndex(int16_t scroll, int visibleRow);

// A peer's map path names a local map only as "maps//" and a bare file name that the local map
// list holds and that resolves to a regular file; anything else (other folders, a FIFO or a
// device, which would block the open) counts as missing.
bool IsLocalMap(const char* mapPath, const std::vector<MapListEntry>& maps);

// The typed address as the join uses it: it must pass IsValidDottedQuad and give an address
// that can be joined (not one inet_addr refuses, not 0.0.0.0). Fills *address in network order.
bool ReadJoinAddress(const char* text, uint32_t* address);
