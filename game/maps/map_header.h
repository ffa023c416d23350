// The 56-byte map header: its check (shared by the map list and the loader) and its fields.
#pragma once
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

#include "game/maps/map_records.h"

inline constexpr int kMapHeaderValid = 1;
inline constexpr int kMapNoFileOrShort = -1;
inline constexpr int kMapWrongMagic = -2;
inline constexpr int kMapWrongVersion = -3;
// Sectors across or down outside 1-10: the grids and the cell buffer could not hold the map.
inline constexpr int kMapBadSectors = -4;

// Reads the header from an open file into buffer and checks it: 1 valid, -1 no file or a
// short read, -2 wrong magic, -3 wrong version, -4 sectors outside 1-10.
int CheckMapHeader(FILE* file, uint8_t (&buffer)[kMapHeaderBytes]);
// The same check on bytes already read; fills *header and, on refusal, *error with the field.
int CheckMapHeaderBytes(std::span<const uint8_t> bytes, MapHeader* header, std::string* error);
