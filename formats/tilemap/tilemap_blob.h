// The tile-map blob as the content tools hold it: the map size and tile size, and every tile
// with its further animation frames.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "formats/tilemap/tilemap_records.h"

namespace tilemap {

struct Tile {
  FrameRef first;  // palette -1: an empty tile
  int32_t timed = 0;
  int32_t triggered = 0;
  int32_t loop = 0;
  int32_t frameTimeMs = 0;
  std::vector<FrameRef> more;  // further animation frames
  bool operator==(const Tile&) const = default;
};

struct Blob {
  int32_t width = 0;
  int32_t height = 0;
  int32_t tileWidth = 0;
  int32_t tileHeight = 0;
  std::vector<Tile> tiles;  // width x height, linear position row x width + column, row 0 at the bottom

  Tile& At(int column, int row) { return tiles[static_cast<size_t>(row * width + column)]; }
  const Tile& At(int column, int row) const { return tiles[static_cast<size_t>(row * width + column)]; }
};

Blob MakeEmpty(int32_t width, int32_t height, int32_t tileWidth, int32_t tileHeight);
std::vector<uint8_t> Write(const Blob& blob);
// Checks the magic, that the tile count equals width x height and that every record is present.
bool Read(std::span<const uint8_t> bytes, Blob* blob, std::string* error);

}  // namespace tilemap
